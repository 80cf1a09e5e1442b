/*
 * Tests for the dialog host form (TForm2), which the main window (TForm1) opens with one panel at
 * a time. The fixture writes an INI and a language file, then starts the program on a given card
 * text. `open` installs a script on the dialog and then runs a command. The dialog runs that
 * script while it is shown modally, so each script reads the controls and then closes the dialog
 * itself. After `open` returns, the tests check the store, the settings and the main window. The
 * cases cover control layout, panel choice and placement, captions, the selection panel, the list
 * editor and every way of closing.
 */
#include "i18n/LangKeyTable.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <set>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using Script = std::function<void(TForm2&)>;

// One row of the table of commands that open the dialog: the panel and
// where the common buttons stand (both 0: hidden).
struct Opening {
    // Object name of the main window's QAction that opens the dialog; `open` finds the action by
    // it.
    const char* opener;
    const char* panel;
    // Positions handed to SetFormSettings for Cancel and Apply. A default QPoint is (0,0), and
    // QPoint::isNull is true only then, so `{}` marks a button the opening must hide.
    QPoint cancel;
    QPoint apply;
};

// Drives the table-based tests: every command, its panel and its button places. The three
// selection commands share PanelManipulation and one Cancel place, and the three list editors
// share PanelEdit. PanelNatural gets neither button.
const Opening Openings[] = {
    {"movrik_lib", "PanelLibrary", {238, 208}, {238, 181}},
    {"movrik_search", "PanelSearch", {256, 248}, {}},
    {"movrik_regroup", "PanelReGroup", {288, 232}, {288, 208}},
    {"movrik_delete", "PanelManipulation", {384, 272}, {}},
    {"file_export_group", "PanelManipulation", {384, 272}, {}},
    {"file_import_group", "PanelManipulation", {384, 272}, {}},
    {"options_email_edit", "PanelEdit", {392, 56}, {312, 56}},
    {"options_inet_edit", "PanelEdit", {392, 56}, {312, 56}},
    {"options_phone_edit", "PanelEdit", {392, 56}, {312, 56}},
    {"options_natural_size", "PanelNatural", {}, {}},
    {"help_about", "PanelAbout", {408, 176}, {}},
};

// Linear search by name; the `==` compares a C string with a string_view by content, not by
// pointer. An unknown name throws, so a misspelt opener in a test fails at once rather than
// opening the wrong panel.
const Opening& openingOf(std::string_view opener) {
    for (const Opening& row : Openings)
        if (row.opener == opener)
            return row;
    throw std::logic_error("no opening row");
}

// Where the dialog's top-left corner goes for a panel of this size on the
// screen the test runs on; the division rounds toward zero.
QPoint centredFor(QSize panel) {
    // Depends on the primary screen of the machine running the test. On a 1920x1080 screen, a
    // 489x201 panel gives ((1920-489-6)/2, (1080-201-25)/2) = (712, 427).
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return {(screen.width() - panel.width() - 6) / 2, (screen.height() - panel.height() - 25) / 2};
}

// Fixture shared by all tests here. Sub-fixtures add helpers for the selection panel and the list
// editor.
class DialogHostTest : public test::StartupFixture {
protected:
    // Runs before any startWith, so the two bitmaps and the INI exist when the program starts. The
    // INI names cards.KVE as the card file and t.LNG as the language file.
    DialogHostTest() {
        writeInProgram("none.bmp", "stand-in");
        writeInProgram("notfound.bmp", "stand-in");
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
    }

    // Writes the language under the name the INI gives, t.LNG, before starting, because the
    // program reads it at start-up. With the default prefix, the expected texts below read "T-"
    // followed by the key name.
    void startWith(const std::string& cardFile,
                   const std::string& language = test::everyKeyLanguageFile("T-")) {
        writeInProgram("t.LNG", language);
        startOn(cardFile);
    }

    // Both references are only valid after startWith has created the windows.
    TForm1& main() const { return *windows.form1; }
    TForm2& dialog() const { return *windows.form2; }

    // Reads the widget's own hidden flag rather than isVisible, so it tells whether the opening
    // hid the control even when its panel or the dialog is not on screen.
    bool shown(const char* name) const { return !inDialog(name)->isHidden(); }
    QString status() const { return inMain<QLabel>("tStatus")->text(); }

    // The user chooses the person at index in the name box.
    void showPerson(int index) {
        // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
        // choices. Emitting it by hand runs the main window's handler as a user's pick would, and
        // index 1 draws the second person.
        auto* names = inMain<QComboBox>("Name");
        names->setCurrentIndex(index);
        emit names->activated(index);
    }

    // Opens the dialog as the row's command does, with script standing in
    // for the user. The library, search and regroup commands are the main
    // window's own; the others set the opener and call the host with the
    // row's numbers.
    void open(const Opening& row, Script script) {
        // The script must be in place before the command runs, because the dialog is shown modally
        // inside that call and only the script closes it again.
        dialog().setModalScript(std::move(script));
        const std::string_view opener = row.opener;
        // These three commands prepare their own panels, so they are reached only through the
        // action's trigger.
        if (opener == "movrik_lib" || opener == "movrik_search" || opener == "movrik_regroup") {
            inMain<QAction>(row.opener)->trigger();
            return;
        }
        // The other commands are reproduced by hand: the opener decides the title and which parts
        // of a shared panel show, then SetFormSettings shows the dialog with the row's panel and
        // button places.
        main().setDialogOpener(inMain<QAction>(row.opener));
        main().SetFormSettings(inDialog(row.panel), row.cancel.x(), row.cancel.y(), row.apply.x(),
                               row.apply.y());
    }
    // Convenience overload that looks the row up by opener name.
    void open(std::string_view opener, Script script) {
        open(openingOf(opener), std::move(script));
    }

    // Opens the list editor on entries as the list-edit command does: the
    // entries keep their bytes, the field is empty.
    void openListEditor(std::string_view opener, const Strings& entries, Script script) {
        // Any entries from an earlier opening are dropped so each test starts from exactly the
        // given list.
        auto* list = inDialog<QListWidget>("ListBox");
        list->clear();
        for (const std::string& bytes : entries) {
            // The shown text is the code-page decoding, while RawBytesRole keeps the original
            // bytes. Applying can then write back an entry whose bytes have no character
            // unchanged.
            auto* entry = new QListWidgetItem(codePage.decode(bytes));
            entry->setData(TForm2::RawBytesRole, QByteArray::fromStdString(bytes));
            list->addItem(entry);
        }
        // The field is cleared so an earlier test's text cannot be added or deleted by accident.
        inDialog<QLineEdit>("Edit")->clear();
        open(opener, std::move(script));
    }

