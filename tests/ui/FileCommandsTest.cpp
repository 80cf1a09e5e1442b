/*
 * Tests for the file menu commands (new, open, import, save, save as, exit), the library tree's
 * open path and the toolbar buttons of the main card window. Each test starts the window on given
 * card-file bytes, queues dialog answers in advance, and lets the fixture record every dialog
 * shown with its kind, caption and text. After triggering an action, the tests check the store's
 * person names, the current person, the settings' card path, the modified mark, the window title
 * and status, and the bytes on disk. Queued answers are used in the order the prompts appear, so
 * the queue order must match the prompt order.
 */
#include "ui/main/FileCommands.h"
#include "i18n/LangKeyTable.h"
#include "platform/TextFile.h"
#include "support/CardWindowFixture.h"
#include "support/FileSizeLimit.h"
#include "support/LanguageFileText.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the card-window fixture; the name only groups these tests and serves as the base
// of the parameterised closing tests.
class FileCommandsTest : public test::CardWindowFixture {};

// Filter text expected for card-file dialogs: description and pattern pairs joined by '|', with
// the card pattern first and the all-files pair last.
constexpr const char* CardFilter = "KVEFiles|*.KVE|AllFiles|*.*";

// Opening a file discards the unsaved edits only in memory. The card file on disk keeps its bytes,
// and the mark is left as it was.
TEST_F(FileCommandsTest, OpenReplacesTheStoreAndShowsTheFirstPersonWithoutCarryingTheCardOver) {
    startWith("[A1]\r\n[A2]\r\n[A3]\r\n[A4]\r\n[A5]\r\nPhone=\"old\"\r\n");
    const std::string before = cardBytes();
    // Person B5 has its own address and phone, so the test can check that fields are read from the
    // new file and not kept from the edited person 4.
    const auto other = writeInProgram("other.KVE", "[B1]\r\n[B2]\r\n[B3]\r\n[B4]\r\n"
                                                   "[B5]\r\nAddress=\"own\"\r\nPhone=\"b5\"\r\n");
    choosePerson(4);
    typeAddress("typed");
    ASSERT_TRUE(state.CardModified);

    dialogs.answer(Answer::No); // the changes to the open file are dropped
    dialogs.answerFile(stored(other));
    item("file_open")->trigger();

    // CurrentPerson counts from 1, so 1 is B1, the first person read.
    EXPECT_EQ(storeNames(), (Strings{"B1", "B2", "B3", "B4", "B5"}));
    EXPECT_EQ(state.store.CurrentPerson(), 1);
    EXPECT_EQ(control<QComboBox>("Name")->currentText(), "B1");
    EXPECT_EQ(state.store.person(5).AddressLines, Strings{"own"});
    EXPECT_EQ(state.store.person(5).Phones, Strings{"b5"});
    // The chosen file lies in the program folder, so its path is stored relative to it.
    EXPECT_EQ(state.settings.CardFilePath, "other.KVE") << "kept relative to the program";
    EXPECT_TRUE(form().windowTitle().endsWith(" - other"));
    EXPECT_TRUE(state.CardModified) << "opening leaves the mark as it was";
    EXPECT_EQ(cardBytes(), before);
    // The changes question comes first and the file dialog second; the queued No and file answer
    // are used in that order.
    ASSERT_EQ(shownKinds(), (Strings{"YesNoCancel", "Open"}));
    EXPECT_EQ(dialogs.shown()[1].caption, "MFileOpen");
    EXPECT_EQ(dialogs.shown()[1].text, CardFilter);
}

// This route loads a path passed in directly, so no dialog is shown.
TEST_F(FileCommandsTest, TheLibraryTreeOpensItsCardFileWithoutADialog) {
    startWith("[Anna]\r\n");
    const auto other = root.write("elsewhere/other.KVE", "[Boris]\r\n");

    commands().openFromLibrary(stored(other));

    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(storeNames(), Strings{"Boris"});
    // The file lies outside the program folder, so the stored path stays absolute, unlike the
    // relative one in the open test.
    EXPECT_EQ(state.settings.CardFilePath, stored(other)) << "outside the program: absolute";
    // After a library open, the form's dialog opener points at the file-open item.
    EXPECT_EQ(form().DialogOpener(), item("file_open"));
}

