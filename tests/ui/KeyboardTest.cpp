// Every command of the main window reached with the keyboard alone: its keys, the Tab
// order through every control, and the menu items of the card's buttons.
#include "support/CardWindowFixture.h"
#include "ui/dialog/TForm2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <set>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

class KeyboardTest : public test::CardWindowFixture {
protected:
    // Each test starts on a window that shows Anna, with Boris and Clara after her, and whose
    // auxiliary dialog only records which panel it was asked to show.
    KeyboardTest() {
        // Both Picture lines of Anna name this file, and two photos make the photo slider visible.
        writeInProgram("a.png", "stand-in");
        startWith("[Anna]\r\nPhone=\"123\"\r\nEMail=\"anna@example.org\"\r\n"
                  "HTTP=\"example.org\"\r\nBirthday=\"19710215\"\r\nPicture=\"a.png\"\r\n"
                  "Picture=\"a.png\"\r\n[Boris]\r\n[Clara]\r\n");
        choosePerson(0);
        form().show();
        form().activateWindow();
        // Keys go to the focus widget, so the window must be active before the focus is set on the
        // name box.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form()));
        control<QWidget>("Name")->setFocus();
        // Each panel closes at once, saying which it was.
        windows.form2->setModalScript([this](TForm2& dialog) {
            // The name of the one panel left visible is what tells the tests which command opened
            // the dialog.
            for (QWidget* panel : dialog.controls().panels())
                if (!panel->isHidden())
                    panelOpened = panel->objectName().toStdString();
        });
    }