    // Texts in the list's own row order; for the sorted ListBox that is sorted order, not
    // insertion order.
    QStringList entries(const char* listName) const {
        auto* list = inDialog<QListWidget>(listName);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // One flag per entry of the shared person list, in its order; an empty list gives an empty
    // vector.
    std::vector<bool> selection() const {
        std::vector<bool> selected;
        for (int i = 0; i < state.personList.count(); ++i)
            selected.push_back(state.personList.isSelected(i));
        return selected;
    }
};

// --- Layout
// --------------------------------------------------------------------------

TEST_F(DialogHostTest, EveryControlHasItsNamePlaceAndSize) {
    startWith("");
    // One expected control: its object name, the object name of its parent, a Qt class name and
    // its geometry relative to the parent.
    struct Control {
        const char* name;
        const char* parent;
        const char* kind;
        QRect place;
    };
    // Image1's parent is named qt_scrollarea_viewport because QScrollArea keeps its content in a
    // viewport widget of that name, not in the scroll area itself.
    const Control controls[] = {
        {"PanelLibrary", "Form2", "QWidget", {0, 0, 321, 233}},
        {"LibView", "PanelLibrary", "QTreeView", {0, 0, 233, 233}},
        {"bTest", "PanelLibrary", "QPushButton", {238, 5, 75, 20}},
        {"bLoad", "PanelLibrary", "QPushButton", {238, 56, 75, 20}},
        {"bSave", "PanelLibrary", "QPushButton", {238, 80, 75, 20}},
        {"PanelManipulation", "Form2", "QWidget", {0, 0, 465, 297}},
        {"PersonList", "PanelManipulation", "QListView", {0, 0, 297, 297}},
        {"bExport", "PanelManipulation", "QPushButton", {304, 272, 75, 20}},
        {"bImport", "PanelManipulation", "QPushButton", {304, 272, 75, 20}},
        {"bDelete", "PanelManipulation", "QPushButton", {304, 272, 75, 20}},
        {"bSelAll", "PanelManipulation", "QPushButton", {304, 8, 153, 20}},
        {"bSelNone", "PanelManipulation", "QPushButton", {304, 32, 153, 20}},
        {"PanelEdit", "Form2", "QWidget", {0, 0, 473, 145}},
        {"ListBox", "PanelEdit", "QListWidget", {8, 8, 225, 129}},
        {"Edit", "PanelEdit", "QLineEdit", {240, 8, 225, 21}},
        {"bAdd", "PanelEdit", "QPushButton", {312, 32, 75, 20}},
        {"bDel", "PanelEdit", "QPushButton", {392, 32, 75, 20}},
        {"scPorts", "PanelEdit", "QLabel", {240, 89, 89, 20}},
        {"cPorts", "PanelEdit", "QComboBox", {336, 88, 129, 21}},
        {"scDial", "PanelEdit", "QLabel", {240, 113, 89, 20}},
        {"cDial", "PanelEdit", "QComboBox", {336, 112, 129, 21}},
        {"PanelSearch", "Form2", "QWidget", {0, 0, 337, 273}},
        {"sSearchText", "PanelSearch", "QLabel", {8, 8, 137, 20}},
        {"SearchText", "PanelSearch", "QLineEdit", {152, 8, 177, 21}},
        {"scSearch", "PanelSearch", "QLabel", {8, 32, 137, 20}},
        {"cSearch", "PanelSearch", "QComboBox", {152, 32, 177, 21}},
        {"ListView", "PanelSearch", "QAbstractItemView", {8, 64, 321, 150}},
        {"cMatchCase", "PanelSearch", "QCheckBox", {8, 220, 168, 20}},
        {"sHits", "PanelSearch", "QLabel", {180, 220, 149, 20}},
        {"bSearch", "PanelSearch", "QPushButton", {8, 248, 75, 20}},
        {"PanelNatural", "Form2", "QWidget", {0, 0, 113, 113}},
        {"NaturalView", "PanelNatural", "QScrollArea", {1, 1, 111, 111}},
        {"Image1", "qt_scrollarea_viewport", "movrik::TAdvPicture", {0, 0, 111, 111}},
        {"PanelAbout", "Form2", "QWidget", {0, 0, 489, 201}},
        {"Panel", "PanelAbout", "QFrame", {8, 8, 169, 185}},
        {"Image", "Panel", "movrik::TAdvPicture", {8, 7, 150, 170}},
        {"bUpdate", "PanelAbout", "QWidget", {208, 8, 273, 17}},
        {"bMail2Author", "PanelAbout", "QWidget", {208, 32, 129, 17}},
        {"bHome", "PanelAbout", "QWidget", {352, 32, 129, 17}},
        {"QelScrollText1", "PanelAbout", "QWidget", {208, 56, 273, 137}},
        {"PanelReGroup", "Form2", "QWidget", {0, 0, 369, 257}},
        {"ReGroupBox", "PanelReGroup", "QListWidget", {0, 0, 361, 201}},
        {"sbTop", "PanelReGroup", "QAbstractButton", {2, 209, 23, 22}},
        {"sbUp", "PanelReGroup", "QAbstractButton", {25, 209, 23, 22}},
        {"sbDown", "PanelReGroup", "QAbstractButton", {48, 209, 23, 22}},
        {"sbBottom", "PanelReGroup", "QAbstractButton", {71, 209, 23, 22}},
    };
    for (const Control& expected : controls) {
        const QWidget* control = inDialog(expected.name);
        if (control == nullptr)
            continue;
        EXPECT_EQ(control->parentWidget()->objectName(), expected.parent) << expected.name;
        // QObject::inherits compares meta-object class names, so the program's own classes must be
        // written with their namespace.
        EXPECT_TRUE(control->inherits(expected.kind)) << expected.name;
        EXPECT_EQ(control->geometry(), expected.place) << expected.name;
    }
    // Cancel and Apply belong to the dialog itself, not to a panel, so they stay while panels are
    // swapped. Only their size is fixed here, because each opening places them anew.
    for (const char* common : {"bCancel", "bApply"}) {
        EXPECT_EQ(inDialog(common)->parentWidget(), &dialog()) << common;
        EXPECT_EQ(inDialog(common)->size(), QSize(75, 20)) << common;
    }

    // Sorting is on, which is why the list editor's expected lists below come out ordered.
    EXPECT_TRUE(inDialog<QListWidget>("ListBox")->isSortingEnabled());
    EXPECT_EQ(inDialog<QListWidget>("ListBox")->selectionMode(),
              QAbstractItemView::SingleSelection);
    const auto* ports = inDialog<QComboBox>("cPorts");
    EXPECT_FALSE(ports->isEditable());
    // At start-up the port items read COM1 to COM4; an opening later rewrites them with device
    // names.
    ASSERT_EQ(ports->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ports->itemText(i), QStringLiteral("COM%1").arg(i + 1));
    EXPECT_FALSE(inDialog<QComboBox>("cDial")->isEditable());
    EXPECT_EQ(inDialog<QComboBox>("cDial")->count(), 2);

    // Without a close button or system menu, only the panel's own controls and keys close the
    // dialog.
    const Qt::WindowFlags flags = dialog().windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(dialog().isHidden()) << "start-up creates the dialog without showing it";
}

// --- Opening a panel
// -----------------------------------------------------------------

TEST_F(DialogHostTest, EachCommandShowsItsPanelAloneWithItsButtonsSizedAndCentred) {
    // One card person is enough to open every command; each row is opened, inspected inside the
    // script and cancelled.
    startWith("[Anna]\r\n");
    for (const Opening& row : Openings) {
        SCOPED_TRACE(row.opener);
        QStringList shownPanels;
        bool cancelShown = false, applyShown = false;
        QPoint cancelAt, applyAt, at;
        QSize size, fixedMinimum, fixedMaximum;
        bool visible = false;
        open(row, [&](TForm2& form) {
            // The pattern needs at least one character after "Panel", so the About panel's frame,
            // which is named exactly "Panel", is not counted as a panel.
            for (QWidget* panel : form.findChildren<QWidget*>(QRegularExpression("^Panel.")))
                if (panel->isVisible())
                    shownPanels << panel->objectName();
            cancelShown = inDialog("bCancel")->isVisible();
            applyShown = inDialog("bApply")->isVisible();
            cancelAt = inDialog("bCancel")->pos();
            applyAt = inDialog("bApply")->pos();
            size = form.size();
            fixedMinimum = form.minimumSize();
            fixedMaximum = form.maximumSize();
            at = form.pos();
            visible = form.isVisible();
            // Closing inside the script is what lets `open` return; the checks below run on the
            // recorded values.
            form.bCancelClick();
        });
        // Read after closing, since the opening sets the dialog's size from the panel and leaves
        // the panel's size as it was.
        const QSize panel = inDialog(row.panel)->size();
        EXPECT_TRUE(visible);
        EXPECT_EQ(shownPanels, QStringList{row.panel});
        // A button shows unless both of its numbers are zero, as the row's null point marks.
        EXPECT_EQ(cancelShown, !row.cancel.isNull());
        EXPECT_EQ(applyShown, !row.apply.isNull());
        if (cancelShown)
            EXPECT_EQ(cancelAt, row.cancel);
        if (applyShown)
            EXPECT_EQ(applyAt, row.apply);
        // Equal minimum and maximum sizes make the dialog fixed-size, and the client area is
        // exactly the panel.
        EXPECT_EQ(size, panel) << "the client area is the panel";
        EXPECT_EQ(fixedMinimum, panel) << "the dialog cannot be resized";
        EXPECT_EQ(fixedMaximum, panel) << "the dialog cannot be resized";
        EXPECT_EQ(at, centredFor(panel));
        EXPECT_FALSE(dialog().isVisible());
    }
}

// Only the pair (0,0) hides a button: (0,176) and (408,0) each have one zero, so both buttons show
// at those exact places.
TEST_F(DialogHostTest, OnlyBothPositionsZeroHideACommonButton) {
    startWith("");
    main().setDialogOpener(inMain<QAction>("help_about"));
    bool cancelShown = false, applyShown = false;
    QPoint cancelAt, applyAt;
    dialog().setModalScript([&](TForm2& form) {
        cancelShown = shown("bCancel");
        applyShown = shown("bApply");
        cancelAt = inDialog("bCancel")->pos();
        applyAt = inDialog("bApply")->pos();
        form.bCancelClick();
    });
    main().SetFormSettings(inDialog("PanelAbout"), 0, 176, 408, 0);
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(applyShown);
    EXPECT_EQ(cancelAt, QPoint(0, 176));
    EXPECT_EQ(applyAt, QPoint(408, 0));
}

// Worked from the fixed panel size 489x201: the left edge is (screen width - 495) / 2 and the top
// (screen height - 226) / 2.
TEST_F(DialogHostTest, TheAboutPanelIsCentredOnTheScreen) {
    startWith("");
    QRect geometry;
    open("help_about", [&](TForm2& form) {
        geometry = QRect(form.pos(), form.size());
        form.bCancelClick();
    });
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(geometry, QRect((screen.width() - 495) / 2, (screen.height() - 226) / 2, 489, 201));
}

// With W the screen width and a panel W + 301 wide, the left edge is (W - (W + 301) - 6) / 2 =
// -307 / 2. Truncation toward zero gives -153, where flooring would give -154.
TEST_F(DialogHostTest, APanelWiderThanTheScreenGetsANegativeLeftEdge) {
    startWith("");
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // One pixel more makes the halving of an odd negative number visible.
    const QSize wide(screenWidth + 301, 50);
    // The panel is resized before the opening, because the opening takes its size from the panel.
    inDialog("PanelNatural")->resize(wide);
    QPoint at;
    QSize size;
    open("options_natural_size", [&](TForm2& form) {
        at = form.pos();
        size = form.size();
        form.bCancelClick();
    });
    EXPECT_EQ(size, wide);
    EXPECT_EQ(at.x(), -153) << "(width - (width + 301) - 6) div 2 rounds toward zero";
    EXPECT_EQ(at, centredFor(wide));
}

// The search opening comes first so that the Apply button is last bound while hidden. Then the
// library and the list editor are opened in turn.
TEST_F(DialogHostTest, ApplyIsPlacedAndBoundAnewAtEveryOpening) {
    startWith("[Anna]\r\nEMail=\"old@x\"\r\n");
    open("movrik_search", [](TForm2& form) { form.bCancelClick(); });

    bool applyShown = false, stillOpen = false;
    QPoint applyAt;
    // With no library file yet, the library's Apply asks for a name; the user cancels.
    dialogs.answerFile(std::nullopt);
    // The library's Apply asks for a file and gets none, so it must leave the dialog open and the
    // card untouched. If the list editor's handler were still connected, the same click would
    // store the list and close.
    open("movrik_lib", [&](TForm2& form) {
        auto* apply = inDialog<QPushButton>("bApply");
        applyShown = apply->isVisible();
        applyAt = apply->pos();
        apply->click();
        stillOpen = form.isVisible();
        form.bCancelClick();
    });
    EXPECT_TRUE(applyShown);
    EXPECT_EQ(applyAt, QPoint(238, 181));
    EXPECT_TRUE(stillOpen) << "the library's Apply must not run the list editor's";
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "the library's Apply asked for its file";
    EXPECT_EQ(state.store.person(1).EMails, Strings{"old@x"});
    EXPECT_FALSE(state.CardModified);

    bool closedByApply = false;
    // In the same session the list editor's Apply stores its single entry for Anna and closes, so
    // each binding acts alone.
    openListEditor("options_email_edit", {"new@x"}, [&](TForm2& form) {
        inDialog<QPushButton>("bApply")->click();
        closedByApply = !form.isVisible();
    });
    EXPECT_TRUE(closedByApply);
    EXPECT_EQ(state.store.person(1).EMails, Strings{"new@x"});
}

// Three persons; choosing index 1 in the name box draws Boris, and the status reads 2 of 3.
TEST_F(DialogHostTest, ClosingRedrawsThePersonTheNameBoxShows) {
    startWith("[Anna]\r\n[Boris]\r\n[Vera]\r\n");
    showPerson(1);
    ASSERT_EQ(status(), "2 T-Of 3");

    // Overwriting the status inside the script shows that closing redraws it, and the store's
    // current person stays 2.
    open("movrik_search", [&](TForm2& form) {
        inMain<QLabel>("tStatus")->setText("stale");
        form.bCancelClick();
    });
    EXPECT_EQ(status(), "2 T-Of 3");
    EXPECT_EQ(state.store.CurrentPerson(), 2);
}

// Each pass types the opener's name over Anna's address and then opens and cancels a panel. Both
// the field and the stored address lines must hold that name afterwards, so opening takes in the
// card's unsaved text and closing does not redraw over it.
TEST_F(DialogHostTest, WhatWasTypedIntoTheCardSurvivesEveryPanel) {
    startWith("[Anna]\r\nAddress=\"old\"\r\n[Boris]\r\n");
    auto* address = inMain<QPlainTextEdit>("Address");
    for (const char* opener : {"movrik_search", "movrik_lib", "movrik_regroup", "help_about"}) {
        SCOPED_TRACE(opener);
        address->selectAll();
        QTest::keyClicks(address, QString::fromLatin1(opener));
        open(opener, [](TForm2& form) { form.bCancelClick(); });
        EXPECT_EQ(address->toPlainText(), QString::fromLatin1(opener));
        EXPECT_EQ(state.store.person(1).AddressLines, Strings{opener});
    }
}

// With no persons, closing still redraws: the status shows 0 of 0 and there is no current person.
TEST_F(DialogHostTest, ClosingWithNoPersonsDrawsTheEmptyCard) {
    startWith("");
    open("help_about", [&](TForm2& form) {
        inMain<QLabel>("tStatus")->setText("stale");
        form.bCancelClick();
    });
    EXPECT_EQ(status(), "0 T-Of 0");
    EXPECT_EQ(state.store.CurrentPerson(), 0);
}

// --- Preparing the controls
// ----------------------------------------------------------

TEST_F(DialogHostTest, EveryOpeningTakesTheCaptionsFromTheKeptTexts) {
    // The speed buttons are enabled first so the check below shows that the opening disables them.
    startWith("[Anna]\r\n");
    for (const char* speed : {"sbTop", "sbUp", "sbDown", "sbBottom"})
        inDialog(speed)->setEnabled(true);
    // A single regroup opening must set the captions of every panel, not only the regroup panel.
    open("movrik_regroup", [](TForm2& form) { form.bCancelClick(); });

    const std::pair<const char*, const char*> captions[] = {
        {"bCancel", "T-Cancel"},
        {"bApply", "T-Apply"},
        {"bExport", "T-Export"},
        {"bImport", "T-Import"},
        {"bDelete", "T-Delete"},
        {"bTest", "T-Test"},
        {"sSearchText", "T-Search"},
        {"scSearch", "T-SearchFactor"},
        {"bSearch", "T-SearchGo"},
        {"scPorts", "T-Ports"},
        {"scDial", "T-Dial"},
        {"bAdd", "T-EditAdd"},
        {"bDel", "T-EditDel"},
        {"bHome", "T-AboutHome"},
        {"bMail2Author", "T-AboutMail2Author"},
        {"bSelAll", "T-SelectAll"},
        {"bSelNone", "T-SelectNone"},
        {"bLoad", "T-MFileOpen"},
        {"bSave", "T-MFileSave"},
    };
    // A caption is a button's or a label's text; any other kind of control counts as a failure.
    for (const auto& [name, text] : captions) {
        QObject* control = inDialog<QObject>(name);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            EXPECT_EQ(button->text(), text) << name;
        else if (auto* label = qobject_cast<QLabel*>(control))
            EXPECT_EQ(label->text(), text) << name;
        else
            ADD_FAILURE() << name << " has no caption";
    }
    const std::pair<const char*, const char*> hints[] = {{"sbTop", "T-ReGroupTop"},
                                                         {"sbUp", "T-ReGroupUp"},
                                                         {"sbDown", "T-ReGroupDown"},
                                                         {"sbBottom", "T-ReGroupBottom"},
                                                         {"bUpdate", "T-AboutUpdate"}};
    for (const auto& [name, text] : hints)
        EXPECT_EQ(inDialog(name)->toolTip(), text) << name;
    // The regroup opening leaves all four speed buttons disabled, even after they were enabled
    // above.
    for (const char* speed : {"sbTop", "sbUp", "sbDown", "sbBottom"})
        EXPECT_FALSE(inDialog(speed)->isEnabled()) << speed;

    EXPECT_EQ(inDialog<QLabel>("bUpdate")->text(), QStringLiteral("Моврик v1.4"));
    const auto* dial = inDialog<QComboBox>("cDial");
    ASSERT_EQ(dial->count(), 2);
    EXPECT_EQ(dial->itemText(0), "T-DialTone");
    EXPECT_EQ(dial->itemText(1), "T-DialImpulse");
    // Only the first column of the search results has a header text; the second stays empty.
    const auto* results = inDialog<QTreeWidget>("ListView");
    EXPECT_EQ(results->headerItem()->text(0), "T-Name");
    EXPECT_EQ(results->headerItem()->text(1), "");

    // Context menu items are listed in order, and SelectionPanelTest::menuItem relies on this
    // order: 0 selects all, 1 selects none.
    QStringList selectItems, libraryItems;
    for (const QAction* item : inDialog<QMenu>("PersonListMenu")->actions())
        selectItems << item->text();
    for (const QAction* item : inDialog<QMenu>("LibraryMenu")->actions())
        libraryItems << item->text();
    EXPECT_EQ(selectItems, (QStringList{"T-SelectAll", "T-SelectNone"}));
    EXPECT_EQ(libraryItems,
              (QStringList{"T-LibAddSubItem", "T-LibAddKVE", "T-LibDelSubItem", "T-LibDelKVE"}));

    // Another language applied between two openings changes what the next
    // one shows.
    main().LoadLangFile(
        paths.fromNative(writeInProgram("u.LNG", test::everyKeyLanguageFile("U-"))));
    // The new language's texts appear at the next opening, so captions are read at each opening,
    // not at start-up.
    open("help_about", [](TForm2& form) { form.bCancelClick(); });
    EXPECT_EQ(inDialog<QPushButton>("bCancel")->text(), "U-Cancel");
    EXPECT_EQ(inDialog<QPushButton>("bLoad")->text(), "U-MFileOpen");
    EXPECT_EQ(inDialog<QMenu>("LibraryMenu")->actions().at(3)->text(), "U-LibDelKVE");
    EXPECT_EQ(inDialog<QTreeWidget>("ListView")->headerItem()->text(0), "U-Name");
}

// The search field box is refilled at each opening with six items: the main window's tName text
// followed by five fixed caption keys.
TEST_F(DialogHostTest, TheSearchFieldsAreTheCaptionsOfTheCardsSixLabelsWithTheFirstChosen) {
    startWith("[Anna]\r\n");
    auto* fields = inDialog<QComboBox>("cSearch");
    // A left-over item and a later choice of index 3 show that the box is cleared and reset to
    // index 0 at each opening.
    fields->addItem("left over");
    open("movrik_search", [](TForm2& form) { form.bCancelClick(); });
    fields->setCurrentIndex(3);
    // Changing tName between openings makes the first item and the results header follow the label
    // as it is at opening time.
    inMain<QLabel>("tName")->setText("Who");

    QStringList items;
    int chosen = -1;
    open("movrik_search", [&](TForm2& form) {
        for (int i = 0; i < fields->count(); ++i)
            items << fields->itemText(i);
        chosen = fields->currentIndex();
        form.bCancelClick();
    });
    EXPECT_EQ(items,
              (QStringList{"Who", "T-Address", "T-Birthday", "T-Phone", "T-EMail", "T-HTTP"}));
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(inDialog<QTreeWidget>("ListView")->headerItem()->text(0), "Who");
}

// The stored strings act as indexes. In range they choose: "2" picks port index 2 and "1" picks
// dial index 1. Out of range they clear the choice to -1, as port "7" and dial "2" do. Text that
// is not a number gives 0, as "x" and "" do.
TEST_F(DialogHostTest, PortAndDialChoicesFollowTheStoredSettings) {
    startWith("[Anna]\r\n");
    struct Case {
        const char* port;
        const char* dial;
        int portChosen;
        int dialChosen;
    };
    const Case cases[] = {
        {"2", "1", 2, 1},    {"3", "0", 3, 0},    {"7", "x", -1, 0}, {"", "", 0, 0},
        {"-1", "2", -1, -1}, {"4", "-1", -1, -1}, {"0", "1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("port ") + c.port + ", dial " + c.dial);
        state.settings.ModemPortSetting = c.port;
        state.settings.DialModeSetting = c.dial;
        // A choice left from the previous opening must not carry over.
        inDialog<QComboBox>("cPorts")->setCurrentIndex(1);
        inDialog<QComboBox>("cDial")->setCurrentIndex(1);
        int port = -2, dial = -2;
        openListEditor("options_phone_edit", {}, [&](TForm2& form) {
            port = inDialog<QComboBox>("cPorts")->currentIndex();
            dial = inDialog<QComboBox>("cDial")->currentIndex();
            form.bCancelClick();
        });
        EXPECT_EQ(port, c.portChosen);
        EXPECT_EQ(dial, c.dialChosen);
        // Cancelling leaves both stored strings exactly as they were, unparsed and unnormalised.
        EXPECT_EQ(state.settings.ModemPortSetting, c.port) << "Cancel stores nothing";
        EXPECT_EQ(state.settings.DialModeSetting, c.dial) << "Cancel stores nothing";
    }
}

// After opening, each COMn item also names its device, where n - 1 is the number after /dev/ttyS.
TEST_F(DialogHostTest, ThePortListNamesTheDeviceOfEachPort) {
    startWith("[Anna]\r\n");
    QStringList ports;
    openListEditor("options_phone_edit", {}, [&](TForm2& form) {
        const auto* list = inDialog<QComboBox>("cPorts");
        for (int i = 0; i < list->count(); ++i)
            ports << list->itemText(i);
        form.bCancelClick();
    });
    EXPECT_EQ(ports, (QStringList{QStringLiteral("COM1 \u2014 /dev/ttyS0"),
                                  QStringLiteral("COM2 \u2014 /dev/ttyS1"),
                                  QStringLiteral("COM3 \u2014 /dev/ttyS2"),
                                  QStringLiteral("COM4 \u2014 /dev/ttyS3")}));
}

// Phone openings alternate with others so the port and dial controls must be shown and hidden
// again at every opening. For the search panel, shown() checks the controls' own hidden flag even
// though PanelEdit is off screen.
TEST_F(DialogHostTest, PortAndDialControlsShowOnlyForThePhoneList) {
    startWith("[Anna]\r\n");
    const std::pair<const char*, bool> cases[] = {
        {"options_phone_edit", true}, {"options_email_edit", false}, {"options_phone_edit", true},
        {"options_inet_edit", false}, {"options_phone_edit", true},  {"movrik_search", false},
    };
    for (const auto& [opener, expected] : cases) {
        SCOPED_TRACE(opener);
        std::map<std::string, bool> visible;
        open(opener, [&](TForm2& form) {
            for (const char* name : {"scPorts", "cPorts", "scDial", "cDial"})
                visible[name] = shown(name);
            form.bCancelClick();
        });
        for (const auto& [name, isShown] : visible)
            EXPECT_EQ(isShown, expected) << name;
    }
}

// The export case comes last again after the others, so a button shown earlier must be hidden by
// the next opening.
TEST_F(DialogHostTest, TheSelectionPanelShowsTheActionButtonOfItsCommand) {
    startWith("[Anna]\r\n");
    struct Case {
        const char* opener;
        bool exportShown, importShown, deleteShown;
    };
    const Case cases[] = {
        {"file_export_group", true, false, false},
        {"movrik_delete", false, false, true},
        {"file_import_group", false, true, false},
        {"file_export_group", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        bool exportShown = false, importShown = false, deleteShown = false;
        open(c.opener, [&](TForm2& form) {
            exportShown = shown("bExport");
            importShown = shown("bImport");
            deleteShown = shown("bDelete");
            form.bCancelClick();
        });
        EXPECT_EQ(exportShown, c.exportShown);
        EXPECT_EQ(importShown, c.importShown);
        EXPECT_EQ(deleteShown, c.deleteShown);
    }
    // Another panel shows none of them.
    open("movrik_search", [](TForm2& form) { form.bCancelClick(); });
    for (const char* action : {"bExport", "bImport", "bDelete"})
        EXPECT_TRUE(inDialog(action)->isHidden()) << action;
}

// With both keys left out, both actions share one caption, so the panel can only tell export from
// import by the action itself.
TEST_F(DialogHostTest, ExportAndImportOfTheSameCaptionEachShowTheirOwnButton) {
    // Both keys missing: both menu items read "NotFound"; each still opens its own panel.
    startWith("[Anna]\r\n",
              test::everyKeyLanguageFile("T-", {}, {"MFileExportGroup", "MFileImportGroup"}));
    struct Case {
        const char* opener;
        bool exportShown;
        bool importShown;
    };
    for (const Case& c :
         {Case{"file_export_group", true, false}, Case{"file_import_group", false, true}}) {
        SCOPED_TRACE(c.opener);
        // deleteShown starts true, so the check fails if the script never runs.
        bool exportShown = false, importShown = false, deleteShown = true;
        open(c.opener, [&](TForm2& form) {
            exportShown = shown("bExport");
            importShown = shown("bImport");
            deleteShown = shown("bDelete");
            form.bCancelClick();
        });
        EXPECT_EQ(exportShown, c.exportShown);
        EXPECT_EQ(importShown, c.importShown);
        EXPECT_FALSE(deleteShown);
        EXPECT_EQ(dialog().windowTitle(), "NotFound");
    }
}

// Every ampersand is removed, doubled ones too: "&Fi&nd &it&" becomes "Find it" and "Ab&&out"
// becomes "About". This is unlike Qt's own reading of "&&" as a literal ampersand.
TEST_F(DialogHostTest, TheTitleIsTheOpenersCaptionWithoutAnyAmpersand) {
    startWith("[Anna]\r\n");
    const std::pair<const char*, const char*> cases[] = {
        {"movrik_search", "&Fi&nd &it&"},
        {"help_about", "Ab&&out"},
        {"options_phone_edit", "&Phones"},
        {"options_natural_size", "Photo"},
    };
    for (const auto& [opener, caption] : cases) {
        inMain<QAction>(opener)->setText(caption);
        QString title;
        open(opener, [&](TForm2& form) {
            title = form.windowTitle();
            form.bCancelClick();
        });
        EXPECT_EQ(title, QString(caption).remove('&')) << opener;
    }
}

// The names are stored in slot order, not sorted, and the first is in the code page, so the list
// must be decoded and keep the store's order.
TEST_F(DialogHostTest, TheRegroupListIsFilledFromTheStoreWhenItsPanelOpens) {
    // Вера, Anna, Boris: slot order, not alphabetical, and one name in the
    // code page.
    startWith("[\xc2\xe5\xf0\xe0]\r\n[Anna]\r\n[Boris]\r\n");
    // An item added by hand checks that the first regroup opening replaces the list rather than
    // appending to it.
    inDialog<QListWidget>("ReGroupBox")->addItem("left over");
    open("movrik_regroup", [](TForm2& form) { form.bCancelClick(); });
    EXPECT_EQ(entries("ReGroupBox"), (QStringList{QStringLiteral("Вера"), "Anna", "Boris"}));

    // After Anna is deleted, a search opening leaves three entries, and only the next regroup
    // opening shows the store's two.
    state.store.DeletePerson("Anna");
    open("movrik_search", [](TForm2& form) { form.bCancelClick(); });
    EXPECT_EQ(entries("ReGroupBox").size(), 3) << "only the regroup panel refills its list";
    open("movrik_regroup", [](TForm2& form) { form.bCancelClick(); });
    EXPECT_EQ(entries("ReGroupBox"), (QStringList{QStringLiteral("Вера"), "Boris"}));
}

// --- The selection panel
// -------------------------------------------------------------

class SelectionPanelTest : public DialogHostTest {
protected:
    // Opens the panel for opener on the store's names, none selected.
    void openOnStore(std::string_view opener, Script script) {
        // The transfer's listing of store persons fills the shared person list the panel shows,
        // with no entry selected.
        state.transfer.listStorePersons();
        open(opener, std::move(script));
    }
    QAction* menuItem(int position) const {
        // Positions follow the menu order checked in the caption test.
        return inDialog<QMenu>("PersonListMenu")->actions().at(position);
    }
};

// Three persons and six recorded selections. Select-all and select-none apply to every entry
// whatever was selected before, so after one entry is deselected, menu item 0 gives all three
// again.
TEST_F(SelectionPanelTest, SelectAllAndNoneByButtonAndContextMenu) {
    startWith("[Anna]\r\n[Boris]\r\n[Vera]\r\n");
    using Selection = std::vector<bool>;
    std::vector<Selection> seen;
    openOnStore("movrik_delete", [&](TForm2& form) {
        seen.push_back(selection());
        inDialog<QPushButton>("bSelAll")->click();
        seen.push_back(selection());
        inDialog<QPushButton>("bSelNone")->click();
        seen.push_back(selection());
        menuItem(0)->trigger();
        seen.push_back(selection());
        state.personList.setSelected(1, false);
        menuItem(0)->trigger();
        seen.push_back(selection());
        menuItem(1)->trigger();
        seen.push_back(selection());
        form.bCancelClick();
    });
    const Selection all{true, true, true}, none{false, false, false};
    EXPECT_EQ(seen, (std::vector<Selection>{none, all, none, all, all, none}));
}

// With both captions set to "Same", the button and the menu item still act by which command they
// are, not by their text.
TEST_F(SelectionPanelTest, WithOneTextForBothEachCommandSelectsAsItSays) {
    startWith("[Anna]\r\n[Boris]\r\n",
              test::everyKeyLanguageFile("T-", {{"SelectAll", "Same"}, {"SelectNone", "Same"}}));
    std::vector<std::vector<bool>> seen;
    openOnStore("file_export_group", [&](TForm2& form) {
        state.personList.selectAll();
        inDialog<QPushButton>("bSelNone")->click();
        seen.push_back(selection());
        state.personList.selectAll();
        menuItem(1)->trigger();
        seen.push_back(selection());
        form.bCancelClick();
    });
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{false, false}, {false, false}}));
}