// Covers a folder named like a card file and a path that does not exist, across open, import and
// group import. Each case must leave the store, the current person, the card path and the mark as
// they were.
TEST_F(FileCommandsTest, AFileThatCannotBeListedIsReportedAndChangesNothing) {
    startWith("[Anna]\r\nPhone=\"1\"\r\n");
    std::filesystem::create_directories(root / "folder.KVE");
    struct Case {
        const char* command;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"file_open", root / "folder.KVE"},
        {"file_open", root / "missing.KVE"},
        {"file_import", root / "folder.KVE"},
        {"file_import_group", root / "missing.KVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file.string());
        // The mark is cleared first so the check at the end can show whether the failed load set
        // it.
        state.CardModified = false;
        const std::size_t shownBefore = dialogs.shown().size();
        dialogs.answerFile(stored(c.file));
        item(c.command)->trigger();

        // Two dialogs per case: the file dialog, then the error message.
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 2);
        const auto& message = dialogs.shown().back();
        EXPECT_EQ(message.kind, "Message");
        EXPECT_EQ(message.caption, "Error");
        // rfind at position 0 checks a prefix: the message must start with the chosen path and a
        // CRLF.
        EXPECT_EQ(message.text.rfind(stored(c.file) + "\r\n", 0), 0u) << message.text;
        EXPECT_EQ(storeNames(), Strings{"Anna"});
        EXPECT_EQ(state.store.CurrentPerson(), 1);
        EXPECT_EQ(state.settings.CardFilePath, "cards.KVE");
        EXPECT_FALSE(state.CardModified);
    }
}

// Two loads in a row. The first shows that control bytes before the sections do no harm, and the
// second shows how a zero-length file is displayed.
TEST_F(FileCommandsTest, OpeningABinaryFileLoadsItsHeaderLinesAndAnEmptyFileShowsTheEmptyCard) {
    startWith("[Anna]\r\n");
    // The explicit length 16 is needed because the literal holds a NUL byte, and a plain char
    // pointer would end the string there. The 0x1A byte placed before [Z] is why only X loads.
    const auto binary =
        writeInProgram("binary.KVE", std::string_view("\0\x01\xff\r\n[X]\r\n\x1a[Z]\r\n", 16));
    dialogs.answerFile(stored(binary));
    item("file_open")->trigger();
    EXPECT_EQ(storeNames(), Strings{"X"}) << "the text ends at byte 26";

    const auto empty = writeInProgram("empty.KVE", "");
    dialogs.answerFile(stored(empty));
    item("file_open")->trigger();
    EXPECT_TRUE(storeNames().empty());
    // With no persons, the current person is 0 and the name box is empty, unlike the 1-based index
    // used when persons exist.
    EXPECT_EQ(state.store.CurrentPerson(), 0);
    EXPECT_EQ(control<QComboBox>("Name")->count(), 0);
    EXPECT_EQ(control<QLabel>("tStatus")->text(), "0 Of 0");
    EXPECT_TRUE(form().windowTitle().endsWith(" - empty"));
    EXPECT_EQ(shownKinds(), (Strings{"Open", "Open"}));
}

