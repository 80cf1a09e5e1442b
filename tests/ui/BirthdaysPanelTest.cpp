// The birthdays panel of the auxiliary dialog, its command and the notice at start-up.
#include "support/StartupFixture.h"
#include "ui/main/BirthdayNotice.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <set>

namespace movrik {
namespace {

using namespace std::chrono;

// What the panel showed when it opened.
struct PanelSeen {
    // Holds the panel's label text first and then every column header of the list, so one
    // comparison checks both.
    QStringList heading;
    std::vector<QStringList> rows;
    // One entry per recorded row, in the same order as rows: whether that row's first column is
    // drawn in a bold font.
    std::vector<bool> bold;
    std::string title;
    // Position of the cancel button within its parent. A test compares it with a fixed point to
    // pin the panel's layout.
    QPoint cancelAt;
    // Starts as true, so a check that expects the apply button hidden fails if the modal script
    // never ran.
    bool applyShown = true;
};

class BirthdaysPanelTest : public test::StartupFixture {
protected:
    BirthdaysPanelTest() { useEveryKeyLanguage(); }

    // Opens the panel through its menu item; script acts on it after it was looked at.
    PanelSeen openPanel(std::function<void(TForm2&, QTreeWidget*)> script = {}) {
        // The lambda captures seen by reference, so the returned copy holds only what the script
        // had written by the time trigger() returned.
        PanelSeen seen;
        // Everything is recorded before the caller's script runs. A script that double-clicks a
        // row or closes the dialog therefore cannot change what was seen.
        windows.form2->setModalScript([&](TForm2& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("BirthdayList"));
            EXPECT_FALSE(dialog.controls().PanelBirthdays->isHidden());
            seen.heading << dialog.findChild<QLabel*>(QStringLiteral("sBirthdays"))->text();
            for (int column = 0; column < list->columnCount(); ++column)
                seen.heading << list->headerItem()->text(column);
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                // Only the first three columns are kept (name, date and age), matching the three
                // headers in the heading.
                seen.rows.push_back({item->text(0), item->text(1), item->text(2)});
                seen.bold.push_back(item->font(0).bold());
            }
            seen.title = dialog.windowTitle().toStdString();
            seen.cancelAt = dialog.controls().bCancel->pos();
            seen.applyShown = !dialog.controls().bApply->isHidden();
            if (script)
                script(dialog, list);
        });
        // The panel is opened through the main window's menu action, so each test also covers the
        // wiring of that command.
        windows.form1->findChild<QAction*>(QStringLiteral("movrik_birthdays"))->trigger();
        return seen;
    }
};

// Today is 15 June 2024 (the fixture's clock).
constexpr std::string_view Cards = "[Yesterday]\r\nBirthday=\"19800614\"\r\n"
                                   "[In 40 days]\r\nBirthday=\"19700725\"\r\n"
                                   "[In 10 days]\r\nBirthday=\"20000625\"\r\n"
                                   "[\xd1\xe5\xe3\xee\xe4\xed\xff]\r\nBirthday=\"19900615\"\r\n"
                                   "[No birthday]\r\n";

// With today at 15 June 2024, four cards are left out of the 30-day window or skipped. The 14 June
// card has passed, the 25 July card is 40 days away, and the last card has no date. Today's card
// comes first and is bold, turning 2024 - 1990 = 34. The 25 June card follows, turning 2024 - 2000
// = 24.
TEST_F(BirthdaysPanelTest, ListsTodayAndTheNext30DaysWithTheAgesTheyTurn) {
    startOn(Cards);
    const PanelSeen seen = openPanel();
    EXPECT_EQ(seen.heading,
              (QStringList{QStringLiteral("Birthdays in the next 30 days:"), QStringLiteral("Name"),
                           QStringLiteral("Birthday"), QStringLiteral("Age")}));
    ASSERT_EQ(seen.rows.size(), 2u);
    EXPECT_EQ(seen.rows[0], (QStringList{QStringLiteral("Сегодня"), QStringLiteral("15/06/2024"),
                                         QStringLiteral("34")}));
    EXPECT_EQ(seen.rows[1], (QStringList{QStringLiteral("In 10 days"), QStringLiteral("25/06/2024"),
                                         QStringLiteral("24")}));
    EXPECT_EQ(seen.bold, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen.title, "Birthdays");
    EXPECT_EQ(seen.cancelAt, QPoint(256, 224));
    EXPECT_FALSE(seen.applyShown);
}

