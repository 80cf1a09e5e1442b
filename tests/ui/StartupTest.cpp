/*
 * Drives the program's start and close through the startup fixture, then checks which card file
 * opens, what the settings file holds afterwards and which dialogs were recorded. Each test writes
 * a settings file and card files into a temporary program folder and calls start, with or without
 * a command-line path. It then inspects the program state, form1's name box and title, form2's
 * person list and the recorded dialogs. Settings and card files use CRLF line ends and quoted
 * values, and several checks compare the settings file byte for byte.
 */
#include "platform/qt/QtDialogs.h"
#include "platform/qt/StoredPaths.h"
#include "support/FileSizeLimit.h"
#include "support/StartupFixture.h"

#include <cerrno>
#include <cstring>

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>

namespace movrik {
namespace {

using test::readBytes;

class StartupTest : public test::StartupFixture {};

// Two sections, the first named by single-byte code page bytes and holding a Phone key, the second
// plain ASCII; the tests use it wherever a two-person card file is needed.
const std::string TwoPersons = "[\xc0\xed\xed\xe0]\r\nPhone=\"1\"\r\n[John]\r\n";

TEST_F(StartupTest, LoadsTheSettingsCardFileAndShowsItsNames) {
    writeInProgram("movrik.INI", "Movrik=\"Friends.KVE\"\r\n");
    writeInProgram("Friends.KVE", TwoPersons);
    const Windows windows = start();

    EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{QStringLiteral("Анна"), "John"}));
    // The store counts persons from 1 while the combo box counts from 0, so both name the first
    // person; with no persons the store reports 0, as in the empty-default test.
    EXPECT_EQ(state.store.CurrentPerson(), 1);
    EXPECT_EQ(windows.form1->findChild<QComboBox*>("Name")->currentIndex(), 0);
    // The title leaves out the extension of the stored path: Friends.KVE is shown as Friends, and
    // Data\x.KVE as Data\x further down.
    EXPECT_EQ(windows.form1->windowTitle(), QStringLiteral("Моврик v1.4 - Friends"));
    EXPECT_EQ(state.transfer.TransferFilePath(), "Friends.KVE");
    // The dialog's person list shows the listed names, none selected.
    auto* list = windows.form2->findChild<QListView*>("PersonList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StartupTest, ACardFileOutsideTheProgramFolderIsKeptInTheSettingsAtClosing) {
    const auto card = root.write("elsewhere/cards.KVE", TwoPersons);
    const Windows windows = start(card);
    EXPECT_EQ(nameBoxItems(*windows.form1).size(), 2);
    EXPECT_TRUE(windows.form1->close());
    // A card path outside the program folder is kept whole, and each other setting is still
    // written in this order, as an empty quoted value.
    EXPECT_EQ(readBytes(location.SettingsPath), "Movrik=\"" + card.string() +
                                                    "\"\r\n"
                                                    "Language=\"\"\r\n"
                                                    "Library=\"\"\r\n"
                                                    "Dialmode=\"\"\r\n"
                                                    "ModemPort=\"\"\r\n");
}

TEST_F(StartupTest, ACardFileWhoseNameIsNotUtf8IsStoredAsItsBytesAndOpensAtTheNextStart) {
    // "Анна.KVE" in Windows-1251, named so by another system: no UTF-8 file name.
    const std::string name = "\xc0\xed\xed\xe0.KVE";
    // Runs once outside the program folder, where the absolute path is stored, and once inside it,
    // where the bare name is stored; either way the name's own bytes must end a settings line.
    for (const std::filesystem::path folder : {root.path() / "elsewhere", programDir()}) {
        SCOPED_TRACE(folder.string());
        const auto card =
            root.write(std::filesystem::relative(folder / name, root.path()).string(), TwoPersons);
        {
            const Windows windows = start(card);
            EXPECT_EQ(nameBoxItems(*windows.form1).size(), 2);
            EXPECT_TRUE(windows.form1->close());
        }
        const std::string settings = readBytes(location.SettingsPath);
        EXPECT_NE(settings.find(name + "\"\r\n"), std::string::npos) << "its own bytes";

        std::filesystem::remove(card);
        // A one-person file under the same bytes replaces the card, so the second start shows
        // Boris only if it opens the file the settings name.
        root.write(std::filesystem::relative(card, root.path()).string(), "[Boris]\r\n");
        const Windows windows = start();
        EXPECT_EQ(storeNames(), std::vector<std::string>{"Boris"}) << "the same file again";
        EXPECT_TRUE(windows.form1->windowTitle().endsWith(QStringLiteral("Анна")))
            << windows.form1->windowTitle().toStdString();
        std::size_t files = 0;
        // Exactly one .KVE file in the folder shows that the second start opened the existing card
        // instead of writing another beside it.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.path().extension() == ".KVE" ? 1 : 0;
        EXPECT_EQ(files, 1u) << "no new card file";
        std::filesystem::remove(card);
    }
}

TEST_F(StartupTest, APathOfMegabytesInTheSettingsIsShownShortened) {
    // Five bytes of Data\, 10 × 1024 × 1024 = 10,485,760 x's and four bytes of .KVE make a path of
    // 10,485,769 bytes.
    const std::string path = "Data\\" + std::string(10 * 1024 * 1024, 'x') + ".KVE";
    writeInProgram("movrik.INI", "Movrik=\"" + path + "\"\r\n");
    const Windows windows = start();
    EXPECT_LT(windows.form1->windowTitle().size(), 300);
    // Each recorded dialog is rebuilt as a real Qt message box, so the limit applies to the text
    // its label would show.
    QtDialogs qtDialogs(codePages);
    for (const auto& shown : dialogs.shown()) {
        const auto box =
            qtDialogs.messageBox(QMessageBox::Warning, shown.caption, shown.text, QMessageBox::Ok);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_LT(label->text().size(), 2000);
    }
}

TEST_F(StartupTest, ACommandLineCardFileWinsAndBelowTheProgramFolderBecomesRelative) {
    writeInProgram("movrik.INI", "Movrik=\"Friends.KVE\"\r\nLanguage=\"English.LNG\"\r\n");
    writeInProgram("Friends.KVE", "[Other]\r\n");
    // writeInProgram returns the full path; passed to start, it is stored relative to the program
    // folder, with a backslash.
    const auto card = writeInProgram("Data/x.KVE", TwoPersons);
    const Windows windows = start(card);
    EXPECT_EQ(nameBoxItems(*windows.form1).size(), 2);
    EXPECT_EQ(state.settings.CardFilePath, "Data\\x.KVE");
    EXPECT_EQ(windows.form1->windowTitle(), QStringLiteral("Моврик v1.4 - Data\\x"));
    // The command-line file replaces only the card setting; the language read from the settings
    // file stays.
    EXPECT_EQ(state.settings.LanguagePath, "English.LNG");
}

TEST_F(StartupTest, WithoutAnyCardFileAnEmptyDefaultIsCreated) {
    const Windows windows = start(root.path() / "no-such-file.KVE");
    // The command-line path does not exist, so no startup file is taken, and the default
    // movrik.KVE is created in the program folder with no persons.
    EXPECT_TRUE(state.StartupFile.empty());
    EXPECT_EQ(state.settings.CardFilePath, "movrik.KVE");
    EXPECT_TRUE(std::filesystem::exists(programDir() / "movrik.KVE"));
    EXPECT_EQ(state.store.PersonCount(), 0);
    EXPECT_EQ(state.store.CurrentPerson(), 0);
    EXPECT_EQ(windows.form1->windowTitle(), QStringLiteral("Моврик v1.4 - movrik"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StartupTest, ALibraryOnTheCommandLineIsNeverTakenForACardFile) {
    writeInProgram("movrik.INI", "Movrik=\"Friends.KVE\"\r\n");
    writeInProgram("Friends.KVE", TwoPersons);
    const auto library = root.write("libs/Home.KVL", "library text");
    const Windows windows = start(library);
    // A .KVL argument becomes the library setting in its stored form, while the card file still
    // comes from the settings.
    EXPECT_EQ(state.settings.LibraryPath, paths.fromNative(library));
    EXPECT_EQ(state.settings.CardFilePath, "Friends.KVE");
    EXPECT_EQ(nameBoxItems(*windows.form1).size(), 2);
    windows.form1->close();
    EXPECT_EQ(readBytes(library), "library text");
}

TEST_F(StartupTest, ACardFileThatCannotBeCreatedOrReadIsReportedOnceAndStartUpGoesOn) {
    const struct {
        const char* label;
        std::string setting;
        bool makeFolder;
        const char* reason;
    } cases[] = {
        {"in a missing folder", "Missing\\x.KVE", false, std::strerror(ENOENT)},
        {"a folder, not a file", "Folder.KVE", true, std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh dialog recorder and state for each case, so each case's dialog count starts at
        // zero.
        test::ScriptedDialogs freshDialogs;
        ProgramState freshState(location, paths, freshDialogs, desktop, serialPorts);
        writeInProgram("movrik.INI", "Movrik=\"" + c.setting + "\"\r\n");
        if (c.makeFolder)
            std::filesystem::create_directories(programDir() / c.setting);
        const Windows windows = startWindows(freshState, paths, codePages);
        EXPECT_EQ(freshState.store.PersonCount(), 0);
        ASSERT_EQ(freshDialogs.shown().size(), 1u);
        EXPECT_EQ(freshDialogs.shown()[0].kind, "Message");
        const std::string& text = freshDialogs.shown()[0].text;
        // The message is the setting resolved and turned back into stored form, then a CRLF and
        // the system's reason text.
        EXPECT_EQ(text, paths.fromNative(paths.resolve(c.setting)) + "\r\n" + c.reason);
    }
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsReportedAndEverySettingIsEmpty) {
    std::filesystem::create_directories(location.SettingsPath);
    const Windows windows = start();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("movrik.INI\r\n"), std::string::npos);
    EXPECT_EQ(state.settings.CardFilePath, "movrik.KVE");
    EXPECT_EQ(state.settings.LanguagePath, "");
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowStillCloses) {
    writeInProgram("movrik.INI", "Movrik=\"Friends.KVE\"\r\n");
    writeInProgram("Friends.KVE", TwoPersons);
    const Windows windows = start();
    // A 200-byte library value makes the settings text longer than the 40 bytes allowed below.
    state.settings.LibraryPath = std::string(200, 'L');
    {
        test::FileSizeLimit diskFull(40);
        EXPECT_TRUE(windows.form1->close());
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find("movrik.INI\r\n"), std::string::npos);
    // The file still holds the bytes written before start: the failed write leaves no shortened
    // file.
    EXPECT_EQ(readBytes(location.SettingsPath), "Movrik=\"Friends.KVE\"\r\n");
}

TEST_F(StartupTest, OnlyAnExistingFileOnTheCommandLineCounts) {
    const auto card = root.write("cards.KVE", "");
    // An existing file comes back in stored form; a missing path, a folder and a null argument
    // give an empty string.
    EXPECT_EQ(startupFileFromArgument(card.c_str(), paths), paths.fromNative(card));
    EXPECT_EQ(startupFileFromArgument((root.path() / "none.KVE").c_str(), paths), "");
    EXPECT_EQ(startupFileFromArgument(root.path().c_str(), paths), "") << "a folder";
    EXPECT_EQ(startupFileFromArgument(nullptr, paths), "");

    // A relative argument is resolved against the current folder, and a failed EXPECT_EQ does not
    // end the test before the previous folder is restored.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    EXPECT_EQ(startupFileFromArgument("./cards.KVE", paths), paths.fromNative(card));
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace movrik