// Two cases: Cancel, given as nullopt, and the name "fresh". Each starts from a modified store,
// answers No to the changes question, then answers the name box.
TEST_F(FileCommandsTest, NewAsksForTheNameAndCancelChangesNothing) {
    struct Case {
        std::optional<std::string> answer;
        Strings storeAfter;
        std::string cardFileAfter;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {std::nullopt, {"Anna"}, "cards.KVE", true},
        {"fresh", {}, "fresh.KVE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("Cancel"));
        startWith("[Anna]\r\n");
        state.CardModified = true;
        dialogs.answer(Answer::No); // the question about the changes
        dialogs.answerInput(c.answer);
        item("file_new")->trigger();

        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().kind, "Input");
        EXPECT_EQ(dialogs.shown().back().caption, "");
        // The name box proposes the current card file's name without its extension.
        EXPECT_EQ(dialogs.shown().back().text, "RenameQuery|cards");
        EXPECT_EQ(storeNames(), c.storeAfter);
        EXPECT_EQ(state.settings.CardFilePath, c.cardFileAfter);
        EXPECT_EQ(state.CardModified, c.modifiedAfter);
        // Neither case creates the new file; only a later save writes it, as the save test below
        // shows with a zero-byte file.
        EXPECT_FALSE(std::filesystem::exists(programDir() / "fresh.KVE"))
            << "the new card file is created by its first save";
        EXPECT_EQ(cardBytes(), "[Anna]\r\n");
    }
    // These checks run after the loop, so they see the state left by the last case, "fresh".
    EXPECT_EQ(state.store.CurrentPerson(), 0);
    EXPECT_TRUE(form().windowTitle().endsWith(" - fresh"));
}

// The first Anna section lists its fields out of order, with two phones and two addresses
// interleaved. A second Anna section follows Boris.
TEST_F(FileCommandsTest, SaveWritesAnEditedPersonInTheFixedOrderAndTheOthersAsTheyWereRead) {
    const std::string original =
        "[Anna]\r\nBirthday=\"19850314\"\r\nPicture=\"p.jpg\"\r\nHTTP=\"h1\"\r\n"
        "EMail=\"e1\"\r\nPhone=\"1\"\r\nAddress=\"a1\"\r\nPhone=\"2\"\r\nAddress=\"a2\"\r\n"
        "[Boris]\r\nEMail=\"b\"\r\n[Anna]\r\nPhone=\"second\"\r\n";
    startWith(original);
    state.CardModified = true;
    item("file_save")->trigger();
    // With no person edited, a save reproduces the original bytes exactly, field order included.
    EXPECT_EQ(cardBytes(), original) << "nobody edited a person";

    state.store.person(1).Birthday = "19850315";
    state.CardModified = true;
    item("file_save")->trigger();
    // Only the edited Anna is rewritten, in the order Address, Phone, EMail, HTTP, Picture,
    // Birthday, each group in its read order. Boris and the repeated Anna section come through
    // byte for byte.
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"a1\"\r\nAddress=\"a2\"\r\nPhone=\"1\"\r\n"
                           "Phone=\"2\"\r\nEMail=\"e1\"\r\nHTTP=\"h1\"\r\nPicture=\"p.jpg\"\r\n"
                           "Birthday=\"19850315\"\r\n[Boris]\r\nEMail=\"b\"\r\n"
                           "[Anna]\r\nPhone=\"second\"\r\n")
        << "the repeated section, never read, stays unread in the section before it";
    EXPECT_FALSE(state.CardModified);
    EXPECT_TRUE(shownKinds().empty()) << "neither loading nor saving asks anything";
}

// The file-new step relies on the save just before it having cleared the mark; the expected list
// shows no changes question.
TEST_F(FileCommandsTest, SaveStoresWhatWasTypedAndAnEmptyStoreWritesAnEmptyFile) {
    startWith("[Anna]\r\n");
    typeAddress("typed");
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"typed\"\r\n");

    dialogs.answerInput("fresh");
    item("file_new")->trigger();
    item("file_save")->trigger();
    ASSERT_TRUE(std::filesystem::is_regular_file(programDir() / "fresh.KVE"));
    // An empty store writes a file of zero bytes, and the previous card file keeps the typed
    // address saved earlier.
    EXPECT_EQ(std::filesystem::file_size(programDir() / "fresh.KVE"), 0u);
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"typed\"\r\n");
}