TEST_F(BirthdaysPanelTest, FollowsTheClockAndSaysWhenThereAreNone) {
    startOn(Cards);
    // On 1 August the window runs to 31 August. The July birthday has passed and the June ones are
    // almost a year off, so no row is left and the label switches to its none-text.
    clock.set(2024y / August / 1);
    const PanelSeen seen = openPanel();
    EXPECT_TRUE(seen.rows.empty());
    EXPECT_EQ(seen.heading.front(), QStringLiteral("No birthdays in the next 30 days."));
}

TEST_F(BirthdaysPanelTest, ADoubleClickShowsThePersonAndClosesTheDialog) {
    startOn(Cards);
    bool stillOpen = true;
    openPanel([&](TForm2& dialog, QTreeWidget* list) {
        // Row 1 is the 25 June card, which is the third section of Cards, so the store's current
        // person becomes 3.
        QTreeWidgetItem* row = list->topLevelItem(1);
        emit list->itemDoubleClicked(row, 0);
        // This is read inside the script, while the dialog is still running, to see whether the
        // double-click itself closed it.
        stillOpen = dialog.isVisible();
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(windows.form1->shownName(), "In 10 days");
    EXPECT_EQ(state.store.CurrentPerson(), 3);
}

TEST_F(BirthdaysPanelTest, TheCommandHasASpeedKeyOfItsOwn) {
    startOn(Cards);
    auto* birthdays = windows.form1->findChild<QAction*>(QStringLiteral("movrik_birthdays"));
    EXPECT_EQ(birthdays->text(), QStringLiteral("&Birthdays"));
    EXPECT_EQ(birthdays->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    // Every non-empty shortcut of the main window's actions goes into a set. A failed insert means
    // two actions share a key, and the clashing action's object name is printed.
    std::set<QString> keys;
    for (const QAction* item : windows.form1->findChildren<QAction*>()) {
        if (!item->shortcut().isEmpty())
            EXPECT_TRUE(keys.insert(item->shortcut().toString()).second)
                << item->objectName().toStdString();
    }
}

TEST_F(BirthdaysPanelTest, TheStartUpNoticeNamesTodaysBirthdaysWithoutWaiting) {
    startOn(Cards);
    // The notice is called directly to check that it comes back visible and non-modal, so start-up
    // does not wait on it.
    QMessageBox* notice = showBirthdayNotice(*windows.form1, state, codePages);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    // Only today's birthday is named, with the age it turns. The 25 June card is not mentioned.
    EXPECT_EQ(notice->text(), QStringLiteral("Birthday today:\nСегодня (34)"));

    // Its second button opens the birthdays panel, and the notice closes (and goes).
    const QPointer<QMessageBox> closed = notice;
    bool panelOpened = false;
    windows.form2->setModalScript(
        [&](TForm2& dialog) { panelOpened = !dialog.controls().PanelBirthdays->isHidden(); });
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("bShowBirthdays")),
                      Qt::LeftButton);
    EXPECT_TRUE(panelOpened);
    EXPECT_TRUE(closed.isNull() || !closed->isVisible());

    // One day later, no card has its birthday today, so no notice is made and nullptr comes back.
    clock.set(2024y / June / 16);
    EXPECT_EQ(showBirthdayNotice(*windows.form1, state, codePages), nullptr);
}

} // namespace
} // namespace movrik
