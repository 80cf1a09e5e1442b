/*
 * Drives the search dialog of the second form, opened from the main window's search action, over a
 * card file of seven persons. The fixture fixes an English US locale, because hits are sorted in
 * the locale's order of names, and puts the C locale back afterwards. search() works like the
 * user, filling the text, choosing a field by index and pressing the button, and rows() reads the
 * hit list back as name and value pairs. The cases show the field indexes: 0 is the name, 1 the
 * address, 2 the birthday, 3 the phone, 4 the e-mail and 5 the web address. Each script ends with
 * Cancel, and the tests check what the dialog keeps between openings.
 */
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace movrik {
namespace {

using Rows = std::vector<std::pair<QString, QString>>;

class SearchPanelTest : public test::StartupFixture {
protected:
    SearchPanelTest() {
        // Hits are listed in the locale's order of the names; the test fixes the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        writeInProgram("t.LNG", test::everyKeyLanguageFile());
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
        // Anna has three phones so that one person can give several hits; alex has an empty
        // address; the two birthdays are kept in their stored eight-digit form.
        startOn("[Boris]\r\nPhone=\"123\"\r\n"
                "[Anna]\r\nPhone=\"1212\"\r\nPhone=\"812\"\r\nPhone=\"55\"\r\n"
                "Birthday=\"19850314\"\r\n"
                "[Joanna]\r\nEMail=\"jo@ann.example\"\r\nBirthday=\"20010502\"\r\n"
                "[alex]\r\nPhone=\"912\"\r\nAddress=\"\"\r\nHTTP=\"http://alex.example/Home\"\r\n"
                "[\xc2\xe5\xf0\xe0]\r\nAddress=\"\xcd\xe5\xe2\xf1\xea\xe8\xe9 2\"\r\n"
                "[John Smith]\r\nHTTP=\"www.smith.example\"\r\n"
                "[\xcf\xe5\xf2\xf0\xee\xe2\xe0]\r\n"); // Петрова
    }
    // The C locale that the test main sets is put back, so later tests do not sort or format in
    // English.
    ~SearchPanelTest() override { QLocale::setDefault(QLocale::c()); }

    void openSearch(std::function<void(TForm2&)> script) {
        windows.form2->setModalScript(std::move(script));
        windows.form1->findChild<QAction*>(QStringLiteral("movrik_search"))->trigger();
    }
    template <typename Control> Control* control(const char* name) const {
        return windows.form2->findChild<Control*>(QLatin1String(name));
    }
    // Searches as the user does: the text, the field, the button.
    void search(const QString& text, int field) const {
        control<QLineEdit>("SearchText")->setText(text);
        control<QComboBox>("cSearch")->setCurrentIndex(field);
        QTest::mouseClick(control<QPushButton>("bSearch"), Qt::LeftButton);
    }
    // The birthday as the card shows it.
    QString onCard(QDate date) const {
        const auto* card = windows.form1->findChild<QDateEdit*>(QStringLiteral("Birthday"));
        // The card's own locale and display format are used, so the expected text matches the
        // birthday control whatever format it shows.
        return card->locale().toString(date, card->displayFormat());
    }
    Rows rows() const {
        const auto* list = control<QTreeWidget>("ListView");
        Rows shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        return shown;
    }
};

TEST_F(SearchPanelTest, TheGridComesWithTheDialogsFirstOpeningNotWithTheStart) {
    // A style sheet anywhere brings in a style sheet engine, which the start can feel.
    auto styled = [this] {
        QStringList names;
        // The casts give both windows one pointer type, as the braced list needs.
        for (const QWidget* window : {static_cast<QWidget*>(windows.form1.get()),
                                      static_cast<QWidget*>(windows.form2.get())})
            for (const QWidget* widget : window->findChildren<QWidget*>())
                if (!widget->styleSheet().isEmpty())
                    names << widget->objectName();
        return names;
    };
    // Before the first opening no widget anywhere may carry a style sheet.
    EXPECT_EQ(styled(), QStringList());
    openSearch([](TForm2& form) { form.bCancelClick(); });
    EXPECT_TRUE(styled().contains("ListView")) << "the hits stand in a grid";
    EXPECT_TRUE(styled().contains("Panel")) << "the About picture on black";
}

TEST_F(SearchPanelTest, ListsEveryMatchingValueOfTheFieldInTheOrderOfTheNames) {
    struct Case {
        const char* what;
        QString text;
        int field;
        Rows rows;
    };
    // The "12" on phones finds 912, 1212, 812 and 123 but not 55, one row per matching number,
    // ordered by name with alex before Anna under the locale. The birthday is searched in its
    // stored digits, so "05" matches 20010502 only, while "0" matches both birthdays.
    const Case cases[] = {
        {"case counts", "ann", 0, {{"Joanna", "Joanna"}}},
        {"one row per matching line, in name order",
         "12",
         3,
         {{"alex", "912"}, {"Anna", "1212"}, {"Anna", "812"}, {"Boris", "123"}}},
        {"the stored form of the birthday, shown as the card shows it",
         "05",
         2,
         {{"Joanna", onCard(QDate(2001, 5, 2))}}},
        {"a zero in the birthday",
         "0",
         2,
         {{"Anna", onCard(QDate(1985, 3, 14))}, {"Joanna", onCard(QDate(2001, 5, 2))}}},
        {"an empty text finds nothing", "", 0, {}},
        {"an empty value is never found", "\"", 1, {}},
        {"Cyrillic text",
         QStringLiteral("Нев"),
         1,
         {{QStringLiteral("Вера"), QStringLiteral("Невский 2")}}},
        {"e-mail addresses", "ann", 4, {{"Joanna", "jo@ann.example"}}},
        {"web addresses",
         "example",
         5,
         {{"alex", "http://alex.example/Home"}, {"John Smith", "www.smith.example"}}},
        {"case counts in web addresses too", "home", 5, {}},
        {"a text of 10 000 characters", QString(10000, QLatin1Char('1')), 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = dialogs.shown().size();
        Rows found;
        openSearch([&](TForm2& form) {
            search(c.text, c.field);
            found = rows();
            form.bCancelClick();
        });
        EXPECT_EQ(found, c.rows);
        // Every search ends with exactly one Information message reading "Search complete",
        // whether or not it found anything.
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.shown().back().kind, "Information");
        EXPECT_EQ(dialogs.shown().back().text, "Search complete");
    }
}

TEST_F(SearchPanelTest, WithoutMatchCaseCaseIsIgnoredInTheCodePageAndTheChoiceIsKept) {
    struct Case {
        const char* what;
        QString text;
        int field;
        Rows rows;
    };
    const Case cases[] = {
        {"Latin letters", "smith", 0, {{"John Smith", "John Smith"}}},
        {"Cyrillic letters",
         QStringLiteral("петров"),
         0,
         {{QStringLiteral("Петрова"), QStringLiteral("Петрова")}}},
        {"capitals find small letters", "ANN", 0, {{"Anna", "Anna"}, {"Joanna", "Joanna"}}},
        {"web addresses", "HOME", 5, {{"alex", "http://alex.example/Home"}}},
        {"an empty text still finds nothing", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows found;
        bool checkedAtOpening = true;
        openSearch([&](TForm2& form) {
            auto* matchCase = control<QCheckBox>("cMatchCase");
            checkedAtOpening = matchCase->isChecked();
            // Unchecking Match case before the search and checking it again after leaves the
            // setting at "1" once the loop is done.
            matchCase->click();
            search(c.text, c.field);
            found = rows();
            matchCase->click();
            form.bCancelClick();
        });
        // Match case is checked at each opening unless the user has turned it off.
        EXPECT_TRUE(checkedAtOpening) << "case counts unless the user says otherwise";
        EXPECT_EQ(found, c.rows);
    }
    EXPECT_EQ(state.settings.MatchCaseSetting, "1");

    bool checked = true;
    openSearch([&](TForm2& form) {
        // A single click with no click back, followed by Cancel, still stores "0".
        control<QCheckBox>("cMatchCase")->click();
        form.bCancelClick();
    });
    EXPECT_EQ(state.settings.MatchCaseSetting, "0");
    openSearch([&](TForm2& form) {
        checked = control<QCheckBox>("cMatchCase")->isChecked();
        form.bCancelClick();
    });
    EXPECT_FALSE(checked) << "the choice is kept";
    // An empty setting stands for a settings file without the line, and the box must then start
    // checked again.
    state.settings.MatchCaseSetting = "";
    openSearch([&](TForm2& form) {
        checked = control<QCheckBox>("cMatchCase")->isChecked();
        form.bCancelClick();
    });
    EXPECT_TRUE(checked) << "a settings file without the line counts case";
}

TEST_F(SearchPanelTest, ShowsTheNumberOfHitsAndHeadsTheValuesWithTheFieldSearched) {
    QString before, after, values, matchCase;
    openSearch([&](TForm2& form) {
        // Before any search the hits label is empty.
        before = control<QLabel>("sHits")->text();
        matchCase = control<QCheckBox>("cMatchCase")->text();
        search("12", 3);
        after = control<QLabel>("sHits")->text();
        // The second column is headed with the name of the field searched, here Phone for index 3.
        values = control<QTreeWidget>("ListView")->headerItem()->text(1);
        form.bCancelClick();
    });
    EXPECT_EQ(before, "");
    EXPECT_EQ(after, "Hits: 4");
    EXPECT_EQ(values, "Phone");
    EXPECT_EQ(matchCase, "Match case");
    openSearch([&](TForm2& form) {
        // Read before searching again, to show that the previous count and heading were kept.
        after = control<QLabel>("sHits")->text();
        values = control<QTreeWidget>("ListView")->headerItem()->text(1);
        search("nobody", 0);
        before = control<QLabel>("sHits")->text();
        form.bCancelClick();
    });
    EXPECT_EQ(after, "Hits: 4") << "the hits and their count stay between openings";
    EXPECT_EQ(values, "Phone");
    EXPECT_EQ(before, "Hits: 0");
}

TEST_F(SearchPanelTest, TheTextAndTheHitsStayBetweenOpenings) {
    openSearch([&](TForm2& form) {
        search("12", 3);
        form.bCancelClick();
    });
    QString text;
    int field = -1;
    std::size_t hits = 0;
    openSearch([&](TForm2& form) {
        text = control<QLineEdit>("SearchText")->text();
        field = control<QComboBox>("cSearch")->currentIndex();
        hits = rows().size();
        form.bCancelClick();
    });
    EXPECT_EQ(text, "12");
    // The text and the hits survive, but the field choice goes back to the name.
    EXPECT_EQ(field, 0) << "the field list starts again with the name";
    EXPECT_EQ(hits, 4u);
}

TEST_F(SearchPanelTest, EnterInTheSearchTextSearchesAndTheDialogStaysOpen) {
    Rows found;
    bool stillOpen = false;
    openSearch([&](TForm2& form) {
        auto* text = control<QLineEdit>("SearchText");
        text->setText("ann");
        // Return in the text field searches without closing the dialog.
        QTest::keyClick(text, Qt::Key_Return);
        found = rows();
        stillOpen = form.isVisible();
        form.bCancelClick();
    });
    EXPECT_EQ(found, (Rows{{"Joanna", "Joanna"}}));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.shown().back().text, "Search complete");
}

TEST_F(SearchPanelTest, ADoubleClickOnAHitShowsThePersonAndCloses) {
    bool closed = false;
    openSearch([&](TForm2& form) {
        search("12", 3);
        auto* list = control<QTreeWidget>("ListView");
        // Row 3 is Boris, after alex and Anna's two numbers.
        const QRect row = list->visualItemRect(list->topLevelItem(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // The single click selects the row first; the double click then opens that person and
        // closes the dialog.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(windows.form1->findChild<QComboBox*>(QStringLiteral("Name"))->currentText(), "Boris");
    // Boris is first in the card file, so he is person 1.
    EXPECT_EQ(state.store.CurrentPerson(), 1);
}

TEST_F(SearchPanelTest, EnterOnAHitShowsThePersonAndCloses) {
    bool closed = false;
    openSearch([&](TForm2& form) {
        search("12", 3);
        auto* list = control<QTreeWidget>("ListView");
        list->setFocus();
        // The list gets focus and a current item, so that Return acts on that hit.
        list->setCurrentItem(list->topLevelItem(3));
        QTest::keyClick(list, Qt::Key_Return);
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(windows.form1->findChild<QComboBox*>(QStringLiteral("Name"))->currentText(), "Boris");
}

TEST_F(SearchPanelTest, AHugeValueIsShownCutAndItsPersonStillFound) {
    // The phone starts with "12" followed by a mebibyte of nines, so "99999" matches it and no
    // other number.
    const std::string huge = "12" + std::string(1024 * 1024, '9');
    state.store.person(2).Phones.push_back(huge); // Anna, who is not on the card
    Rows found;
    openSearch([&](TForm2& form) {
        search("99999", 3);
        found = rows();
        form.bCancelClick();
    });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, "Anna");
    // The shown value is cut to its first 300 characters followed by an ellipsis, while the hit
    // itself is still found.
    EXPECT_EQ(found[0].second, QString::fromStdString(huge.substr(0, 300)) + QChar(0x2026));
}

// No set-up of its own; the test writes the shipped language and sample files itself.
class ShippedFilesSearchTest : public test::StartupFixture {};

// The sample card file and a shipped language file, the search opened by its button.
TEST_F(ShippedFilesSearchTest, TheWebAddressFieldFindsTheSampleWebAddresses) {
    const std::filesystem::path resources = MOVRIK_RESOURCES_DIR;
    writeInProgram("Russian.LNG", test::readBytes(resources / "lang" / "Russian.LNG"));
    writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"Russian.LNG\"\r\n");
    startOn(test::readBytes(resources / "sample" / "Friends.KVE"));
    QStringList values;
    // The script is set before the toolbar button is clicked, since the dialog runs modally.
    windows.form2->setModalScript([&](TForm2& form) {
        inDialog<QLineEdit>("SearchText")->setText("example");
        inDialog<QComboBox>("cSearch")->setCurrentIndex(5);
        QTest::mouseClick(inDialog<QPushButton>("bSearch"), Qt::LeftButton);
        const auto* hits = inDialog<QTreeWidget>("ListView");
        for (int i = 0; i < hits->topLevelItemCount(); ++i)
            values << hits->topLevelItem(i)->text(1);
        form.bCancelClick();
    });
    // The search is opened by the main window's button this time, not by the action.
    inMain<QToolButton>("bSearch")->click();
    // Sorting makes the comparison independent of the order the hits were listed in.
    values.sort();
    EXPECT_EQ(values, (QStringList{"http://www.example.ru/anna", "https://example.org/~john"}));
}

} // namespace
} // namespace movrik