// Twenty persons of 64 bytes each (a 12-byte header line and a 52-byte address line) make about
// 1280 bytes, well over the 200-byte limit, so the write must fail.
TEST_F(FileCommandsTest, ASaveThatFailsKeepsTheOldFileTheStoreAndTheMark) {
    std::string persons;
    for (int i = 0; i < 20; ++i)
        persons +=
            "[Person " + std::to_string(i) + "]\r\nAddress=\"" + std::string(40, 'x') + "\"\r\n";
    startWith(persons);
    typeAddress("typed");
    const Strings names = storeNames();
    {
        // The limit lasts only for this block, so the retry at the end runs without it.
        const test::FileSizeLimit full(200);
        item("file_save")->trigger();
    }

    EXPECT_EQ(cardBytes(), persons);
    EXPECT_EQ(storeNames(), names);
    EXPECT_TRUE(state.CardModified);
    // The only dialog is the error; no question comes before a plain save.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Error");
    EXPECT_EQ(dialogs.shown()[0].text.rfind(stored(cardFile()) + "\r\n", 0), 0u)
        << dialogs.shown()[0].text;
    // A failed save must leave no file whose name contains ".new" in the program folder.
    for (const auto& entry : std::filesystem::directory_iterator(programDir()))
        EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos)
            << "left behind: " << entry.path();

    item("file_save")->trigger();
    EXPECT_FALSE(state.CardModified) << "the next save succeeds";
    // The typed text lands before Person 0's existing address, so the saved line starts with it.
    EXPECT_EQ(cardBytes().rfind("[Person 0]\r\nAddress=\"typed", 0), 0u);
}

// Save-as aimed at the open card file goes through the same replace-and-confirm path as any
// existing file.
TEST_F(FileCommandsTest, SaveAsOntoTheOpenFileReplacesEachPersonAndKeepsWorkingOnIt) {
    startWith("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n");
    typeAddress("typed");
    state.CardModified = true;

    dialogs.answerFile(stored(cardFile()));
    dialogs.answer(Answer::Yes); // into the file that exists
    item("file_save_as")->trigger();

    // Anna is replaced by the in-memory version, rewritten in the fixed order with the address
    // before the phone; Boris is rewritten unchanged.
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"typed\"\r\nPhone=\"1\"\r\n[Boris]\r\n");
    EXPECT_TRUE(state.CardModified) << "Save as writes the chosen file, not the card file";
    EXPECT_EQ(state.settings.CardFilePath, "cards.KVE");
    // Two dialogs: the save dialog and the question about overwriting an existing file, answered
    // Yes.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Save");
    EXPECT_EQ(dialogs.shown()[0].caption, "MFileSaveAs");
    EXPECT_EQ(dialogs.shown()[0].text, CardFilter);
}

