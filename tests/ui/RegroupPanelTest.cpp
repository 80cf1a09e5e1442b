/*
 * Drives the regroup panel of the second form from the main window's regroup action. The panel's
 * four buttons move the selected list entries to the top, up, down or to the bottom, Apply puts
 * the persons into the list's order, and Cancel drops it. The fixture writes a language file and a
 * settings file naming cards.KVE. startWithPersons then gives person i the phone number i + 1, so
 * phones() read back after Apply reveals the new order. Each test sets a modal script before
 * triggering the action, and that script works the panel while it is open and ends with Cancel or
 * Apply.
 */
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace movrik {
namespace {

class RegroupPanelTest : public test::StartupFixture {
protected:
    RegroupPanelTest() {
        // A language file with every key, so the panel's labels and messages all have a text.
        writeInProgram("t.LNG", test::everyKeyLanguageFile());
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
    }

    // Starts on persons with these names, each with a telephone number of its own.
    void startWithPersons(const QStringList& names) {
        // The phone number is the person's one-based position in the starting order, so it
        // survives a reorder as the person's mark.
        std::string cardFile;
        for (int i = 0; i < names.size(); ++i)
            cardFile +=
                "[" + names[i].toStdString() + "]\r\nPhone=\"" + std::to_string(i + 1) + "\"\r\n";
        startOn(cardFile);
    }

    void openRegroup(std::function<void(TForm2&)> script) {
        // The script must be set before the action runs, because the panel opens modally and the
        // script is what runs inside it while it is shown.
        windows.form2->setModalScript(std::move(script));
        windows.form1->findChild<QAction*>(QStringLiteral("movrik_regroup"))->trigger();
    }
    QListWidget* list() const {
        return windows.form2->findChild<QListWidget*>(QStringLiteral("ReGroupBox"));
    }
    QToolButton* button(const char* name) const {
        return windows.form2->findChild<QToolButton*>(QLatin1String(name));
    }
    // Selects the entries at these rows as Ctrl and a click do.
    void select(const std::vector<int>& rows) const {
        // Ctrl and a click toggles, so clicking a row that is already selected unselects it, as
        // the disabled-buttons test relies on.
        for (const int row : rows)
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list()->visualItemRect(list()->item(row)).center());
    }
    QStringList entries() const {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (int row = 0; row < list()->count(); ++row)
            if (list()->item(row)->isSelected())
                rows.push_back(row);
        return rows;
    }
    bool buttonsEnabled() const {
        // All four buttons must be enabled or disabled together; the result is sbTop's state once
        // the other three have been checked against it.
        const bool top = button("sbTop")->isEnabled();
        for (const char* name : {"sbUp", "sbDown", "sbBottom"})
            EXPECT_EQ(button(name)->isEnabled(), top) << name;
        return top;
    }
    std::vector<std::string> phones() const {
        std::vector<std::string> numbers;
        // Persons are numbered from 1 to PersonCount, and the first phone of each is the mark
        // startWithPersons gave it.
        for (int number = 1; number <= state.store.PersonCount(); ++number)
            numbers.push_back(state.store.person(number).Phones.at(0));
        return numbers;
    }
};

TEST_F(RegroupPanelTest, TheButtonsMoveTheSelectedEntriesWhichStaySelected) {
    struct Case {
        QStringList entries;
        std::vector<int> selected;
        const char* button;
        QStringList result;
    };
    // With B and D selected in ABCD, Up moves each one place, giving BADC. A block of A and B at
    // the top cannot go up and stays put, but going down it passes C, giving CAB. With A and C
    // selected, Up leaves A where it is and moves C past B, giving ACB.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, {1, 3}, "sbTop", {"B", "D", "A", "C"}},
        {{"A", "B", "C", "D"}, {1, 3}, "sbBottom", {"A", "C", "B", "D"}},
        {{"A", "B", "C", "D"}, {1, 3}, "sbUp", {"B", "A", "D", "C"}},
        {{"A", "B", "C", "D"}, {1, 3}, "sbDown", {"A", "C", "B", "D"}},
        {{"A", "B", "C"}, {0, 1}, "sbUp", {"A", "B", "C"}},
        {{"A", "B", "C"}, {0, 1}, "sbDown", {"C", "A", "B"}},
        {{"A", "B", "C"}, {0, 2}, "sbUp", {"A", "C", "B"}},
    };
    for (const Case& c : cases) {
        // The trace names the starting entries and the button, such as "ABCD sbTop".
        SCOPED_TRACE(c.entries.join(QString()).toStdString() + " " + c.button);
        startWithPersons(c.entries);
        QStringList moved, selected;
        openRegroup([&](TForm2& form) {
            EXPECT_FALSE(buttonsEnabled()) << "disabled when the panel opens";
            select(c.selected);
            EXPECT_TRUE(buttonsEnabled());
            QTest::mouseClick(button(c.button), Qt::LeftButton);
            moved = entries();
            for (const int row : selectedRows())
                selected << list()->item(row)->text();
            EXPECT_TRUE(buttonsEnabled());
            form.bCancelClick();
        });
        EXPECT_EQ(moved, c.result);
        // The selection expected after the move is the selected entries in their new order; for
        // ABCD, rows 1 and 3 and sbTop this gives B then D.
        QStringList inOrder;
        for (const QString& entry : c.result)
            for (const int row : c.selected)
                if (c.entries[row] == entry)
                    inOrder << entry;
        EXPECT_EQ(selected, inOrder);
    }
}

