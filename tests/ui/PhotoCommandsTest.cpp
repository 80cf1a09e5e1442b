/*
 * Tests PhotoCommands, the main window's commands for a person's picture entries: adding,
 * deleting, changing, copying into and deleting from the PHOTOS folder, paging, shrinking and the
 * full-size view. Each test writes pictures under a temporary program folder, starts the program
 * on card file text through StartupFixture and queues answers in the scripted dialogs. It then
 * presses buttons or menu items by object name and checks the first person's Pictures entries, the
 * files on disk, CardModified and the last dialog shown. The fixture provides the pictures the
 * card falls back to. Separate tests guard against blocking on a named pipe and against keeping
 * decoded photos in memory.
 */
#include "ui/main/PhotoCommands.h"
#include "controls/TAdvPicture.h"
#include "data/CardFileState.h"
#include "support/FifoWatchdog.h"
#include "support/FileSizeLimit.h"
#include "support/StartupFixture.h"
#include "support/TestPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <malloc.h>
#include <unistd.h>

#include <optional>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using test::readBytes;

// The format Qt writes a picture in, by the file's extension.
const char* formatOf(const std::filesystem::path& file) {
    // The extension is compared as written, so ".PNG", ".jpeg" or a file without an extension all
    // fall through to JPEG.
    const std::string extension = file.extension().string();
    if (extension == ".png")
        return "PNG";
    if (extension == ".webp")
        return "WEBP";
    if (extension == ".bmp")
        return "BMP";
    return "JPEG";
}

class PhotoCommandsTest : public test::StartupFixture {
protected:
    PhotoCommandsTest() {
        // none.bmp is shown for a person without pictures and notfound.bmp for an entry whose file
        // is gone. none.bmp is 30x20, which the full-size view grows to a 32x22 panel.
        writeInProgram("none.bmp", test::pictureBytes(test::cornerPicture({30, 20}), "BMP"));
        writeInProgram("notfound.bmp", test::pictureBytes(test::cornerPicture({20, 10}), "BMP"));
        useEveryKeyLanguage();
        // PHOTOS starts empty in every test, which lets the copy test remove it to check that
        // copying creates it again.
        std::filesystem::create_directories(programDir() / "PHOTOS");
    }

    void startWith(const std::string& cardFile) {
        startOn(cardFile);
        // Cleared after starting so that any later CardModified of true comes from the command
        // under test.
        state.CardModified = false;
    }
    // One person, Anna, with these picture entries.
    void startWithPictures(const Strings& entries) {
        // Each entry is quoted and ends in CRLF; a second person without pictures follows, so the
        // card holds more than one person.
        std::string card = "[Anna]\r\n";
        for (const std::string& entry : entries)
            card += "Picture=\"" + entry + "\"\r\n";
        startWith(card + "[Boris]\r\n");
    }

    // Writes a picture; a relative path lies in the program folder.
    std::filesystem::path writePicture(const std::filesystem::path& where, QSize size = {40, 30},
                                       const std::string& bytes = {}) const {
        // A relative path such as "PHOTOS/b.png" becomes the program folder's PHOTOS/b.png.
        // root.write wants a path relative to root, so the absolute file is turned back with
        // lexically_relative, and every written file must lie under root.
        const std::filesystem::path file = where.is_absolute() ? where : programDir() / where;
        // Empty bytes draw a corner picture of the given size in the format the extension names;
        // given bytes are written unchanged, which lets tests store junk or a JPEG carrying an
        // orientation.
        const std::string written =
            bytes.empty() ? test::pictureBytes(test::cornerPicture(size), formatOf(file)) : bytes;
        return root.write(file.lexically_relative(root.path()).string(), written);
    }
    // Under root/pics, outside the program folder, so an added entry there keeps its full path.
    std::filesystem::path outside(const char* name) const { return root.path() / "pics" / name; }

    bool enabled(const char* name) const { return inMain(name)->isEnabled(); }

    PhotoCommands& commands() { return windows.form1->photoCommands(); }

    // Read straight from the store, not from the window's fields; index 1 is the first person on
    // the card.
    const Strings& pictures() const { return state.store.person(1).Pictures; }
    TAdvPicture* image() const { return inMain<TAdvPicture>("Image"); }
    QString shownFile() const { return QFileInfo(image()->fileName()).fileName(); }
    // The slider position picks which entry is shown, 0 being the first.
    void showPicture(int position) { inMain<QSlider>("PhotoBar")->setValue(position); }