TEST_F(FileCommandsTest, NewUnderTheNameOfAFileThatExistsAsksFirstAndNoReturnsToTheNameBox) {
    startWith("[A]\r\n[B]\r\n[C]\r\n");
    dialogs.answerInput("cards"); // the proposed name, taken as it is
    dialogs.answer(Answer::No);
    dialogs.answerInput("fresh");
    item("file_new")->trigger();

    ASSERT_EQ(shownKinds(), (Strings{"Input", "YesNo", "Input"}));
    const auto& question = dialogs.shown()[1];
    EXPECT_EQ(question.text.rfind("cards.KVE\r\n", 0), 0u) << question.text;
    EXPECT_NE(question.text.find("holds 3 persons"), std::string::npos) << question.text;
    EXPECT_EQ(question.defaultButton, Answer::No);
    EXPECT_EQ(dialogs.shown()[2].text, "RenameQuery|cards") << "back with the name given";
    EXPECT_EQ(state.settings.CardFilePath, "fresh.KVE");
    EXPECT_TRUE(storeNames().empty());

    dialogs.answerInput("cards");
    dialogs.answer(Answer::Yes);
    item("file_new")->trigger();
    EXPECT_EQ(state.settings.CardFilePath, "cards.KVE") << "taken once the user agrees";
    EXPECT_EQ(cardBytes(), "[A]\r\n[B]\r\n[C]\r\n") << "nothing is written before a save";
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The target holds Anna, Carl and Dora, so its count is 3, and only Anna shares a name with the
// store, so 1 is replaced.
TEST_F(FileCommandsTest, SaveAsIntoAFileThatExistsAsksFirstAndLeavesTheCardFileUnsaved) {
    startWith("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n");
    const std::string full = "[Anna]\r\nPhone=\"full\"\r\n[Carl]\r\n[Dora]\r\n";
    const auto other = writeInProgram("other.KVE", full);
    state.CardModified = true;

    dialogs.answerFile(stored(other));
    dialogs.answer(Answer::No);
    item("file_save_as")->trigger();
    // Answering No leaves the target's bytes untouched.
    EXPECT_EQ(test::readBytes(other), full);
    ASSERT_EQ(shownKinds(), (Strings{"Save", "YesNo"}));
    const auto& question = dialogs.shown()[1];
    EXPECT_EQ(question.text.rfind(stored(other) + "\r\n", 0), 0u) << question.text;
    EXPECT_NE(question.text.find("holds 3 persons"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("and 1 of its persons are replaced"), std::string::npos);
    // No is the default button, so pressing Enter does not overwrite.
    EXPECT_EQ(question.defaultButton, Answer::No);

    dialogs.answerFile(stored(other));
    dialogs.answer(Answer::Yes);
    item("file_save_as")->trigger();
    // The merge replaces Anna where she stands, keeps Carl and Dora, and appends Boris, who was
    // not in the target.
    EXPECT_EQ(test::readBytes(other), "[Anna]\r\nPhone=\"1\"\r\n[Carl]\r\n[Dora]\r\n[Boris]\r\n");
    EXPECT_TRUE(state.CardModified) << "the card file itself was not written";

    // A file that does not exist yet is written without a question.
    dialogs.clearShown();
    // A path that does not exist yet skips the question; the file gets the store's persons as they
    // are.
    dialogs.answerFile(stored(root / "new.KVE"));
    item("file_save_as")->trigger();
    EXPECT_EQ(shownKinds(), Strings{"Save"});
    EXPECT_EQ(test::readBytes(root / "new.KVE"), "[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n");
    EXPECT_TRUE(state.CardModified);

    // So the changes are still asked about before another card file is opened.
    dialogs.answer(Answer::Cancel);
    // The Cancel answer is queued first because the changes question comes before the file dialog.
    // The expected list shows that only the question appeared.
    dialogs.clearShown();
    item("file_open")->trigger();
    EXPECT_EQ(shownKinds(), Strings{"YesNoCancel"});
}

// A file with no card sections is reported and marked "not read" in the title and status, not
// shown as a card with zero persons.
TEST_F(FileCommandsTest, AFileThatIsNoCardFileIsShownAsNotReadNotAsAnEmptyCardFile) {
    const std::string vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n";
    const auto vcf = writeInProgram("friends.vcf", vcard);
    startWith("[Anna]\r\n");
    dialogs.answerFile(stored(vcf));
    item("file_open")->trigger();

    EXPECT_EQ(shownKinds(), (Strings{"Open", "Message"}));
    EXPECT_TRUE(form().windowTitle().endsWith(" - friends: no card file could be read"))
        << form().windowTitle().toStdString();
    EXPECT_EQ(control<QLabel>("tStatus")->text(), "not read");

    // The same at start-up, and a card file read afterwards shows as always.
    restartWith(vcard);
    EXPECT_TRUE(form().windowTitle().endsWith(" - cards: no card file could be read"));
    EXPECT_EQ(control<QLabel>("tStatus")->text(), "not read");
    const auto good = writeInProgram("good.KVE", "[Boris]\r\n");
    dialogs.answerFile(stored(good));
    item("file_open")->trigger();
    EXPECT_TRUE(form().windowTitle().endsWith(" - good"));
    EXPECT_EQ(control<QLabel>("tStatus")->text(), "1 Of 1");
    // A failed read leaves the foreign file's bytes untouched.
    EXPECT_EQ(test::readBytes(vcf), vcard);
}

TEST_F(FileCommandsTest, SaveAsThatCannotWriteReportsTheFileAndKeepsTheMark) {
    startWith("[Anna]\r\n");
    std::filesystem::create_directories(root / "folder.KVE");
    state.CardModified = true;

    // nullopt stands for the user cancelling the save dialog.
    dialogs.answerFile(std::nullopt);
    item("file_save_as")->trigger();
    EXPECT_TRUE(state.CardModified) << "Cancel";

    dialogs.answerFile(stored(root / "folder.KVE"));
    item("file_save_as")->trigger();
    EXPECT_TRUE(state.CardModified);
    EXPECT_EQ(shownKinds(), (Strings{"Save", "Save", "Message"}));
    EXPECT_EQ(dialogs.shown().back().text.rfind(stored(root / "folder.KVE") + "\r\n", 0), 0u);
    // The failed write does not replace the folder that has the card-file name.
    EXPECT_TRUE(std::filesystem::is_directory(root / "folder.KVE"));
}

TEST_F(FileCommandsTest, InitDialogPreparesEachMode) {
    // The language file gives MFileOpen an accelerator-marked caption. The expected title "Open"
    // shows that the title is taken from the opener's caption with the '&' marks removed.
    writeInProgram("t.LNG", test::everyKeyLanguageFile("", {{"MFileOpen", "&Op&en"}}));
    startWith("");
    struct Case {
        FileDialogMode mode;
        const char* opener;
        bool forSaving;
        std::string title;
        std::string filter;
        std::string extension;
    };
    const std::string allFiles = "|AllFiles|*.*";
    // The title follows the dialog opener, not the mode; save-card-file shows "Open" because its
    // opener is the open item. Keys with no caption in the language file come back as the key
    // name.
    const Case cases[] = {
        {FileDialogMode::OpenCardFile, "file_open", false, "Open", "KVEFiles|*.KVE" + allFiles,
         ".KVE"},
        {FileDialogMode::SaveCardFile, "file_open", true, "Open", "KVEFiles|*.KVE" + allFiles,
         ".KVE"},
        {FileDialogMode::OpenPicture, "bPhoto_add", false, "MOptionsPhotoAdd",
         "PicFiles|*.BMP;*.GIF;*.JPG;*.JPEG;*.ICO;*.WMF;*.PNG;*.WEBP" + allFiles, ""},
        {FileDialogMode::OpenLibrary, "movrik_lib", false, "MMovrikLibrary",
         "LibFiles|*.KVL" + allFiles, ".KVL"},
        {FileDialogMode::SaveLibrary, "movrik_lib", true, "MMovrikLibrary",
         "LibFiles|*.KVL" + allFiles, ".KVL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        form().setDialogOpener(form().findChild<QObject*>(QLatin1String(c.opener)));
        const PreparedFileDialog dialog = commands().InitDialog(c.mode);
        EXPECT_EQ(dialog.forSaving, c.forSaving);
        EXPECT_EQ(dialog.setup.title, c.title);
        EXPECT_EQ(dialog.setup.filter, c.filter);
        EXPECT_EQ(dialog.setup.defaultExtension, c.extension);
        // Every case expects the file to have to exist exactly when the dialog is not for saving,
        // and expects no starting file name.
        EXPECT_EQ(dialog.setup.fileMustExist, !c.forSaving);
        EXPECT_EQ(dialog.setup.fileName, "");
    }
}

TEST_F(FileCommandsTest, TwoFileItemsWithOneCaptionEachRunTheirOwnCommand) {
    // Open and import, and save and save-as, share captions, so each item must be bound to its own
    // command and not looked up by caption.
    writeInProgram("t.LNG", test::everyKeyLanguageFile("", {{"MFileOpen", "&Same"},
                                                            {"MFileImportMovrik", "&Same"},
                                                            {"MFileSave", "&Keep"},
                                                            {"MFileSaveAs", "&Keep"}}));
    startWith("[Anna]\r\nPhone=\"1\"\r\nAddress=\"a\"\r\n");
    const auto other = writeInProgram("other.KVE", "[Boris]\r\nPhone=\"2\"\r\nAddress=\"b\"\r\n");

    dialogs.answerFile(stored(other));
    item("file_import")->trigger();
    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris"})) << "imported, not opened";
    EXPECT_EQ(state.settings.CardFilePath, "cards.KVE");
    // Import adds Boris to the current card file and sets the mark; the card path stays cards.KVE.
    EXPECT_TRUE(state.CardModified) << "imported: the load marks the store as changed";

    // F2 saves the card file and asks for no file.
    const FileVersion otherBefore = fileVersion(other);
    ASSERT_EQ(item("file_save")->shortcut(), QKeySequence(Qt::Key_F2));
    item("file_save")->trigger();
    // The Open and Information entries come from the import. The F2 save itself shows no dialog,
    // and the imported file's version stays the same.
    EXPECT_EQ(shownKinds(), (Strings{"Open", "Information"})) << "the import's summary only";
    EXPECT_EQ(fileVersion(other), otherBefore);
    EXPECT_NE(cardBytes().find("[Boris]"), std::string::npos) << "the card file is saved";
    EXPECT_FALSE(state.CardModified);

    // Save as asks for a file and writes that one.
    dialogs.answerFile(stored(root / "chosen.KVE"));
    item("file_save_as")->trigger();
    EXPECT_EQ(shownKinds(), (Strings{"Open", "Information", "Save"}));
    EXPECT_TRUE(std::filesystem::exists(root / "chosen.KVE"));
}

// Each case restarts the window, cancels any name box or file dialog, and records what one toolbar
// click led to: panels opened in the second form, dialogs shown, or a write to the card file.
TEST_F(FileCommandsTest, EachToolbarButtonRunsTheCommandOfItsHint) {
    struct Case {
        const char* button;
        Strings happened;
    };
    const Case cases[] = {
        {"bNewFile", {"Input"}},
        {"bOpenFile", {"Open MFileOpen"}},
        {"bSaveFile", {"saved"}},
        {"bLib", {"PanelLibrary MMovrikLibrary"}},
        {"bSearch", {"PanelSearch MMovrikSearch"}},
        {"bReGroup", {"PanelReGroup MMovrikReGroup"}},
    };
    const std::string unordered = "[Anna]\r\nPhone=\"1\"\r\nAddress=\"a\"\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startWith(unordered);
        const FileVersion before = fileVersion(cardFile());
        Strings happened;
        // The modal script writes each visible panel with the second form's title, then cancels so
        // the click returns.
        windows.form2->setModalScript([&happened](TForm2& dialog) {
            for (QWidget* panel : dialog.controls().panels())
                if (!panel->isHidden())
                    happened.push_back(panel->objectName().toStdString() + " " +
                                       dialog.windowTitle().toStdString());
            dialog.bCancelClick();
        });
        dialogs.answerInput(std::nullopt);
        dialogs.answerFile(std::nullopt);

        control<QToolButton>(c.button)->click();

        for (const auto& box : dialogs.shown())
            happened.push_back(box.kind + (box.caption.empty() ? "" : " " + box.caption));
        // A changed file version is the only sign of a save, since a plain save shows no dialog.
        if (fileVersion(cardFile()) != before)
            happened.push_back("saved");
        EXPECT_EQ(happened, c.happened);
        // Resetting the scripted dialogs stops unused answers and the shown log of one case from
        // leaking into the next.
        dialogs = test::ScriptedDialogs{};
    }
}

// New and open share a hint here; the open button must still show only a file dialog, with no name
// box.
TEST_F(FileCommandsTest, ButtonsSharingAHintEachRunTheirOwnCommand) {
    writeInProgram("t.LNG", test::everyKeyLanguageFile(
                                "", {{"MFileNewMovrik", "&Both"}, {"MFileOpen", "&Both"}}));
    startWith("[Anna]\r\n");
    dialogs.answerInput(std::nullopt);
    dialogs.answerFile(std::nullopt);
    control<QToolButton>("bOpenFile")->click();
    EXPECT_EQ(shownKinds(), Strings{"Open"});
}

TEST_F(FileCommandsTest, ClosingWithoutChangesAsksNothingAndWritesTheSettings) {
    startWith("[Anna]\r\n");
    form().show();
    // Removing the settings file first proves that closing writes it again.
    std::filesystem::remove(location.SettingsPath);
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(dialogs.shown().empty());
    // The settings file must start with the card path line.
    EXPECT_EQ(test::readBytes(location.SettingsPath).rfind("Movrik=\"cards.KVE\"\r\n", 0), 0u);
    EXPECT_EQ(cardBytes(), "[Anna]\r\n");
}

// One closing scenario. viaExit picks the exit item over closing the window, answer is given to
// the unsaved-changes question, and saveFails sets a size limit during the close. closes and saved
// are the expected window state and whether the typed text reached the card file.
struct CloseCase {
    const char* name;
    bool viaExit;
    Answer answer;
    bool saveFails;
    bool closes;
    bool saved;
};

// Google Test finds this overload by argument lookup and prints only the case name when a
// parameter has to be shown.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosingTest : public FileCommandsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTest, AsksAboutUnsavedChangesAndAlwaysWritesTheSettings) {
    const CloseCase& c = GetParam();
    // Large enough that a save fails under the size limit while the settings still fit.
    const std::string address(400, 'x');
    const std::string before = "[Anna]\r\nAddress=\"" + address + "\"\r\n";
    startWith(before);
    form().show();
    typeAddress("typed");
    // Removed so the last check proves the settings are written in every case, including Cancel
    // and a failed save.
    std::filesystem::remove(location.SettingsPath);
    dialogs.answer(c.answer);

    {
        // The optional holds the size limit only in the failing case, and the block ends it before
        // the checks read the files.
        std::optional<test::FileSizeLimit> full;
        if (c.saveFails)
            full.emplace(300);
        if (c.viaExit)
            item("file_exit")->trigger();
        else
            form().close();
    }

    EXPECT_EQ(form().isVisible(), !c.closes);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].kind, "YesNoCancel");
    EXPECT_EQ(dialogs.shown()[0].caption, "Attention");
    EXPECT_EQ(dialogs.shown()[0].text, "SureToExit");
    // Each case shows the single SureToExit question, plus one error report when the save fails.
    EXPECT_EQ(dialogs.shown().size(), c.saveFails ? 2u : 1u) << "one question, one report";
    EXPECT_EQ(cardBytes(), c.saved ? "[Anna]\r\nAddress=\"typed" + address + "\"\r\n" : before);
    // The mark stays set exactly when the typed text was not saved.
    EXPECT_EQ(state.CardModified, !c.saved);
    EXPECT_EQ(test::readBytes(location.SettingsPath).rfind("Movrik=\"cards.KVE\"\r\n", 0), 0u);
}

// Each instance is named after its case's name field, so a failure names its scenario.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingTest,
    ::testing::Values(
        CloseCase{"CancelKeepsTheWindowOpen", false, Answer::Cancel, false, false, false},
        CloseCase{"NoClosesWithoutSaving", false, Answer::No, false, true, false},
        CloseCase{"YesSavesAndCloses", false, Answer::Yes, false, true, true},
        CloseCase{"AFailedSaveKeepsTheWindowOpen", false, Answer::Yes, true, false, false},
        CloseCase{"ExitNoEndsWithoutSaving", true, Answer::No, false, true, false},
        CloseCase{"ExitCancelStays", true, Answer::Cancel, false, false, false},
        CloseCase{"ExitYesSaves", true, Answer::Yes, false, true, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace movrik