TEST_F(RegroupPanelTest, TheButtonsAreDisabledWhenNoEntryIsSelected) {
    startWithPersons({"A", "B"});
    openRegroup([&](TForm2& form) {
        select({0});
        EXPECT_TRUE(buttonsEnabled());
        select({0});
        EXPECT_FALSE(buttonsEnabled());
        form.bCancelClick();
    });
}

TEST_F(RegroupPanelTest, ApplyPutsThePersonsInTheListsOrderAndTheSaveWritesIt) {
    startWithPersons({"A", "B", "C", "D"});
    auto* names = windows.form1->findChild<QComboBox*>(QStringLiteral("Name"));
    // setCurrentIndex does not emit activated, so the signal is sent by hand to make the main
    // window show C as the user's choice would.
    names->setCurrentIndex(2);
    emit names->activated(2);
    ASSERT_EQ(names->currentText(), "C");
    bool closed = false;
    openRegroup([&](TForm2& form) {
        select({1, 3});
        QTest::mouseClick(button("sbTop"), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bApply")), Qt::LeftButton);
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    // B and D went to the top, so the phones read 2, 4, 1, 3.
    EXPECT_EQ(phones(), (std::vector<std::string>{"2", "4", "1", "3"}));
    EXPECT_TRUE(state.CardModified);
    EXPECT_EQ(test::StartupFixture::nameBoxItems(*windows.form1),
              (QStringList{"B", "D", "A", "C"}));
    EXPECT_EQ(names->currentText(), "C") << "the card shows the person it showed";
    // C is now the fourth person, so the current person number follows it from 3 to 4.
    EXPECT_EQ(state.store.CurrentPerson(), 4);

    windows.form1->findChild<QAction*>(QStringLiteral("file_save"))->trigger();
    EXPECT_EQ(test::readBytes(programDir() / "cards.KVE"),
              "[B]\r\nPhone=\"2\"\r\n[D]\r\nPhone=\"4\"\r\n[A]\r\nPhone=\"1\"\r\n"
              "[C]\r\nPhone=\"3\"\r\n");
    EXPECT_FALSE(state.CardModified);
}

TEST_F(RegroupPanelTest, PersonsOfOneNameAreToldApartAndKeepTheirSelection) {
    startWithPersons({"Anna", "Boris", "Anna2", "anna"});
    // The rename makes two persons share the name Anna, with phones 1 and 3, and a third called
    // "anna" that differs only in case.
    state.store.renamePerson(3, "Anna"); // as a rename can leave it
    openRegroup([&](TForm2& form) {
        select({2});
        QTest::mouseClick(button("sbTop"), Qt::LeftButton);
        // The second "Anna", the one with phone 3, moved to the top and is the one still selected.
        EXPECT_EQ(selectedRows(), std::vector<int>{0});
        select({0}); // a second Ctrl and click unselects
        select({3});
        QTest::mouseClick(button("sbUp"), Qt::LeftButton);
        EXPECT_EQ(entries(), (QStringList{"Anna", "Anna", "anna", "Boris"}));
        EXPECT_EQ(selectedRows(), std::vector<int>{2}) << "the moved entry, not its namesake";
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bApply")), Qt::LeftButton);
    });
    // The list ended as Anna(3), Anna(1), anna(4), Boris(2), and Apply takes that order for the
    // persons themselves and not just for their names.
    EXPECT_EQ(phones(), (std::vector<std::string>{"3", "1", "4", "2"}));
}

TEST_F(RegroupPanelTest, CancelDropsTheNewOrder) {
    startWithPersons({"A", "B", "C"});
    openRegroup([&](TForm2& form) {
        select({2});
        QTest::mouseClick(button("sbTop"), Qt::LeftButton);
        form.bCancelClick();
    });
    EXPECT_EQ(phones(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(state.CardModified);
    QStringList reopened;
    openRegroup([&](TForm2& form) {
        reopened = entries();
        // Apply of an unchanged order changes nothing either.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bApply")), Qt::LeftButton);
    });
    // The reopened panel shows the store's order, not the order left in the cancelled one.
    EXPECT_EQ(reopened, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(state.CardModified);
}

} // namespace
} // namespace movrik