// Each case starts afresh, since deleting and importing change the store. Deleting Anna and Vera
// (picks 0 and 2) leaves Boris and writes no file. Exporting Boris writes his section and leaves
// the store alone. Importing pick 0 adds Gleb and leaves the source file as it was. With nothing
// picked, no case changes anything.
TEST_F(SelectionPanelTest, TheActionButtonRunsItsTransferOnTheSelectedAndCloses) {
    struct Case {
        const char* opener;
        const char* button;
        std::vector<int> picked;
        Strings storeAfter;
        // The file's expected bytes after the action.
        std::string fileAfter; // the transfer file; "-" for a file that
                               // does not exist
        bool modified;
    };
    const std::string importFile = "[Gleb]\r\nPhone=\"7\"\r\n[Dana]\r\n";
    const Case cases[] = {
        {"movrik_delete", "bDelete", {0, 2}, {"Boris"}, "-", true},
        {"movrik_delete", "bDelete", {}, {"Anna", "Boris", "Vera"}, "-", false},
        {"file_export_group", "bExport", {1}, {"Anna", "Boris", "Vera"}, "[Boris]\r\n", false},
        {"file_export_group", "bExport", {}, {"Anna", "Boris", "Vera"}, "-", false},
        {"file_import_group", "bImport", {0}, {"Anna", "Boris", "Vera", "Gleb"}, importFile, true},
        {"file_import_group", "bImport", {}, {"Anna", "Boris", "Vera"}, importFile, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " of " + std::to_string(c.picked.size()));
        // Clearing the windows lets startWith build new ones for each case.
        windows = {};
        state.CardModified = false;
        // Deleting persons asks first.
        if (std::string_view(c.button) == "bDelete" && !c.picked.empty())
            dialogs.answer(Answer::Yes);
        startWith("[Anna]\r\n[Boris]\r\n[Vera]\r\n");
        // A new file name per case keeps a file written by an earlier case from counting as this
        // case's output.
        const auto transferFile = programDir() / ("transfer" + std::to_string(++run) + ".KVE");
        if (std::string_view(c.button) == "bImport") {
            // The import source must exist before LoadList reads it; the list then holds Gleb and
            // Dana instead of the store's names.
            root.write("prog/" + transferFile.filename().string(), importFile);
            state.transfer.LoadList(paths.fromNative(transferFile));
        } else {
            state.transfer.listStorePersons();
        }
        // The path is set for every case, so export writes there and import reads from there.
        state.transfer.setTransferFilePath(paths.fromNative(transferFile));
        for (int index : c.picked)
            state.personList.setSelected(index, true);

        bool closed = false;
        open(c.opener, [&](TForm2& form) {
            inDialog<QPushButton>(c.button)->click();
            closed = !form.isVisible();
            if (!closed)
                form.bCancelClick();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(storeNames(), c.storeAfter);
        // A file that does not exist reads as "-" to match the table.
        EXPECT_EQ(std::filesystem::exists(transferFile) ? test::readBytes(transferFile) : "-",
                  c.fileAfter);
        EXPECT_EQ(state.CardModified, c.modified);
        // A vector<bool> of count elements is all false, so no entry may stay selected after the
        // action.
        EXPECT_EQ(selection(),
                  std::vector<bool>(static_cast<std::size_t>(state.personList.count())))
            << "every processed entry is deselected";
        const int count = static_cast<int>(c.storeAfter.size());
        EXPECT_EQ(status(),
                  QStringLiteral("%1 T-Of %2").arg(state.store.CurrentPerson()).arg(count));
        // Whatever the action did, closing draws a person, so the current person is never 0 with
        // persons in the store.
        EXPECT_GT(state.store.CurrentPerson(), 0) << "a person is drawn after closing";
    }
}

// ManipulationsClick runs the transfer of the button it is given; the single Yes answers the
// question before deleting Anna.
TEST_F(SelectionPanelTest, ManipulationsClickRunsTheTransferOfTheButtonGiven) {
    startWith("[Anna]\r\n[Boris]\r\n");
    dialogs.answer(Answer::Yes); // the question before deleting
    openOnStore("movrik_delete", [&](TForm2& form) {
        state.personList.setSelected(0, true);
        form.ManipulationsClick(inDialog<QPushButton>("bDelete"));
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(storeNames(), Strings{"Boris"});

    // A null button closes the dialog without running any transfer, so Boris stays although every
    // entry is selected.
    openOnStore("movrik_delete", [&](TForm2& form) {
        state.personList.selectAll();
        form.ManipulationsClick(nullptr);
        EXPECT_FALSE(form.isVisible()) << "no button only closes the dialog";
    });
    EXPECT_EQ(storeNames(), Strings{"Boris"});
}

// --- The list editor
// -----------------------------------------------------------------

class ListEditorTest : public DialogHostTest {
protected:
    // Shortcuts to the list editor's sorted list and its text field.
    QListWidget* list() const { return inDialog<QListWidget>("ListBox"); }
    QLineEdit* field() const { return inDialog<QLineEdit>("Edit"); }
};

// The sorted list reads a@x, b@x, c@x, so a click on row 1 replaces "typed" with "b@x". With no
// row selected, the same handler empties the field.
TEST_F(ListEditorTest, AClickOnAnEntryCopiesItIntoTheField) {
    startWith("[Anna]\r\n");
    QString afterClick, afterNone;
    openListEditor("options_email_edit", {"c@x", "a@x", "b@x"}, [&](TForm2& form) {
        field()->setText("typed");
        QListWidgetItem* second = list()->item(1);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(second).center());
        afterClick = field()->text();
        list()->clearSelection();
        form.ListBoxClick();
        afterNone = field()->text();
        form.bCancelClick();
    });
    EXPECT_EQ(afterClick, "b@x");
    EXPECT_EQ(afterNone, "");
}

// Adding is case-sensitive and exact: "Bob" joins "bob" and sorts first because uppercase code
// units are lower. A second "bob" is refused, empty text is refused, and "bob " with a trailing
// space counts as new. The field keeps the typed text in every case.
TEST_F(ListEditorTest, AddingNeedsANewNonEmptyTextAndKeepsTheField) {
    startWith("[Anna]\r\n");
    struct Case {
        QStringList before;
        QString typed;
        QStringList after; // in the list's own order
    };
    const Case cases[] = {
        {{"bob"}, "Bob", {"Bob", "bob"}},
        {{"Bob", "bob"}, "bob", {"Bob", "bob"}},
        {{"bob"}, "", {"bob"}},
        {{"b", "d"}, "c", {"b", "c", "d"}},
        {{}, "a", {"a"}},
        {{"bob"}, "bob ", {"bob", "bob "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Strings before;
        for (const QString& entry : c.before)
            before.push_back(entry.toStdString());
        QStringList after;
        QString fieldAfter;
        // Entries are handed over as bytes, and these plain ASCII names decode to the same text.
        openListEditor("options_phone_edit", before, [&](TForm2& form) {
            field()->setText(c.typed);
            inDialog<QPushButton>("bAdd")->click();
            after = entries("ListBox");
            fieldAfter = field()->text();
            form.bCancelClick();
        });
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(fieldAfter, c.typed);
    }
}

// Deleting needs an exact, case-sensitive match. "bob" removes "bob" and empties the field, while
// "BOB", "Bo" and "" remove nothing and leave the field as typed.
TEST_F(ListEditorTest, DeletingNeedsTheExactTextAndRemovesTheLastEqualEntry) {
    startWith("[Anna]\r\n");
    struct Case {
        Strings before;
        QString typed;
        QStringList after;
        QString fieldAfter;
    };
    const Case cases[] = {
        {{"Bob", "bob"}, "bob", {"Bob"}, ""},
        {{"Bob", "bob"}, "BOB", {"Bob", "bob"}, "BOB"},
        {{"Bob"}, "Bo", {"Bob"}, "Bo"},
        {{"Bob"}, "", {"Bob"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QStringList after;
        QString fieldAfter;
        openListEditor("options_inet_edit", c.before, [&](TForm2& form) {
            field()->setText(c.typed);
            inDialog<QPushButton>("bDel")->click();
            after = entries("ListBox");
            fieldAfter = field()->text();
            form.bCancelClick();
        });
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(fieldAfter, c.fieldAfter);
    }

    // Two equal entries, told apart by their bytes: the one further down
    // goes.
    QByteArray keptBytes, expectedKept;
    int left = 0;
    // The twin is added after the first entry and only afterwards is the kept entry read back,
    // because with sorting on the place of an equal entry is up to the list.
    openListEditor("options_inet_edit", {"x"}, [&](TForm2& form) {
        auto* twin = new QListWidgetItem("x");
        twin->setData(TForm2::RawBytesRole, QByteArray("twin"));
        list()->addItem(twin);
        ASSERT_EQ(list()->count(), 2);
        expectedKept = list()->item(0)->data(TForm2::RawBytesRole).toByteArray();
        // Clicking the twin's row copies "x" into the field, so the delete has matching text, and
        // the lower of the two equal entries goes.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(1)).center());
        inDialog<QPushButton>("bDel")->click();
        left = list()->count();
        keptBytes = list()->item(0)->data(TForm2::RawBytesRole).toByteArray();
        form.bCancelClick();
    });
    EXPECT_EQ(left, 1);
    EXPECT_EQ(keptBytes, expectedKept);
}

// Anna has no lists. Boris has two entries in each list, stored in reverse sorted order, so
// applying through the sorted editor shows as a reorder.
const char* const TwoPersonsWithLists =
    "[Anna]\r\n[Boris]\r\nPhone=\"555-2\"\r\nPhone=\"123-4\"\r\n"
    "EMail=\"z@x\"\r\nEMail=\"a@x\"\r\nHTTP=\"www.b\"\r\nHTTP=\"www."
    "a\"\r\n";

// One list editor: its opener, a pointer to the TMovrik list it edits, the main-window label that
// shows that list's count, and Boris's list as it comes back after applying it unchanged.
struct EditedList {
    const char* opener;
    std::vector<std::string> TMovrik::*list;
    const char* countLabel;
    Strings applied; // Boris's list applied unchanged
};

const EditedList EditedLists[] = {
    {"options_phone_edit", &TMovrik::Phones, "cPhone", {"123-4", "555-2"}},
    {"options_email_edit", &TMovrik::EMails, "cEMail", {"a@x", "z@x"}},
    {"options_inet_edit", &TMovrik::WebAddresses, "cHTTP", {"www.a", "www.b"}},
};

// Each list gets its own fresh start, and Boris is shown before opening. Only the edited list may
// change, into sorted order; the other two and Anna's lists stay as they were.
TEST_F(ListEditorTest, ApplyStoresTheEditorsListInItsOrderForTheShownPersonOnly) {
    for (const EditedList& c : EditedLists) {
        SCOPED_TRACE(c.opener);
        windows = {};
        startWith(TwoPersonsWithLists);
        showPerson(1);
        // A reference into the store, so the checks after Apply see the stored person as Apply
        // left it.
        const TMovrik& boris = state.store.person(2);
        TMovrik expected = boris;
        expected.*c.list = c.applied;

        bool closed = false;
        openListEditor(c.opener, boris.*c.list, [&](TForm2& form) {
            inDialog<QPushButton>("bApply")->click();
            closed = !form.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(boris.Phones, expected.Phones);
        EXPECT_EQ(boris.EMails, expected.EMails);
        EXPECT_EQ(boris.WebAddresses, expected.WebAddresses);
        EXPECT_TRUE((state.store.person(1).*c.list).empty()) << "Anna keeps her list";
        EXPECT_TRUE(state.CardModified) << "an applied list is a change to keep";
        EXPECT_EQ(status(), "2 T-Of 2");
    }
}

// One session for all three lists: clearing the editor and applying empties Boris's list, and its
// count label on the card drops from 2 to 0.
TEST_F(ListEditorTest, ApplyingAnEmptyEditorEmptiesThePersonsListOnTheCard) {
    startWith(TwoPersonsWithLists);
    showPerson(1);
    for (const EditedList& c : EditedLists) {
        SCOPED_TRACE(c.opener);
        ASSERT_EQ(inMain<QLabel>(c.countLabel)->text(), "2");
        openListEditor(c.opener, state.store.person(2).*c.list, [&](TForm2&) {
            list()->clear();
            inDialog<QPushButton>("bApply")->click();
        });
        EXPECT_TRUE((state.store.person(2).*c.list).empty());
        EXPECT_EQ(inMain<QLabel>(c.countLabel)->text(), "0");
    }
}

// The held entry comes back with its original bytes, while the typed text, which has no stored
// bytes, is encoded into the code page.
TEST_F(ListEditorTest, EntriesKeepTheirBytesAndTypedOnesAreEncoded) {
    // 0x98 has no character in the code page; the entry must come back
    // unchanged.
    startWith("[Anna]\r\nPhone=\"a\x98\"\r\n");
    openListEditor("options_phone_edit", state.store.person(1).Phones, [&](TForm2&) {
        field()->setText(QStringLiteral("Тест"));
        inDialog<QPushButton>("bAdd")->click();
        inDialog<QPushButton>("bApply")->click();
    });
    EXPECT_EQ(state.store.person(1).Phones, (Strings{"a\x98", "\xd2\xe5\xf1\xf2"}));
}

// Only the phone editor's Apply writes the settings, as the indexes now chosen. An opening's own
// choice is written too: "7" and "x" come back as "-1" and "0", and dial "5" as "-1". The other
// editors leave even unparsable settings untouched despite choices made in the script.
TEST_F(ListEditorTest, ApplyStoresPortAndDialOnlyForThePhoneList) {
    startWith("[Anna]\r\n");
    struct Case {
        const char* opener;
        const char* portBefore;
        const char* dialBefore;
        int portChosen; // -2: left as the opening chose
        int dialChosen;
        const char* portAfter;
        const char* dialAfter;
    };
    const Case cases[] = {
        {"options_phone_edit", "0", "0", 2, 1, "2", "1"},
        {"options_phone_edit", "3", "1", -2, -2, "3", "1"},
        {"options_phone_edit", "7", "x", -2, -2, "-1", "0"},
        {"options_phone_edit", "1", "5", -2, -2, "1", "-1"},
        {"options_email_edit", "1", "0", 3, 1, "1", "0"},
        {"options_inet_edit", "7", "x", 3, 1, "7", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + c.portBefore + " " + c.dialBefore);
        state.settings.ModemPortSetting = c.portBefore;
        state.settings.DialModeSetting = c.dialBefore;
        // No entries are needed, because only the port and dial settings are checked.
        openListEditor(c.opener, {}, [&](TForm2&) {
            if (c.portChosen != -2)
                inDialog<QComboBox>("cPorts")->setCurrentIndex(c.portChosen);
            if (c.dialChosen != -2)
                inDialog<QComboBox>("cDial")->setCurrentIndex(c.dialChosen);
            inDialog<QPushButton>("bApply")->click();
        });
        EXPECT_EQ(state.settings.ModemPortSetting, c.portAfter);
        EXPECT_EQ(state.settings.DialModeSetting, c.dialAfter);
    }
}

// --- Closing
// -------------------------------------------------------------------------

TEST_F(ListEditorTest, EveryWayOfClosingButApplyDropsTheEdits) {
    startWith("[Anna]\r\nEMail=\"a@x\"\r\nPhone=\"1\"\r\n");
    state.settings.ModemPortSetting = "1";
    state.settings.DialModeSetting = "0";
    // Five ways of closing, each run for the e-mail editor and the phone editor in turn.
    const std::pair<const char*, std::function<void(TForm2&)>> closings[] = {
        {"Cancel button", [this](TForm2&) { inDialog<QPushButton>("bCancel")->click(); }},
        {"window closed", [](TForm2& form) { form.close(); }},
        {"Esc in the field", [this](TForm2&) { QTest::keyClick(field(), Qt::Key_Escape); }},
        {"Esc in the list", [this](TForm2&) { QTest::keyClick(list(), Qt::Key_Escape); }},
        {"Esc on the dialog", [](TForm2& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    };
    for (const auto& [how, closing] : closings) {
        SCOPED_TRACE(how);
        const std::pair<const char*, Strings> editors[] = {{"options_email_edit", {"a@x"}},
                                                           {"options_phone_edit", {"1"}}};
        for (const auto& [opener, held] : editors) {
            bool closed = false;
            openListEditor(opener, held, [&](TForm2& form) {
                field()->setText("new");
                inDialog<QPushButton>("bAdd")->click();
                inDialog<QComboBox>("cPorts")->setCurrentIndex(3);
                // The result is set to Accepted just before closing, so reading Rejected
                // afterwards shows that the closing itself sets it.
                form.setResult(QDialog::Accepted);
                closing(form);
                closed = !form.isVisible();
            });
            EXPECT_TRUE(closed) << opener;
            EXPECT_EQ(dialog().result(), QDialog::Rejected) << opener;
        }
        // After both editors, the added entry and port index 3 must be gone, with nothing stored
        // and the card not marked as changed.
        EXPECT_EQ(state.store.person(1).EMails, Strings{"a@x"});
        EXPECT_EQ(state.store.person(1).Phones, Strings{"1"});
        EXPECT_EQ(state.settings.ModemPortSetting, "1");
        EXPECT_FALSE(state.CardModified);
    }
}

// Esc closes where a Cancel button is shown; Enter closes nothing, and only in the list
// editor's field does it add the typed entry.
// The full-size photo, which has no buttons, closes with Esc, Enter and Space too.
TEST_F(DialogHostTest, KeysCloseThroughAShownCancelButtonOrTheFullSizePhoto) {
    startWith("[Anna]\r\nEMail=\"a@x\"\r\n");
    struct Case {
        const char* opener;
        // With no name given, the key goes to the panel's first child in findChildren order.
        const char* focused; // the control that has the focus; nullptr:
                             // the panel's first
        Qt::Key key;
        bool closes;
        // Only the two field cases expect the typed entry to be added.
        bool adds = false;
    };
    const Case cases[] = {
        {"options_natural_size", nullptr, Qt::Key_Escape, true},
        {"options_natural_size", nullptr, Qt::Key_Return, true},
        {"options_natural_size", nullptr, Qt::Key_Enter, true},
        {"options_natural_size", nullptr, Qt::Key_Space, true},
        {"options_natural_size", nullptr, Qt::Key_A, false},
        {"help_about", nullptr, Qt::Key_Escape, true},
        {"help_about", nullptr, Qt::Key_Return, false},
        {"help_about", "bCancel", Qt::Key_Return, false},
        {"movrik_search", "SearchText", Qt::Key_Return, false},
        {"movrik_search", "SearchText", Qt::Key_Escape, true},
        {"movrik_delete", "bSelAll", Qt::Key_Return, false},
        {"options_email_edit", "Edit", Qt::Key_Return, false, true},
        {"options_email_edit", "Edit", Qt::Key_Enter, false, true},
        {"options_email_edit", "bAdd", Qt::Key_Return, false},
        {"options_email_edit", "bApply", Qt::Key_Return, false},
        {"options_email_edit", "bCancel", Qt::Key_Enter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + (c.focused ? c.focused : "panel") + " key " +
                     std::to_string(c.key));
        bool closed = false;
        bool added = false;
        // The row is needed here for its panel name, to find the first child when no control is
        // named.
        const Opening& row = openingOf(c.opener);
        open(row, [&](TForm2& form) {
            QWidget* target = nullptr;
            if (c.focused != nullptr)
                target = inDialog(c.focused);
            else
                target = inDialog(row.panel)->findChildren<QWidget*>().value(0);
            // The field gets text in every case, so an add would show even where the list editor
            // is not the open panel.
            inDialog<QLineEdit>("Edit")->setText("typed");
            QTest::keyClick(target, c.key);
            closed = !form.isVisible();
            added = entries("ListBox").contains("typed");
            // The list is cleared inside the script because `open` does not empty it, and the next
            // case checks it for "typed".
            inDialog<QListWidget>("ListBox")->clear();
            if (!closed)
                form.bCancelClick();
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(added, c.adds) << "Enter presses no button";
    }
    // After all the cases, Anna's address and the card's changed flag show that no key applied
    // anything.
    EXPECT_EQ(state.store.person(1).EMails, Strings{"a@x"}) << "Enter applies nothing";
    EXPECT_FALSE(state.CardModified);
}

// A left click anywhere on the full-size photo closes the dialog; if it does not, the script
// closes it so the test can go on.
TEST_F(DialogHostTest, AClickOnTheFullSizePhotoCloses) {
    startWith("[Anna]\r\n");
    bool closed = false;
    open("options_natural_size", [&](TForm2& form) {
        QTest::mouseClick(inDialog("Image1"), Qt::LeftButton);
        closed = !form.isVisible();
        if (!closed)
            form.bCancelClick();
    });
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace movrik