    // The folder buttons and their menu items agree; returns {copy, delete} enabled.
    std::pair<bool, bool> folderButtons() const {
        // Each button must agree with its menu action; returning the pair lets a test check both
        // buttons in one comparison.
        EXPECT_EQ(enabled("bPhotoCopy2PHOTO"),
                  inMain<QAction>("options_photo_copy2PHOTOS")->isEnabled());
        EXPECT_EQ(enabled("bPhotoDel2PHOTO"),
                  inMain<QAction>("options_photo_del2PHOTOS")->isEnabled());
        return {enabled("bPhotoCopy2PHOTO"), enabled("bPhotoDel2PHOTO")};
    }

    const test::ScriptedDialogs::Shown& lastShown() const { return dialogs.shown().back(); }
    // A question that may delete a file names the file in full.
    static std::string about(const std::filesystem::path& file, const std::string& text) {
        // The whole question text the dialog must show: the full path, CRLF, then the message key.
        return file.string() + "\r\n" + text;
    }
};

bool runAsRoot() {
    // An effective user id of 0 is root, which writes into folders lacking write permission, so
    // the read-only test skips then.
    return ::geteuid() == 0;
}

// --- Adding

TEST_F(PhotoCommandsTest, AddingStoresARelativeEntryInsideTheProgramFolderAndTheFullPathOutside) {
    // first.bmp exists so that the entry already on the card loads.
    writePicture("first.bmp");
    struct Case {
        const char* via;
        std::filesystem::path file;
        std::string entry;
        bool inPhotoFolder;
    };
    // Outside the program folder the full path is kept. Under PHOTOS the entry is relative with
    // backslashes and counts as in the photo folder, so delete is enabled. Another subfolder is
    // relative but not in the photo folder, so copy is enabled.
    const Case cases[] = {
        {"bPhoto_add", writePicture(outside("a.jpg")), outside("a.jpg").string(), false},
        {"options_photo_add", writePicture("PHOTOS/b.png"), "PHOTOS\\b.png", true},
        {"bPhoto_add", writePicture("sub/c.webp"), "sub\\c.webp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each case restarts on a fresh card, so entries from earlier cases do not pile up.
        startWithPictures({"first.bmp"});
        // One picture hides the slider; adding a second shows it with maximum 1 and moves to the
        // new picture.
        EXPECT_FALSE(inMain("PhotoBar")->isVisible());
        dialogs.answerFile(c.file.string());
        press(c.via);

        EXPECT_EQ(lastShown().kind, "Open");
        EXPECT_EQ(lastShown().caption, "MOptionsPhotoAdd") << "titled by the button's hint";
        EXPECT_EQ(pictures(), (Strings{"first.bmp", c.entry}));
        EXPECT_TRUE(state.CardModified);
        auto* slider = inMain<QSlider>("PhotoBar");
        EXPECT_FALSE(slider->isHidden()) << "two pictures need the slider";
        EXPECT_EQ(slider->maximum(), 1);
        EXPECT_EQ(slider->value(), 1);
        EXPECT_EQ(shownFile().toStdString(), c.file.filename().string()) << "shown at once";
        EXPECT_TRUE(image()->hasPicture());
        EXPECT_EQ(folderButtons(), std::make_pair(!c.inPhotoFolder, c.inPhotoFolder));
    }
}

TEST_F(PhotoCommandsTest, AddingCancelledChangesNothing) {
    startWithPictures({});
    // A cancelled file dialog: nothing is added and the card still shows the fallback picture.
    dialogs.answerFile(std::nullopt);
    press("bPhoto_add");
    EXPECT_TRUE(pictures().empty());
    EXPECT_FALSE(state.CardModified);
    EXPECT_EQ(shownFile(), "none.bmp");
}

// --- Deleting

TEST_F(PhotoCommandsTest, DeletingAsksAboutTheFileByItsFullPath) {
    struct Case {
        const char* what;
        const char* via;
        bool absoluteEntry;
        bool fileThere;
        std::optional<Answer> answer;
        bool entryGoes;
        bool fileStays;
    };
    // Yes removes the entry and the file, No only the entry, and Cancel neither. A missing file is
    // not asked about and its entry goes. Relative entries resolve under the program folder, and
    // the question names the full path either way.
    const Case cases[] = {
        {"Yes deletes entry and file", "bPhoto_del", false, true, Answer::Yes, true, false},
        {"No deletes only the entry", "options_photo_del", true, true, Answer::No, true, true},
        {"Cancel changes nothing", "bPhoto_del", false, true, Answer::Cancel, false, true},
        {"Cancel, full path", "options_photo_del", true, true, Answer::Cancel, false, true},
        {"a missing file goes without a question", "bPhoto_del", false, false, {}, true, false},
        {"missing, full path", "bPhoto_del", true, false, {}, true, false},
    };
    // keep.png stays as entry 0, so after x.jpg goes it is shown and the slider hides for a single
    // picture.
    writePicture("PHOTOS/keep.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file =
            c.absoluteEntry ? outside("x.jpg") : programDir() / "PHOTOS" / "x.jpg";
        // File names repeat across cases, so any file an earlier case left is removed first.
        std::filesystem::remove(file);
        if (c.fileThere)
            writePicture(file);
        const std::string entry = c.absoluteEntry ? file.string() : "PHOTOS\\x.jpg";
        startWithPictures({"PHOTOS\\keep.png", entry});
        showPicture(1);
        // Dialogs from earlier cases stay recorded, so "no question" is checked as no new dialog
        // since this count.
        const std::size_t shownBefore = dialogs.shown().size();
        if (c.answer)
            dialogs.answer(*c.answer);
        press(c.via);

        if (c.answer) {
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
            EXPECT_EQ(lastShown().kind, "YesNoCancel");
            EXPECT_EQ(lastShown().caption, "Attention");
            EXPECT_EQ(lastShown().text, about(file, "SureToDeletePhoto"));
            EXPECT_EQ(lastShown().defaultButton, Answer::No) << "Enter never deletes the file";
        } else {
            EXPECT_EQ(dialogs.shown().size(), shownBefore);
        }
        const Strings expected =
            c.entryGoes ? Strings{"PHOTOS\\keep.png"} : Strings{"PHOTOS\\keep.png", entry};
        EXPECT_EQ(pictures(), expected);
        EXPECT_EQ(std::filesystem::exists(file), c.fileStays);
        // The card counts as changed exactly when the entry was removed, whatever happened to the
        // file.
        EXPECT_EQ(state.CardModified, c.entryGoes);
        EXPECT_TRUE(std::filesystem::exists(programDir() / "PHOTOS" / "keep.png"));
        if (c.entryGoes) {
            EXPECT_EQ(shownFile(), "keep.png");
            EXPECT_TRUE(inMain("PhotoBar")->isHidden());
        }
    }
}

TEST_F(PhotoCommandsTest, AFileNameTheCodePageCannotHoldIsShownWithQuestionMarks) {
    // The entry holds the file system's own bytes, which the code page would garble.
    const std::filesystem::path file = writePicture(outside("\xe5\x86\x99\xe7\x9c\x9f.jpg"));
    // Борис keeps the card file in Windows-1251.
    startWith("[Anna]\r\nPicture=\"" + file.string() + "\"\r\n[\xc1\xee\xf0\xe8\xf1]\r\n");
    dialogs.answer(Answer::Cancel);
    press("bPhoto_del");
    // Only the displayed name is replaced with question marks; the entry still equals the native
    // path.
    EXPECT_EQ(lastShown().text, about(outside("??.jpg"), "SureToDeletePhoto"));
    EXPECT_EQ(pictures(), Strings{file.string()});
}

TEST_F(PhotoCommandsTest, AUtf8CardFileKeepsPictureNamesInUtf8) {
    // фото.png in the photo folder; José makes the card file UTF-8.
    const std::string photo = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.png";
    writePicture("PHOTOS/" + photo);
    startWith("[Jos\xC3\xA9]\r\n");
    // The UTF-8 name in the card switches the card to UTF-8, which is checked before the rest
    // relies on it.
    ASSERT_EQ(state.cardFile.codePage, CardCodePage::Utf8);
    // The chosen file is handed back in the form fromNative gives for the native path.
    dialogs.answerFile(paths.fromNative(programDir() / "PHOTOS" / photo));
    press("bPhoto_add");
    EXPECT_EQ(pictures(), Strings{"PHOTOS\\" + photo});
    EXPECT_TRUE(image()->hasPicture());
    inMain<QAction>("file_save")->trigger();
    // Saving writes the entry's UTF-8 bytes as they are, with a backslash and CRLF.
    EXPECT_EQ(readBytes(programDir() / "cards.KVE"),
              "[Jos\xC3\xA9]\r\nPicture=\"PHOTOS\\" + photo + "\"\r\n");
}

TEST_F(PhotoCommandsTest, AFileTheSystemKeepsKeepsItsEntry) {
    // Not even root may delete a file of the process file system.
    startWithPictures({"/proc/version"});
    // Yes asks to delete the file, that fails, and the error text starts with the path and CRLF.
    // The entry stays because the file is still there.
    dialogs.answer(Answer::Yes);
    press("bPhoto_del");
    EXPECT_EQ(lastShown().kind, "Message");
    EXPECT_EQ(lastShown().caption, "Error");
    EXPECT_EQ(lastShown().text.rfind("/proc/version\r\n", 0), 0u) << lastShown().text;
    EXPECT_EQ(pictures(), Strings{"/proc/version"});
    EXPECT_FALSE(state.CardModified);
}

TEST_F(PhotoCommandsTest, DeleteAndChangeWithoutPicturesDoNothing) {
    startWithPictures({});
    EXPECT_FALSE(enabled("bPhoto_del"));
    EXPECT_FALSE(enabled("bPhoto_chg"));
    // The buttons are disabled, but the menu items are pressed anyway: the commands themselves
    // open no dialog and change nothing.
    press("options_photo_del");
    press("options_photo_chg");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(state.CardModified);
}

// --- Changing

TEST_F(PhotoCommandsTest, ChangingReplacesTheEntryByTheFullPathAsChosen) {
    const std::filesystem::path old = programDir() / "PHOTOS" / "old.jpg";
    const std::filesystem::path chosen = writePicture("PHOTOS/new.png");
    struct Case {
        const char* what;
        const char* via;
        bool fileChosen;
        std::optional<Answer> answer;
        bool replaced;
        bool oldStays;
    };
    const Case cases[] = {
        {"Yes deletes the old file", "bPhoto_chg", true, Answer::Yes, true, false},
        {"No keeps it", "options_photo_chg", true, Answer::No, true, true},
        {"Cancel after choosing changes nothing", "bPhoto_chg", true, Answer::Cancel, false, true},
        {"a cancelled file dialog asks nothing", "bPhoto_chg", false, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // old.jpg is written again before each case because Yes deletes it.
        writePicture(old);
        startWithPictures({"PHOTOS\\old.jpg"});
        // The file dialog comes first and the question about the old file second. allAnswersUsed
        // then fails if a queued answer was never asked for.
        dialogs.answerFile(c.fileChosen ? std::optional(chosen.string()) : std::nullopt);
        if (c.answer)
            dialogs.answer(*c.answer);
        press(c.via);

        if (c.answer) {
            EXPECT_EQ(lastShown().kind, "YesNoCancel");
            EXPECT_EQ(lastShown().text, about(old, "SureToDeleteOldPhoto"));
            EXPECT_EQ(lastShown().defaultButton, Answer::No);
        }
        // Unlike adding, a change keeps the path as chosen, also inside the program folder.
        EXPECT_EQ(pictures(), Strings{c.replaced ? chosen.string() : "PHOTOS\\old.jpg"});
        EXPECT_EQ(std::filesystem::exists(old), c.oldStays);
        EXPECT_TRUE(std::filesystem::exists(chosen));
        EXPECT_EQ(state.CardModified, c.replaced);
        EXPECT_EQ(shownFile(), c.replaced ? "new.png" : "old.jpg");
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(PhotoCommandsTest, ChangingToTheSamePictureNeverDeletesIt) {
    const std::filesystem::path file = writePicture("PHOTOS/same.jpg");
    startWithPictures({"PHOTOS\\same.jpg"});
    dialogs.answerFile(file.string());
    // Yes would delete the old file, but old and chosen are the same file, so it stays; the entry
    // still becomes the full path as chosen.
    dialogs.answer(Answer::Yes);
    press("bPhoto_chg");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(pictures(), Strings{file.string()});
    EXPECT_TRUE(image()->hasPicture());
}

// --- The photo folder

TEST_F(PhotoCommandsTest, CopyingIntoThePhotoFolderCopiesAndRewritesTheEntry) {
    const std::filesystem::path source = writePicture(outside("c.jpg"));
    // Removing only succeeds on an empty folder, and PHOTOS is empty here since the source lies
    // outside.
    std::filesystem::remove(programDir() / "PHOTOS"); // a missing folder is created
    startWithPictures({source.string()});
    EXPECT_EQ(folderButtons(), std::make_pair(true, false));

    // No copies nothing and leaves the folder uncreated.
    dialogs.answer(Answer::No);
    press("bPhotoCopy2PHOTO");
    EXPECT_EQ(lastShown().kind, "YesNo");
    EXPECT_EQ(lastShown().text, source.string() + "\r\nSureToCopyToPHOTOS");
    EXPECT_EQ(lastShown().defaultButton, Answer::Yes) << "copying destroys nothing";
    EXPECT_EQ(pictures(), Strings{source.string()});
    EXPECT_FALSE(std::filesystem::exists(programDir() / "PHOTOS"));

    // Typed into the card just before, and kept.
    auto* address = inMain<QPlainTextEdit>("Address");
    // Text typed before the command, with CardModified cleared afterwards, so a true value later
    // comes from the copy and the field must not be reloaded and lose the text.
    address->selectAll();
    QTest::keyClicks(address, "Typed Street");
    state.CardModified = false;
    dialogs.answer(Answer::Yes);
    press("options_photo_copy2PHOTOS"); // the menu item runs its button's command
    const std::filesystem::path copy = programDir() / "PHOTOS" / "c.jpg";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(readBytes(copy), readBytes(source));
    // The entry becomes relative with a backslash, and the card now shows the copy's full path.
    EXPECT_EQ(pictures(), Strings{"PHOTOS\\c.jpg"});
    EXPECT_TRUE(state.CardModified) << "the changed entry must not be lost at closing";
    EXPECT_EQ(folderButtons(), std::make_pair(false, true));
    EXPECT_EQ(image()->fileName().toStdString(), copy.string());
    EXPECT_EQ(address->toPlainText(), "Typed Street");
}

TEST_F(PhotoCommandsTest, AFailedCopyNamesBothFilesAndKeepsTheEntry) {
    const std::filesystem::path target = programDir() / "PHOTOS" / "c.jpg";
    struct Case {
        const char* what;
        std::filesystem::path source;
        bool diskFull;
    };
    writePicture(outside("c.jpg"));
    // Three failures: a foreign file already at the target, which is never overwritten; a file
    // size limit hit during the copy; and a named pipe as the source, which must not be waited on.
    const Case cases[] = {
        {"a file of that name is there", outside("c.jpg"), false},
        {"the disk is full", outside("c.jpg"), true},
        {"the source is a pipe", root.path() / "pipe" / "c.jpg", false},
    };
    std::filesystem::create_directories(root.path() / "pipe");
    // The pipe sits at the third case's source path; after the loop it must report that no copy
    // blocked on it.
    const test::FifoWatchdog pipe(root.path() / "pipe" / "c.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target);
        // Only the first case places a foreign file at the target; the disk-full case starts
        // without a target so a partial copy would show.
        if (c.source == outside("c.jpg") && !c.diskFull)
            root.write("prog/PHOTOS/c.jpg", "someone else's picture");
        startWithPictures({c.source.string()});
        ASSERT_TRUE(enabled("bPhotoCopy2PHOTO"));
        dialogs.answer(Answer::Yes);
        {
            // The limit lives only for this block, so later writes in the test are unaffected.
            std::optional<test::FileSizeLimit> diskFull;
            if (c.diskFull)
                diskFull.emplace(100);
            press("bPhotoCopy2PHOTO");
        }
        EXPECT_EQ(lastShown().kind, "Message");
        EXPECT_EQ(lastShown().caption, "Error");
        // rfind at position 0 equal to 0 means the message starts with the source, CRLF, the
        // target and CRLF.
        EXPECT_EQ(lastShown().text.rfind(c.source.string() + "\r\n" + target.string() + "\r\n", 0),
                  0u)
            << lastShown().text;
        EXPECT_EQ(pictures(), Strings{c.source.string()});
        EXPECT_FALSE(state.CardModified);
        if (c.diskFull)
            EXPECT_FALSE(std::filesystem::exists(target)) << "a half copy was left";
        else if (c.source == outside("c.jpg"))
            EXPECT_EQ(readBytes(target), "someone else's picture");
    }
    EXPECT_FALSE(pipe.fired()) << "the copy waited on the pipe";
}

TEST_F(PhotoCommandsTest, AReadOnlyPhotoFolderRefusesCopiesAndDeletions) {
    if (runAsRoot())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    const std::filesystem::path source = writePicture(outside("c.jpg"));
    const std::filesystem::path inFolder = writePicture("PHOTOS/d.jpg");
    // Owner read and execute only: files can be listed and read, but none can be created in or
    // removed from the folder.
    std::filesystem::permissions(programDir() / "PHOTOS", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    startWithPictures({source.string(), "PHOTOS\\d.jpg"});
    dialogs.answer(Answer::Yes);
    press("bPhotoCopy2PHOTO");
    EXPECT_EQ(lastShown().kind, "Message");
    EXPECT_EQ(pictures()[0], source.string());

    showPicture(1);
    dialogs.answer(Answer::Yes);
    press("bPhotoDel2PHOTO");
    EXPECT_EQ(lastShown().kind, "Message");
    EXPECT_TRUE(std::filesystem::exists(inFolder));

    dialogs.answer(Answer::Yes);
    // Deleting the entry with Yes tries the file too; that fails, so both entries remain and the
    // card is unchanged.
    press("bPhoto_del");
    EXPECT_EQ(lastShown().kind, "Message");
    EXPECT_EQ(pictures().size(), 2u) << "the entry of a file that stays stays";
    EXPECT_FALSE(state.CardModified);
}

TEST_F(PhotoCommandsTest, DeletingFromThePhotoFolderKeepsTheEntry) {
    const std::filesystem::path file = writePicture("PHOTOS/anna.png");
    startWithPictures({"PHOTOS\\anna.png"});
    EXPECT_EQ(folderButtons(), std::make_pair(false, true));

    dialogs.answer(Answer::No);
    // No keeps the file. Yes then deletes it but keeps the entry, so notfound.bmp is shown and
    // both folder buttons turn off, as the file is neither outside nor present.
    press("bPhotoDel2PHOTO");
    EXPECT_EQ(lastShown().kind, "YesNo");
    EXPECT_EQ(lastShown().text, about(file, "SureToDeleteFromPHOTOS"));
    EXPECT_EQ(lastShown().defaultButton, Answer::No);
    EXPECT_TRUE(std::filesystem::exists(file));

    dialogs.answer(Answer::Yes);
    press("options_photo_del2PHOTOS");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(pictures(), Strings{"PHOTOS\\anna.png"});
    EXPECT_EQ(shownFile(), "notfound.bmp");
    EXPECT_EQ(folderButtons(), std::make_pair(false, false));
    EXPECT_FALSE(state.CardModified) << "the card did not change";
}

TEST_F(PhotoCommandsTest, OnlyFilesReallyInThePhotoFolderCountAsInIt) {
    // victim.png lies outside the program folder, and PHOTOS/link is a symlink to another folder.
    // Entries reaching files through ".." or the link still load but count as outside. Calling
    // bPHOTOClick directly with the delete button gets past the disabled button, yet nothing is
    // asked or deleted.
    const std::filesystem::path victim = writePicture(root.path() / "victim.png");
    writePicture(root.path() / "elsewhere" / "v.png");
    std::filesystem::create_directory_symlink(root.path() / "elsewhere",
                                              programDir() / "PHOTOS" / "link");
    for (const std::string entry : {"PHOTOS\\..\\..\\victim.png", "PHOTOS\\link\\v.png"}) {
        SCOPED_TRACE(entry);
        startWithPictures({entry});
        EXPECT_TRUE(image()->hasPicture());
        EXPECT_EQ(folderButtons(), std::make_pair(true, false));
        commands().bPHOTOClick(inMain("bPhotoDel2PHOTO"));
        EXPECT_TRUE(dialogs.shown().empty()) << "nothing to ask about";
    }
    EXPECT_TRUE(std::filesystem::exists(victim));
    EXPECT_TRUE(std::filesystem::exists(root.path() / "elsewhere" / "v.png"));
}

TEST_F(PhotoCommandsTest, APictureEntryNamingAPipeDoesNotFreezeTheStart) {
    // x.jpg in the program folder is a named pipe. Starting must not wait on it, it shows no
    // picture, and the card stays usable.
    const test::FifoWatchdog pipe(programDir() / "x.jpg");
    startWithPictures({"x.jpg"});
    EXPECT_FALSE(pipe.fired()) << "the card waited for a writer of the pipe";
    EXPECT_FALSE(image()->hasPicture());
    EXPECT_TRUE(enabled("Address"));
}

// --- Showing

TEST_F(PhotoCommandsTest, PagingThroughThePicturesKeepsWhatWasTypedIntoTheCard) {
    writePicture("PHOTOS/a.png");
    writePicture("PHOTOS/b.png");
    startWithPictures({"PHOTOS\\a.png", "PHOTOS\\b.png"});
    auto* address = inMain<QPlainTextEdit>("Address");
    // Typed text, then paging: the field keeps it, and the store already holds the line when the
    // next picture shows.
    address->setFocus();
    QTest::keyClicks(address, "Typed Street");
    showPicture(1);
    EXPECT_EQ(shownFile(), "b.png");
    EXPECT_EQ(address->toPlainText(), "Typed Street");
    EXPECT_EQ(state.store.person(1).AddressLines, Strings{"Typed Street"});
}

TEST_F(PhotoCommandsTest, ShrinkToFitSwitchesBetweenShrunkAndNaturalSize) {
    writePicture("PHOTOS/big.jpg", {800, 600});
    startWithPictures({"PHOTOS\\big.jpg"});
    // Shrinking decodes the picture at width 100 with the aspect kept: 800x600 gives
    // 100x600*100/800 = 100x75.
    EXPECT_EQ(image()->decodedSize(), QSize(100, 75));
    inMain<QCheckBox>("ImageScale")->click();
    // Unchecking turns stretching off and decodes the full 800x600; checking again returns to
    // 100x75.
    EXPECT_EQ(image()->stretchMode(), TAdvPicture::smNever);
    EXPECT_EQ(image()->decodedSize(), QSize(800, 600));
    inMain<QCheckBox>("ImageScale")->click();
    EXPECT_EQ(image()->decodedSize(), QSize(100, 75));
}

TEST_F(PhotoCommandsTest, TurnedJpegsPngAndWebpPhotosShow) {
    writePicture("PHOTOS/a.png", {50, 40});
    writePicture("PHOTOS/b.webp", {60, 40});
    writePicture("PHOTOS/c.jpg", {}, test::jpegWithOrientation(test::cornerPicture({80, 40}), 6));
    startWithPictures({"PHOTOS\\a.png", "PHOTOS\\b.webp", "PHOTOS\\c.jpg"});
    // The oriented JPEG is written as 80x40 but reports a natural size of 40x80, so the
    // orientation is applied on loading.
    const QSize expected[] = {{50, 40}, {60, 40}, {40, 80}};
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        showPicture(position);
        EXPECT_TRUE(image()->hasPicture());
        EXPECT_EQ(image()->naturalSize(), expected[position]);
    }
}

// --- The full-size view

class FullSizeViewTest : public PhotoCommandsTest {
protected:
    // Opens the view as the given command does; script runs while it is shown.
    void openView(const char* via, std::function<void(TForm2&)> script) {
        // The script runs while the modal view is shown; ran tells whether the view opened at all.
        bool ran = false;
        windows.form2->setModalScript([&](TForm2& dialog) {
            ran = true;
            script(dialog);
        });
        // "Image" clicks the card's picture at (50, 50); any other name is pressed as a command.
        if (std::string_view(via) == "Image")
            QTest::mouseClick(image(), Qt::LeftButton, {}, QPoint(50, 50));
        else
            press(via);
        EXPECT_TRUE(ran) << "the view did not open";
    }

    void clickThePicture() {
        // A click near the view picture's top left corner closes the view.
        QTest::mouseClick(inDialog("Image1"), Qt::LeftButton, {}, QPoint(5, 5));
    }
};

TEST_F(FullSizeViewTest, ShowsThePictureAtItsNaturalSizeUntilItIsClicked) {
    writePicture("PHOTOS/a.png", {640, 480});
    startWithPictures({"PHOTOS\\a.png"});
    for (const char* via : {"Image", "options_natural_size"}) {
        SCOPED_TRACE(via);
        openView(via, [&](TForm2& dialog) {
            // The panel is the picture plus one pixel on each side, 640x480 giving 642x482. The
            // scroll area sits at (1, 1) with the picture's own size, so it has no horizontal
            // scroll range.
            EXPECT_EQ(inDialog("PanelNatural")->size(), QSize(642, 482));
            EXPECT_EQ(dialog.size(), QSize(642, 482));
            EXPECT_FALSE(inDialog("PanelNatural")->isHidden());
            EXPECT_TRUE(inDialog("bCancel")->isHidden());
            EXPECT_TRUE(inDialog("bApply")->isHidden());
            auto* picture = inDialog<TAdvPicture>("Image1");
            EXPECT_EQ(picture->naturalSize(), QSize(640, 480));
            EXPECT_EQ(picture->decodedSize(), QSize(640, 480));
            EXPECT_EQ(picture->geometry(), QRect(0, 0, 640, 480));
            EXPECT_EQ(picture->toolTip(), "Anna");
            EXPECT_EQ(dialog.windowTitle(), "MOptionsNaturalSize");
            auto* view = inDialog<QScrollArea>("NaturalView");
            EXPECT_EQ(view->geometry(), QRect(1, 1, 640, 480));
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

            // Other keys leave it open; Esc, Enter and Space close it as a click does.
            QTest::keyClick(picture, Qt::Key_A);
            EXPECT_TRUE(dialog.isVisible());
            clickThePicture();
            EXPECT_FALSE(dialog.isVisible());
        });
        // Once the view closes, its picture no longer holds the decoded image.
        EXPECT_FALSE(inDialog<TAdvPicture>("Image1")->hasPicture()) << "the picture is let go";
    }
}

TEST_F(FullSizeViewTest, APictureLargerThanTheScreenScrollsWithinIt) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // A picture 300x200 larger than the screen's available area: the panel is capped below the
    // screen size while the picture keeps its size and scrolls both ways.
    const QSize large = screen + QSize(300, 200);
    writePicture("PHOTOS/large.jpg", large);
    startWithPictures({"PHOTOS\\large.jpg"});
    // The card still decodes it shrunk to width 100.
    EXPECT_EQ(image()->decodedSize().width(), 100) << "the card shows it shrunk";
    openView("Image", [&](TForm2& dialog) {
        const QSize panel = inDialog("PanelNatural")->size();
        EXPECT_EQ(panel, screen - QSize(6, 25));
        EXPECT_EQ(dialog.size(), panel);
        EXPECT_GE(dialog.pos().x(), 0);
        EXPECT_GE(dialog.pos().y(), 0);
        EXPECT_EQ(inDialog<TAdvPicture>("Image1")->size(), large);
        auto* view = inDialog<QScrollArea>("NaturalView");
        EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
        clickThePicture();
        EXPECT_FALSE(dialog.isVisible());
    });
}

TEST_F(FullSizeViewTest, APersonWithoutPicturesShowsNoneBmp) {
    startWithPictures({});
    openView("options_natural_size", [&](TForm2& dialog) {
        // none.bmp at 30x20 plus a one-pixel border on each side gives 32x22.
        EXPECT_EQ(inDialog("PanelNatural")->size(), QSize(32, 22));
        dialog.hide();
    });
}

TEST_F(FullSizeViewTest, ATurnedPhotoIsShownUpright) {
    writePicture("PHOTOS/t.jpg", {}, test::jpegWithOrientation(test::cornerPicture({160, 80}), 6));
    startWithPictures({"PHOTOS\\t.jpg"});
    openView("Image", [&](TForm2& dialog) {
        // The 160x80 photo shown upright is 80x160, plus the border 82x162.
        EXPECT_EQ(inDialog("PanelNatural")->size(), QSize(82, 162));
        dialog.hide();
    });
}

TEST_F(FullSizeViewTest, NothingOpensForAPictureThatCannotBeShown) {
    writeInProgram("PHOTOS/junk.jpg", "not a picture");
    startWithPictures({"PHOTOS\\junk.jpg"});
    // Any view opening fails the test, both for an undecodable file and for an empty card.
    windows.form2->setModalScript([](TForm2&) { ADD_FAILURE() << "an empty view opened"; });
    press("options_natural_size");
    // No person, no picture: nothing either.
    startWith("");
    press("options_natural_size");
}

// --- Memory

// What the heap holds in use, small blocks and large mapped ones alike.
std::size_t heapInUse() {
    // From glibc's mallinfo2: uordblks counts bytes in use in the heap and hblkhd bytes in mmapped
    // blocks, so large decoded pictures show up too.
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST_F(PhotoCommandsTest, PagingThroughLargePhotosKeepsOnlyTheShownPicture) {
    // Two hundred persons, each with a hard link to one 3000x2000 JPEG under its own name; the
    // card starts with a person without pictures.
    constexpr int Persons = 200;
    const std::filesystem::path photo = writePicture("PHOTOS/p0.jpg", {3000, 2000});
    std::string card = "[Start]\r\n";
    for (int i = 0; i < Persons; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        if (i > 0)
            std::filesystem::create_hard_link(photo, programDir() / "PHOTOS" / name);
        card += "[Person " + std::to_string(i) + "]\r\nPicture=\"PHOTOS\\" + name + "\"\r\n";
    }
    startWith(card);
    // The first photo loads the reader and warms its caches.
    press("bRight");
    press("bBegin");
    const std::size_t before = heapInUse();
    for (int i = 0; i < Persons; ++i)
        press("bRight");
    // bBegin puts the first person at 1, so 200 presses of bRight end at 201, the last person.
    EXPECT_EQ(state.store.CurrentPerson(), Persons + 1);
    // The shrunk size of a 3000x2000 photo: 2000*100/3000 = 66.67, truncated to 66.
    EXPECT_EQ(image()->decodedSize(), QSize(100, 66));
    const std::size_t after = heapInUse();
    // One photo decoded whole would take 24 MB.
    EXPECT_LT(after, before + 4 * 1024 * 1024) << "grew by " << (after - before) << " bytes";
}

} // namespace
} // namespace movrik
