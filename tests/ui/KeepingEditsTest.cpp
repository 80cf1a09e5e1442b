// Every way of moving the card to another person keeps what was typed into the person
// shown before.
#include "support/CardWindowFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace movrik {
namespace {

class KeepingEditsTest : public test::CardWindowFixture {
protected:
    // Opens a panel of the auxiliary dialog by its menu item and runs the script on it.
    void onPanel(const char* item, std::function<void(TForm2&)> script) {
        windows.form2->setModalScript(std::move(script));
        this->item(item)->trigger();
    }
    // Double-clicks the first row of a list of the dialog.
    static void doubleClickFirstRow(TForm2& dialog, const char* list) {
        auto* view = dialog.findChild<QTreeWidget*>(QLatin1String(list));
        ASSERT_GT(view->topLevelItemCount(), 0);
        const QRect row = view->visualItemRect(view->topLevelItem(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    }
};

TEST_F(KeepingEditsTest, AnAddressTypedThenAnotherPersonShownIsKept) {
    struct Case {
        const char* how;
        std::function<void()> showBoris;
    };
    const Case cases[] = {
        {"the name box by the keyboard",
         [this] { QTest::keyClick(control<QComboBox>("Name"), Qt::Key_Down); }},
        {"the next person's button",
         [this] { QTest::mouseClick(control<QToolButton>("bRight"), Qt::LeftButton); }},
        {"a search hit",
         [this] {
             onPanel("movrik_search", [](TForm2& dialog) {
                 dialog.findChild<QLineEdit*>(QStringLiteral("SearchText"))
                     ->setText(QStringLiteral("Boris"));
                 QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bSearch")),
                                   Qt::LeftButton);
                 doubleClickFirstRow(dialog, "ListView");
             });
         }},
        {"a row of the birthdays panel",
         [this] {
             onPanel("movrik_birthdays",
                     [](TForm2& dialog) { doubleClickFirstRow(dialog, "BirthdayList"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Today is 15 June 2024: Boris's birthday is in the birthdays panel.
        restartWith("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\nBirthday=\"19900620\"\r\n");
        ASSERT_EQ(state.store.CurrentPerson(), 1);
        typeAddress(QStringLiteral("typed"));

        c.showBoris();

        EXPECT_EQ(control<QComboBox>("Name")->currentText(), "Boris");
        EXPECT_EQ(state.store.CurrentPerson(), 2);
        EXPECT_EQ(state.store.person(1).AddressLines, std::vector<std::string>{"typed"});
        EXPECT_TRUE(state.store.person(2).AddressLines.empty());
        EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), "");
        choosePerson(0);
        EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), "typed");
    }
}

} // namespace
} // namespace movrik