    // Presses the keys where the focus is, as the user does.
    void press(const QKeySequence& keys) {
        // Only the first key combination of the sequence is pressed; every sequence used here has
        // just one.
        const QKeyCombination combination = keys[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
    }

    std::string shownName() { return form().shownName(); }

    std::string panelOpened;
};

// Each case prepares the state, presses its keys where the focus is, then checks the command's
// effect.
TEST_F(KeyboardTest, EveryKeyRunsItsCommand) {
    struct Case {
        const char* keys;
        std::function<void()> before;
        std::function<void()> expect;
    };
    // The name is cleared first, so a panel recorded by an earlier case cannot pass.
    const auto opensPanel = [this](const char* keys, const char* panel) {
        return Case{keys, [this] { panelOpened.clear(); },
                    [this, panel] { EXPECT_EQ(panelOpened, panel); }};
    };
    // A cancelled file choice is queued, so the file dialog returns at once; since the shown
    // dialogs are cleared per case, exactly that one kind must appear.
    const auto asksForFile = [this](const char* keys, const char* kind) {
        return Case{keys, [this] { dialogs.answerFile(std::nullopt); },
                    [this, kind] { EXPECT_EQ(shownKinds(), Strings{kind}); }};
    };
    // The card is marked changed first; a save is proven by the flag being cleared.
    const auto saves = [this](const char* keys) {
        return Case{keys, [this] { state.CardModified = true; },
                    [this] { EXPECT_FALSE(state.CardModified); }};
    };
    // The start person is drawn first, so each move has a known result: from Anna, Alt+End reaches
    // Clara, the last.
    const auto shows = [this](const char* keys, const char* before, const char* after) {
        return Case{keys, [this, before] { form().DrawPerson(before); },
                    [this, after] { EXPECT_EQ(shownName(), after); }};
    };
    const Case cases[] = {
        asksForFile("F3", "Open"),
        asksForFile("Ctrl+O", "Open"),
        asksForFile("Ctrl+I", "Open"),
        saves("F2"),
        saves("Ctrl+S"),
        opensPanel("Ctrl+F", "PanelSearch"),
        opensPanel("Ctrl+B", "PanelBirthdays"),
        asksForFile("Ctrl+E", "Save"),
        {"F1", [] {}, [this] { EXPECT_EQ(shownKinds(), Strings{"Message"}); }},
        shows("Alt+Right", "Anna", "Boris"),
        shows("Alt+Left", "Boris", "Anna"),
        shows("Alt+End", "Anna", "Clara"),
        shows("Alt+Home", "Clara", "Anna"),
        {"Ctrl+Q", [] {}, [this] { EXPECT_FALSE(form().isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The window is shown, activated and refocused on each turn because an earlier case may
        // have closed it or moved the focus.
        dialogs.clearShown();
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        control<QWidget>("Name")->setFocus();
        c.before();
        press(QKeySequence(QString::fromLatin1(c.keys)));
        c.expect();
    }
}

TEST_F(KeyboardTest, CtrlXCutsSelectedTextAndExitsElsewhere) {
    auto* address = control<QPlainTextEdit>("Address");
    address->setFocus();
    QTest::keyClicks(address, "Main St");
    address->selectAll();
    press(QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_TRUE(form().isVisible()) << "the program stays";
    EXPECT_EQ(address->toPlainText(), "") << "the text was cut";
    EXPECT_EQ(QApplication::clipboard()->text(), "Main St");

    control<QWidget>("Name")->setFocus();
    // The cut changed the address, so No is queued for the question closing asks; the window then
    // closes without saving.
    dialogs.answer(Answer::No);
    press(QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_FALSE(form().isVisible()) << "elsewhere Ctrl+X exits";
}

TEST_F(KeyboardTest, TabReachesEveryControlAndEveryButtonTakesTheFocus) {
    std::set<QWidget*> reached;
    QWidget* start = control<QWidget>("Name");
    // The chain is walked once round from the name box, collecting each widget that Tab can reach.
    for (QWidget* next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus)
            reached.insert(next);
    // Every named button of the main window must take Tab focus and lie on that chain.
    for (QAbstractButton* button : form().findChildren<QAbstractButton*>()) {
        // The program's buttons, not those of the toolkit's calendar and menu bar.
        if (button->window() != &form() || button->objectName().isEmpty() ||
            button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(reached.count(button) == 1);
    }
    for (const char* name : {"Address", "Birthday", "Phone", "EMail", "HTTP", "PhotoBar"})
        EXPECT_TRUE(reached.count(control<QWidget>(name)) == 1) << name;

    // Tab from the name box goes on to the button beside it.
    QTest::keyClick(start, Qt::Key_Tab);
    // bChange must follow the name box directly in the Tab order.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("bChange"));
}

TEST_F(KeyboardTest, ThePhotoSliderShowsItsFocus) {
    auto* slider = control<QSlider>("PhotoBar");
    ASSERT_TRUE(slider->isVisible()) << "two photos";
    control<QWidget>("Name")->setFocus();
    // The slider is grabbed without and with focus; differing images show that it draws its focus.
    const QImage unfocused = slider->grab().toImage();
    slider->setFocus();
    ASSERT_TRUE(slider->hasFocus());
    EXPECT_NE(slider->grab().toImage(), unfocused);
}

TEST_F(KeyboardTest, TheCardsButtonsHaveMenuItems) {
    struct Case {
        const char* item;
        std::function<void()> expect;
    };
    // Each button's command is reached through its menu item alone, with Anna's phone, e-mail
    // address and web address in place.
    const Case cases[] = {
        {"options_phone_call",
         [this] { EXPECT_FALSE(shownKinds().empty()) << "the dialler spoke"; }},
        {"options_email_send",
         [this] { EXPECT_EQ(desktop.opened, Strings{"mailto:anna@example.org"}); }},
        {"options_inet_go", [this] { EXPECT_EQ(desktop.opened.size(), 1u); }},
        {"options_reset_birth", [this] { EXPECT_EQ(state.store.person(1).Birthday, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        dialogs.clearShown();
        desktop.opened.clear();
        // Anna is shown again each turn, since options_reset_birth clears her birthday and another
        // item may change what is shown.
        choosePerson(0);
        QAction* menuItem = item(c.item);
        // An action with associated objects stands in some menu or widget, so the keyboard can
        // reach it.
        EXPECT_FALSE(menuItem->associatedObjects().isEmpty()) << "stands in a menu";
        menuItem->trigger();
        c.expect();
    }
    // With no person drawn, the commands that need a person's data or a neighbour must be
    // disabled.
    form().DrawPerson({});
    for (const char* name : {"options_phone_call", "options_email_send", "options_inet_go",
                             "movrik_next", "movrik_previous"})
        EXPECT_FALSE(item(name)->isEnabled()) << name << " without a person";
}

} // namespace
} // namespace movrik
