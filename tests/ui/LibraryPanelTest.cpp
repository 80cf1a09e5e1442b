/*
 * Drives the library panel, form2, through its tree view, context menu and buttons, and checks
 * both the tree it shows and the bytes of the library file. The fixture writes a language file
 * whose texts, as the expectations show, are the key names, so captions and messages compare to
 * keys such as MFileSave. openLibrary() sets a modal script and triggers movrik_lib; the script
 * runs while the panel is open, so every check of the tree happens inside it. Dialog answers are
 * queued on dialogs before the panel opens and are used in order, and dialogs.shown() records each
 * dialog for the checks afterwards.
 */
#include "data/LibraryFile.h"
#include "support/FileSizeLimit.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"
#include "ui/dialog/LibraryTreeModel.h"
#include "ui/dialog/LibraryTreeView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using Script = std::function<void(TForm2&)>;

// What the first top-level node of every loaded library shows: the caption of the library
// command without "&".
const std::string Root = "MMovrikLibrary";

class LibraryPanelTest : public test::StartupFixture {
protected:
    // The settings name cards.KVE, t.LNG and lib.KVL, so startWithLibrary only has to write
    // lib.KVL and start.
    LibraryPanelTest() {
        // Siblings are listed in the locale's order; the test fixes the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        writeInProgram("t.LNG", test::everyKeyLanguageFile());
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n"
                                     "Library=\"lib.KVL\"\r\n");
    }
    // Puts back the C locale, so the fixed US English locale does not reach later tests.
    ~LibraryPanelTest() override { QLocale::setDefault(QLocale::c()); }

    // Starts the program with prog/lib.KVL as its library.
    void startWithLibrary(std::string_view library, std::string_view cardFile = "[Anna]\r\n") {
        writeInProgram("lib.KVL", library);
        startOn(cardFile);
    }

    // Opens the library panel; script stands in for the user while it is open.
    void openLibrary(Script script) {
        // The script is set first, because the trigger opens the panel and the script runs during
        // that call.
        windows.form2->setModalScript(std::move(script));
        windows.form1->findChild<QAction*>(QStringLiteral("movrik_lib"))->trigger();
    }

    LibraryTreeView* view() const {
        return windows.form2->findChild<LibraryTreeView*>(QStringLiteral("LibView"));
    }
    LibraryTreeModel* model() const { return view()->libraryModel(); }
    // The tree as the library file would hold it.
    std::string tree() const { return libraryText(model()->lines()); }
    std::string libraryBytes() const { return test::readBytes(programDir() / "lib.KVL"); }

    // Finds the node with exactly this text anywhere in the tree. The test fails when none
    // matches, and an invalid index is returned; match stops at its first hit, so a repeated text
    // gives the first one found.
    QModelIndex node(const QString& text) const {
        const QModelIndexList found =
            model()->match(model()->index(0, 0), Qt::DisplayRole, text, 1,
                           Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // Text of the view's selected node, which can differ from its current index, as the group
    // tests show.
    QString selectedText() const { return view()->selectedNode().data().toString(); }

    // Expands every node first, since visualRect gives no usable place for a node inside a
    // collapsed group.
    QPoint placeOf(const QModelIndex& index) const {
        view()->expandAll();
        return view()->visualRect(index).center();
    }
    void click(const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(view()->viewport(), button, {}, placeOf(index));
    }
    // The first click selects the node that the double click then acts on.
    void doubleClick(const QModelIndex& index) const {
        const QPoint at = placeOf(index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
    }
    void press(const char* button) const {
        QTest::mouseClick(windows.form2->findChild<QPushButton*>(QLatin1String(button)),
                          Qt::LeftButton);
    }

    // Right-clicks the node (or the empty space below the tree), which opens the context
    // menu there; returns which of its four items are enabled. The menu is closed again, so
    // that the test chooses its items itself.
    std::vector<bool> openMenuAt(const QModelIndex& index = {}) const {
        // Without a node, a point 3 pixels above the viewport's bottom edge is taken as the empty
        // space below the tree, which holds only while the tree is shorter than the viewport.
        QPoint at = index.isValid() ? placeOf(index) : QPoint(5, view()->viewport()->height() - 3);
        // The right click goes first, so any selection change it causes has happened before the
        // context-menu event is sent at the same point.
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &request);
        std::vector<bool> enabled;
        for (const QAction* item : menu()->actions())
            enabled.push_back(item->isEnabled());
        menu()->hide();
        return enabled;
    }
    // Chooses an item of the context menu; a disabled one does nothing.
    void chooseItem(int item) const { menu()->actions().at(item)->trigger(); }
    QMenu* menu() const { return windows.form2->findChild<QMenu*>(QStringLiteral("LibraryMenu")); }

    // Only message boxes; Open, Save, Input and Information dialogs are left out.
    Strings messages() const {
        Strings texts;
        for (const auto& box : dialogs.shown())
            if (box.kind == "Message")
                texts.push_back(box.text);
        return texts;
    }
    // Path in the stored form used by the settings and by the dialog answers.
    std::string stored(const std::filesystem::path& path) const { return paths.fromNative(path); }
};

// The library passed to start() is used instead of lib.KVL. Its first line is replaced by Root,
// and siblings sort without regard to case at each level: alpha, Beta, zeta, then Data\a before
// Data\b.
TEST_F(LibraryPanelTest, ALibraryGivenAsTheArgumentIsShownInOrderAndAppliedUnderTheCommandsName) {
    writeInProgram("cards.KVE", "[Anna]\r\n");
    const auto library = root.write("elsewhere/My.KVL", "whatever the first line says\r\n"
                                                        "\tzeta\r\n"
                                                        "\t\tData\\b\r\n"
                                                        "\t\tData\\a\r\n"
                                                        "\tBeta\r\n"
                                                        "\talpha\r\n");
    windows = start(library);
    bool closed = false;
    openLibrary([&](TForm2& form) {
        EXPECT_EQ(tree(),
                  Root + "\r\n\talpha\r\n\tBeta\r\n\tzeta\r\n\t\tData\\a\r\n\t\tData\\b\r\n");
        // The top-level node is expanded when the panel opens.
        EXPECT_TRUE(view()->isExpanded(model()->firstTopLevel()));
        press("bApply");
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    // Apply writes the sorted tree back to the given file under the Root line and closes the panel
    // without a message.
    EXPECT_EQ(test::readBytes(library),
              Root + "\r\n\talpha\r\n\tBeta\r\n\tzeta\r\n\t\tData\\a\r\n\t\tData\\b\r\n");
    EXPECT_TRUE(messages().empty());
}

// Save asks for a name, writes the tree there with one tab per level and CRLF endings, makes that
// file the library in the settings, and keeps the panel open.
TEST_F(LibraryPanelTest, SavingWritesTheTreeLineByLineWithTabsAndCrLf) {
    startWithLibrary("x\r\n\tFriends\r\n\t\tData\\boris\r\n\t\tData\\anna\r\n\twork\r\n");
    const auto saved = root.path() / "saved.KVL";
    dialogs.answerFile(stored(saved));
    bool stillOpen = false;
    openLibrary([&](TForm2& form) {
        press("bSave");
        stillOpen = form.isVisible();
        form.bCancelClick();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(test::readBytes(saved),
              Root + "\r\n\tFriends\r\n\t\tData\\anna\r\n\t\tData\\boris\r\n\twork\r\n");
    EXPECT_EQ(state.settings.LibraryPath, stored(saved));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Save");
    EXPECT_EQ(dialogs.shown()[0].caption, "MFileSave");
    // Each filter pairs a key text with its pattern, all joined by bars.
    EXPECT_EQ(dialogs.shown()[0].text, "LibFiles|*.KVL|AllFiles|*.*");
}

TEST_F(LibraryPanelTest, ADoubleClickOnACardFileEntryOpensItAndTheDialogStaysOpen) {
    startWithLibrary("r\r\n\tData\\other\r\n\tgroup\r\n\t\tmissing\r\n");
    writeInProgram("Data/Other.kve", "[Boris]\r\n");
    openLibrary([&](TForm2& form) {
        doubleClick(node("Data\\other"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(storeNames(), Strings{"Boris"});
        EXPECT_EQ(state.settings.CardFilePath, "Data\\other.KVE");

        // Neither a group nor an entry without a file opens anything.
        writeInProgram("Data/Other.kve", "[Carl]\r\n");
        doubleClick(node("group"));
        // A double click on a group does not take the selection off the entry, since groups are
        // never selected.
        EXPECT_EQ(selectedText(), "Data\\other");
        doubleClick(node("missing"));
        EXPECT_EQ(selectedText(), "missing");
        EXPECT_EQ(storeNames(), Strings{"Boris"});
        form.bCancelClick();
    });
    EXPECT_TRUE(messages().empty());
}

// Return and Enter both act on the current node: on a card file entry they open it, on a group
// they open or close it.
TEST_F(LibraryPanelTest, EnterOpensTheSelectedCardFileAndOpensAndClosesAGroup) {
    startWithLibrary("r\r\n\tData\\other\r\n\tgroup\r\n\t\tinner\r\n");
    writeInProgram("Data/Other.kve", "[Boris]\r\n");
    openLibrary([&](TForm2& form) {
        view()->setFocus();
        // Collapsing everything and expanding only the top node makes Key_Down from it land on its
        // first child.
        view()->collapseAll();
        view()->expand(model()->firstTopLevel());
        view()->setCurrentIndex(model()->firstTopLevel());
        QTest::keyClick(view(), Qt::Key_Down); // onto Data\other
        EXPECT_EQ(selectedText(), "Data\\other");
        QTest::keyClick(view(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(storeNames(), Strings{"Boris"});
        QTest::keyClick(view(), Qt::Key_Down); // onto the group
        QTest::keyClick(view(), Qt::Key_Return);
        EXPECT_TRUE(view()->isExpanded(node("group")));
        QTest::keyClick(view(), Qt::Key_Enter);
        EXPECT_FALSE(view()->isExpanded(node("group")));
        form.bCancelClick();
    });
    EXPECT_TRUE(messages().empty());
}

// A keyboard request for the menu uses the current index, the group, rather than the selection, z,
// which stays selected.
TEST_F(LibraryPanelTest, TheMenuKeyOpensTheContextMenuOnTheCurrentNode) {
    startWithLibrary("r\r\n\tgroup\r\n\t\tentry\r\n\tz\r\n");
    openLibrary([&](TForm2& form) {
        view()->expandAll();
        click(node("z"));
        view()->setCurrentIndex(node("group"));
        // The view places a request of the keyboard on its current node.
        const QPoint at = view()->visualRect(view()->currentIndex()).center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at,
                                  view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &request);
        std::vector<bool> enabled;
        for (const QAction* item : menu()->actions())
            enabled.push_back(item->isEnabled());
        menu()->hide();
        EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false})) << "the group's menu";
        EXPECT_EQ(selectedText(), "z");
        form.bCancelClick();
    });
}

// Groups, and the root while it has children, are never selected: clicks and arrow keys that land
// on them leave the last card file entry selected, while a node without children can be selected.
TEST_F(LibraryPanelTest, TheSelectionNeverMovesOntoAGroup) {
    startWithLibrary("r\r\n\ta\r\n\tgroup\r\n\t\tb\r\n\tz\r\n");
    openLibrary([&](TForm2& form) {
        click(node("a"));
        EXPECT_EQ(selectedText(), "a");
        click(node("group"));
        EXPECT_EQ(selectedText(), "a");
        click(node("group"), Qt::RightButton);
        EXPECT_EQ(selectedText(), "a");
        click(node(QString::fromStdString(Root)));
        EXPECT_EQ(selectedText(), "a") << "the root has children";
        QTest::keyClick(view(), Qt::Key_Down); // onto a
        QTest::keyClick(view(), Qt::Key_Down); // onto the group
        EXPECT_EQ(selectedText(), "a");
        QTest::keyClick(view(), Qt::Key_Down); // onto b
        EXPECT_EQ(selectedText(), "b");
        click(node("z"), Qt::RightButton);
        EXPECT_EQ(selectedText(), "z");
        form.bCancelClick();
    });
}

// Which items are enabled depends on the node under the right click, not on the selected node; sub
// is queued for the one add-group command chosen.
TEST_F(LibraryPanelTest, TheContextMenuOffersWhatFitsTheNodeItIsOpenedOn) {
    startWithLibrary("r\r\n\tgroup\r\n\t\tentry\r\nsecond\r\n");
    dialogs.answerInput("sub");
    openLibrary([&](TForm2& form) {
        // Add a group, add a card file, delete a group, delete a card file entry.
        EXPECT_EQ(openMenuAt(), (std::vector<bool>{false, true, false, false}))
            << "the empty space below the tree";
        EXPECT_EQ(openMenuAt(node("entry")), (std::vector<bool>{false, true, false, true}))
            << "a card file entry never becomes a group";
        EXPECT_EQ(openMenuAt(node("group")), (std::vector<bool>{true, true, true, false}))
            << "a right click on a group works on the group, though the entry stays selected";
        EXPECT_EQ(selectedText(), "entry");
        // Item 0 on the group adds sub as its last child, after entry.
        chooseItem(0);
        EXPECT_EQ(tree(), Root + "\r\n\tgroup\r\n\t\tentry\r\n\t\tsub\r\nsecond\r\n");
        // The root and the top-level nodes may receive new groups and card files but offer no
        // delete.
        EXPECT_EQ(openMenuAt(node(QString::fromStdString(Root))),
                  (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(openMenuAt(node("second")), (std::vector<bool>{true, true, false, false}))
            << "no command removes a top-level node";
        form.bCancelClick();
    });
}

// Answers queued in order: cancel, a group name led by a blank and a tab, a card file inside the
// program folder, one outside it, cancel.
TEST_F(LibraryPanelTest, TheContextCommandsAddAndRemoveNodes) {
    startWithLibrary("r\r\n\tgroup\r\n\t\tentry\r\n\t\told\r\n\t\t\tinside\r\n");
    writeInProgram("Data/anna.KVE", "");
    const auto outside = root.write("elsewhere/b.kve", "");
    dialogs.answerInput(std::nullopt);
    dialogs.answerInput(" \tNew group");
    dialogs.answerFile(stored(programDir() / "Data" / "anna.KVE"));
    dialogs.answerFile(stored(outside));
    dialogs.answerFile(std::nullopt);
    openLibrary([&](TForm2& form) {
        openMenuAt(node("group"));
        chooseItem(0); // cancelled
        openMenuAt(node("group"));
        // The name is trimmed to New group and added as the last child of group.
        chooseItem(0);
        // A card file added on an entry goes beside it: the entry stays one.
        openMenuAt(node("entry"));
        // Data\anna is added under group, beside entry: program-relative, without its extension.
        chooseItem(1);
        openMenuAt(node("inside"));
        // Added on inside, the outside file goes beside it under old, named by its full stored
        // path without the extension.
        chooseItem(1);
        openMenuAt(node("inside"));
        chooseItem(1); // cancelled
        // The stored path of the outside file without its last four characters, the .kve
        // extension.
        const std::string outsideEntry = stored(outside).substr(0, stored(outside).size() - 4);
        EXPECT_EQ(tree(), Root +
                              "\r\n\tgroup\r\n\t\tentry\r\n\t\told\r\n\t\t\tinside\r\n"
                              "\t\t\t" +
                              outsideEntry + "\r\n\t\tNew group\r\n\t\tData\\anna\r\n");
        openMenuAt(node("old"));
        // Deleting the group old removes its whole subtree, inside and the outside entry included.
        chooseItem(2);
        openMenuAt(node("Data\\anna"));
        chooseItem(3);
        EXPECT_EQ(tree(), Root + "\r\n\tgroup\r\n\t\tentry\r\n\t\tNew group\r\n");
        form.bCancelClick();
    });
    // Two input dialogs and then three file dialogs; index 1 is the second input, index 2 the
    // first file dialog.
    ASSERT_EQ(dialogs.shown().size(), 5u);
    EXPECT_EQ(dialogs.shown()[1].kind, "Input");
    EXPECT_EQ(dialogs.shown()[1].caption, "LibAddSubItem");
    EXPECT_EQ(dialogs.shown()[1].text, "LibAddSubItem|");
    EXPECT_EQ(dialogs.shown()[2].kind, "Open");
    EXPECT_EQ(dialogs.shown()[2].caption, "LibAddKVE");
    EXPECT_EQ(dialogs.shown()[2].text, "KVEFiles|*.KVE|AllFiles|*.*");
    EXPECT_EQ(libraryBytes(), "r\r\n\tgroup\r\n\t\tentry\r\n\t\told\r\n\t\t\tinside\r\n")
        << "edits reach the file only through Apply or Save";
}

// With no node under the click, an added card file becomes a top-level node beside the root.
TEST_F(LibraryPanelTest, WithoutASelectionACardFileBecomesATopLevelNode) {
    startWithLibrary("r\r\n");
    writeInProgram("top.KVE", "");
    dialogs.answerFile(stored(programDir() / "top.KVE"));
    openLibrary([&](TForm2& form) {
        openMenuAt();
        chooseItem(1);
        EXPECT_EQ(tree(), Root + "\r\ntop\r\n");
        // No command removes a top-level node.
        click(node("top"));
        EXPECT_EQ(openMenuAt(node("top")), (std::vector<bool>{true, true, false, false}));
        // Item 3 is disabled on a top-level node, so triggering it leaves the tree as it was.
        chooseItem(3);
        EXPECT_EQ(tree(), Root + "\r\ntop\r\n");
        form.bCancelClick();
    });
}

// All four items carry one text, so each must run the command of its position; item 3 deletes b
// without any dialog.
TEST_F(LibraryPanelTest, EachContextItemRunsItsOwnCommandWhateverItsText) {
    writeInProgram("t.LNG", test::everyKeyLanguageFile({}, {{"LibAddSubItem", "Same"},
                                                            {"LibAddKVE", "Same"},
                                                            {"LibDelSubItem", "Same"},
                                                            {"LibDelKVE", "Same"}}));
    startWithLibrary("r\r\n\ta\r\n\tb\r\n");
    openLibrary([&](TForm2& form) {
        openMenuAt(node("b"));
        chooseItem(3);
        EXPECT_EQ(tree(), Root + "\r\n\ta\r\n");
        form.bCancelClick();
    });
    EXPECT_TRUE(dialogs.shown().empty());
}

// Test removes every entry whose card file is missing, then every group left empty, under the
// root's subtree; second and gone5 stay. groupWithFile loses gone4 and becomes an entry whose
// file, groupwithfile.kve, exists.
TEST_F(LibraryPanelTest, TestRemovesEntriesWithoutFilesAndGroupsLeftEmpty) {
    startWithLibrary("r\r\n"
                     "\tkeep\r\n"
                     "\tgone\r\n"
                     "\tgroup\r\n\t\tgone2\r\n\t\tsub\r\n\t\t\tgone3\r\n"
                     "\tgroupWithFile\r\n\t\tgone4\r\n"
                     "\tfull\r\n\t\tData\\anna\r\n"
                     "second\r\n\tgone5\r\n");
    writeInProgram("keep.KVE", "");
    writeInProgram("groupwithfile.kve", "");
    writeInProgram("Data/Anna.KVE", "");
    openLibrary([&](TForm2& form) {
        press("bTest");
        EXPECT_EQ(tree(), Root + "\r\n\tfull\r\n\t\tData\\anna\r\n\tgroupWithFile\r\n\tkeep\r\n"
                                 "second\r\n\tgone5\r\n");
        form.bCancelClick();
    });
    ASSERT_FALSE(dialogs.shown().empty());
    // The count of 6 includes group and sub, which were left empty, and the list is in pre-order,
    // each group before its children.
    EXPECT_EQ(
        dialogs.shown().back(),
        (test::ScriptedDialogs::Shown{"Information", "Information",
                                      "Entries removed because their card file is missing: 6.\r\n"
                                      "gone\r\ngroup\r\ngone2\r\nsub\r\ngone3\r\ngone4"}))
        << "how many and which, in the order of the tree";
    EXPECT_EQ(libraryBytes().substr(0, 3), "r\r\n") << "nothing written";

    // Test on an empty tree has nothing to do.
    writeInProgram("lib.KVL", "");
    openLibrary([&](TForm2& form) {
        press("bTest");
        EXPECT_EQ(tree(), "");
        form.bCancelClick();
    });
    EXPECT_TRUE(messages().empty());
    // Information box shown when nothing was removed; messages() stays empty because its kind is
    // not Message.
    EXPECT_EQ(dialogs.shown().back().text,
              "Every card file of the library is there; no entry was removed.");
}

// Load replaces the tree only from a readable file; a cancelled or missing file keeps the tree and
// the library path. From a damaged file the lines before the bad one are kept but the path is not,
// so Apply then asks where to write.
TEST_F(LibraryPanelTest, LoadReplacesTheLibraryUnlessTheFileFails) {
    startWithLibrary("r\r\n\tfirst\r\n");
    const auto other = root.write("Other.KVL", "x\r\n\tb\r\n\ta\r\n");
    const auto damaged = root.write("Damaged.KVL", "x\r\n\tkept\r\n\t\t\tdeep line\r\n\tlost\r\n");
    dialogs.answerFile(std::nullopt);
    dialogs.answerFile(stored(root.path() / "Missing.KVL"));
    dialogs.answerFile(stored(other));
    dialogs.answerFile(stored(damaged));
    dialogs.answerFile(std::nullopt); // Apply asks where to write the damaged library
    openLibrary([&](TForm2& form) {
        press("bLoad");
        EXPECT_EQ(tree(), Root + "\r\n\tfirst\r\n") << "cancelled";
        press("bLoad");
        EXPECT_EQ(tree(), Root + "\r\n\tfirst\r\n") << "missing";
        EXPECT_EQ(state.settings.LibraryPath, "lib.KVL");
        press("bLoad");
        EXPECT_EQ(tree(), Root + "\r\n\ta\r\n\tb\r\n");
        EXPECT_EQ(state.settings.LibraryPath, stored(other));
        press("bLoad");
        EXPECT_EQ(tree(), "x\r\n\tkept\r\n") << "the lines above the damaged one stay";
        EXPECT_EQ(state.settings.LibraryPath, stored(other));
        press("bApply");
        EXPECT_TRUE(form.isVisible());
        form.bCancelClick();
    });
    EXPECT_EQ(test::readBytes(other), "x\r\n\tb\r\n\ta\r\n");
    const Strings shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    // Each message starts with the failing file's stored path and CRLF; the damaged one quotes the
    // bad line and names its line, 3.
    EXPECT_EQ(shown[0].rfind(stored(root.path() / "Missing.KVL") + "\r\n", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].rfind(stored(damaged) + "\r\n", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find("\"deep line\""), std::string::npos) << shown[1];
    EXPECT_NE(shown[1].find(" 3 "), std::string::npos) << shown[1];
    EXPECT_EQ(dialogs.shown()[0].caption, "MFileOpen");
    EXPECT_EQ(dialogs.shown()[0].text, "LibFiles|*.KVL|AllFiles|*.*");
    EXPECT_EQ(dialogs.shown().back().kind, "Save");
}

// Apply writes the sorted tree and closes; when the write fails, the old file is kept whole and
// the panel stays open with a message naming the file.
TEST_F(LibraryPanelTest, ApplyWritesTheLibraryAndClosesOrReportsTheFile) {
    startWithLibrary("r\r\n\tb\r\n\ta\r\n");
    bool closed = false;
    openLibrary([&](TForm2& form) {
        press("bApply");
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(libraryBytes(), Root + "\r\n\ta\r\n\tb\r\n");

    // A disk too full for the new copy: the old file stays and the dialog stays open.
    writeInProgram("lib.KVL", "r\r\n\tb\r\n\ta\r\n\tc\r\n");
    openLibrary([&](TForm2& form) {
        // The 8-byte size limit holds only in this scope, for the one Apply.
        const test::FileSizeLimit fullDisk(8);
        press("bApply");
        closed = !form.isVisible();
        form.bCancelClick();
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(libraryBytes(), "r\r\n\tb\r\n\ta\r\n\tc\r\n");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind(stored(programDir() / "lib.KVL") + "\r\n", 0), 0u);
}

// Without a Library line the panel opens on an empty tree with no error, and Apply asks for a name
// with a Save dialog; the first answer serves the add command.
TEST_F(LibraryPanelTest, WithoutALibraryFileApplyAsksForItsName) {
    writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
    startOn("[Anna]\r\n");
    writeInProgram("a.KVE", "");
    const auto named = programDir() / "new.KVL";
    dialogs.answerFile(stored(programDir() / "a.KVE"));
    dialogs.answerFile(stored(named));
    bool closed = false;
    openLibrary([&](TForm2& form) {
        EXPECT_EQ(tree(), "") << "no library yet: an empty tree and no error";
        openMenuAt();
        chooseItem(1);
        press("bApply");
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    // With no first line to replace, the written file holds only the top-level node a.
    EXPECT_EQ(test::readBytes(named), "a\r\n");
    EXPECT_EQ(state.settings.LibraryPath, stored(named));
    EXPECT_EQ(dialogs.shown().back().kind, "Save");
}

// Opening, Test and Cancel must leave each file byte for byte as it was, and only the cases marked
// reported show a message. Afterwards a missing file, a folder and a named pipe are each reported
// on opening and left as they were.
TEST_F(LibraryPanelTest, BadLibraryFilesAreReportedAndStayAsTheyWere) {
    startWithLibrary("r\r\n");
    // Root r, then 99999 children at the first level.
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += (i == 0 ? std::string("r") : "\tn" + std::to_string(i)) + "\r\n";
    // Each line one tab deeper than the last, from 0 up to 1999 tabs.
    std::string deep;
    for (int depth = 0; depth < 2000; ++depth)
        deep += std::string(static_cast<std::size_t>(depth), '\t') + "n\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        // Whether opening the file must show exactly one message.
        bool reported;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"binary junk", "\x01\xff\x7f\x80\x1b[\t\t\t\x02\r\n\x90", false},
        {"a node of 10 MB", "r\r\n\t" + std::string(10 * 1024 * 1024, 'x'), false},
        {"100 000 lines", many, false},
        {"2000 levels deep", deep, false},
        {"a line 3 levels deeper", "r\r\n\ta\r\n\t\t\t\tb\r\n", true},
        {"lines of only tabs", "\t\t\t\r\n\t\t\t\r\n", true},
        {"NUL bytes", std::string("r\r\n\ta\0\t\t\t\tb\r\n", 12), false},
        {"CR only", "r\r\ta\r\t\tb\r", false},
        {"LF only", "r\n\ta\n\t\tb\n", false},
        {"paths that leave the folder", "r\r\n\t..\\..\\x\r\n\t/etc/passwd\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = writeInProgram("lib.KVL", c.bytes);
        const std::size_t before = messages().size();
        openLibrary([&](TForm2& form) {
            // If either path text was loaded as a node, it is double-clicked too; the message
            // count below still allows no extra message.
            for (const QString text : {QStringLiteral("..\\..\\x"), QStringLiteral("/etc/passwd")})
                if (!model()
                         ->match(model()->index(0, 0), Qt::DisplayRole, text, 1,
                                 Qt::MatchExactly | Qt::MatchRecursive)
                         .isEmpty())
                    doubleClick(node(text));
            // Drawn as the user sees it, every node shown.
            view()->expandAll();
            // grab() paints the panel once with every node expanded.
            form.grab();
            press("bTest");
            form.bCancelClick();
        });
        EXPECT_EQ(test::readBytes(file), c.bytes);
        EXPECT_EQ(messages().size(), before + (c.reported ? 1 : 0));
        if (c.reported)
            EXPECT_EQ(messages().back().rfind(stored(file) + "\r\n", 0), 0u);
    }

    std::filesystem::remove(programDir() / "lib.KVL");
    std::filesystem::create_directory(programDir() / "folder.KVL");
    // A named pipe with a library's name; opening it must report it like the folder.
    ASSERT_EQ(::mkfifo((programDir() / "pipe.KVL").c_str(), 0600), 0);
    for (const char* name : {"lib.KVL", "folder.KVL", "pipe.KVL"}) {
        SCOPED_TRACE(name);
        // The path is set in state directly, so each opening tries the next name.
        state.settings.LibraryPath = name;
        const std::size_t before = messages().size();
        openLibrary([&](TForm2& form) { form.bCancelClick(); });
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().rfind(stored(programDir() / name) + "\r\n", 0), 0u);
    }
    // A failed opening creates no file.
    EXPECT_FALSE(std::filesystem::exists(programDir() / "lib.KVL"));
    EXPECT_TRUE(std::filesystem::is_directory(programDir() / "folder.KVL"));
}

// The length 18 is passed because the literal holds a zero byte that would otherwise end it: 3, 6,
// 4 and 5 bytes for its four lines.
TEST_F(LibraryPanelTest, ALibraryWithAByteZeroIsAppliedWithEveryLine) {
    const std::string library("r\r\n\ta\0x\r\n\tb\r\n\t\tc\r\n", 18);
    startWithLibrary(library);
    openLibrary([&](TForm2&) { press("bApply"); });
    // substr(1) drops only the old root text r, so the zero byte and every later line must come
    // back unchanged.
    EXPECT_EQ(libraryBytes(), Root + library.substr(1));
    EXPECT_TRUE(messages().empty());
}

// Text after the end mark would be lost on a rewrite, so Apply asks for a new name instead;
// cancelling keeps the file as it was, with one message that names byte 26.
TEST_F(LibraryPanelTest, ALibraryWithTextAfterAnEndMarkIsNotWrittenOverUnasked) {
    const std::string library = "r\r\n\ta\r\n\x1a\tb\r\n";
    startWithLibrary(library);
    dialogs.answerFile(std::nullopt); // Apply asks for a name: cancelled
    openLibrary([&](TForm2& form) {
        EXPECT_EQ(tree(), "r\r\n\ta\r\n");
        press("bApply");
        form.bCancelClick();
    });
    EXPECT_EQ(libraryBytes(), library);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind(stored(programDir() / "lib.KVL") + "\r\n", 0), 0u);
    EXPECT_NE(messages()[0].find("byte 26"), std::string::npos);
    EXPECT_EQ(dialogs.shown().back().kind, "Save");

    // An end mark that only ends the file loses nothing.
    writeInProgram("lib.KVL", "r\r\n\ta\r\n\x1a");
    openLibrary([&](TForm2&) { press("bApply"); });
    EXPECT_EQ(libraryBytes(), Root + "\r\n\ta\r\n");
    EXPECT_EQ(messages().size(), 1u);
}

// 1999 nested levels under r come back unchanged apart from the root line.
TEST_F(LibraryPanelTest, ADeepLibraryIsWrittenBackWhole) {
    std::string deep = "r\r\n";
    for (int depth = 1; depth < 2000; ++depth)
        deep += std::string(static_cast<std::size_t>(depth), '\t') + "n\r\n";
    startWithLibrary(deep);
    openLibrary([&](TForm2&) { press("bApply"); });
    EXPECT_EQ(libraryBytes(), Root + deep.substr(1));
}

// A drop makes the dragged node, with its subtree, the last child of the target, and a target that
// was an entry becomes a group. Drops onto the node itself or its own subtree, and drops of a
// top-level node or the root, are refused.
TEST_F(LibraryPanelTest, DraggingANodeOntoAnotherMakesItTheLastChild) {
    startWithLibrary("r\r\n\tFriends\r\n\t\tanna\r\n\t\tboris\r\n\twork\r\n\t\tsub\r\nsecond\r\n");
    openLibrary([&](TForm2& form) {
        LibraryTreeModel& tree = *model();
        auto drop = [&](const QString& dragged, const QString& target) {
            const std::unique_ptr<QMimeData> data(tree.mimeData({node(dragged)}));
            const bool allowed =
                tree.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, node(target));
            // dropMimeData must do exactly what canDropMimeData allowed.
            EXPECT_EQ(tree.dropMimeData(data.get(), Qt::MoveAction, -1, -1, node(target)), allowed);
            return allowed;
        };
        EXPECT_TRUE(drop("Friends", "sub")) << "a card file entry becomes a group";
        EXPECT_TRUE(view()->isExpanded(node("sub"))) << "the dropped node stays in sight";
        EXPECT_TRUE(drop("anna", "second"));
        // Friends went under sub and keeps only boris, since anna was moved on to second.
        EXPECT_EQ(this->tree(), Root + "\r\n\twork\r\n\t\tsub\r\n\t\t\tFriends\r\n\t\t\t\tboris\r\n"
                                       "second\r\n\tanna\r\n");
        EXPECT_FALSE(drop("work", "work")) << "onto itself";
        EXPECT_FALSE(drop("work", "boris")) << "into its own subtree";
        EXPECT_FALSE(drop("second", "boris")) << "a top-level node";
        EXPECT_FALSE(drop(QString::fromStdString(Root), "anna")) << "the root";

        // Data of the right type that mimeData did not make is refused by both calls.
        QMimeData foreign;
        foreign.setData(QStringLiteral("application/x-movrik-library-node"), "forged");
        EXPECT_FALSE(tree.canDropMimeData(&foreign, Qt::MoveAction, -1, -1, node("anna")));
        EXPECT_FALSE(tree.dropMimeData(&foreign, Qt::MoveAction, -1, -1, node("anna")));
        press("bApply");
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(libraryBytes(), Root + "\r\n\twork\r\n\t\tsub\r\n\t\t\tFriends\r\n\t\t\t\tboris\r\n"
                                     "second\r\n\tanna\r\n");
}

// imageIndex gives the open-group image only when asked for an expanded group; a group whose only
// child is deleted becomes an entry again and can then be selected.
TEST_F(LibraryPanelTest, EachNodeShowsTheImageOfItsKind) {
    startWithLibrary("r\r\n\tgroup\r\n\t\tentry\r\n\temptied\r\n\t\tlast\r\n");
    openLibrary([&](TForm2& form) {
        const LibraryTreeModel& tree = *model();
        const QModelIndex top = tree.firstTopLevel();
        EXPECT_EQ(tree.imageIndex(top, false), LibraryTreeModel::GroupImage);
        EXPECT_EQ(tree.imageIndex(top, true), LibraryTreeModel::OpenGroupImage);
        EXPECT_EQ(tree.imageIndex(node("group"), false), LibraryTreeModel::GroupImage);
        EXPECT_EQ(tree.imageIndex(node("entry"), false), LibraryTreeModel::EntryImage);
        // A group whose last entry is deleted is a card file entry again.
        openMenuAt(node("last"));
        chooseItem(3);
        EXPECT_EQ(tree.imageIndex(node("emptied"), false), LibraryTreeModel::EntryImage);
        click(node("emptied"));
        EXPECT_EQ(selectedText(), "emptied");
        form.bCancelClick();
    });
}

} // namespace
} // namespace movrik
