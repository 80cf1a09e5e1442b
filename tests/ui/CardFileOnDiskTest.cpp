/*
 * These tests cover how the main window deals with a card file that other tools or another window
 * change on disk. Save keeps a byte order mark, comment lines, unknown keys and line ends that it
 * did not write. A file with text but no person section is never saved over. A save over a file
 * changed since it was read asks Yes/No/Cancel, with Cancel as the default. With no unsaved edits,
 * the check re-reads a changed file. With unsaved edits, it only tells once. writtenElsewhere
 * changes the file behind the window's back, and commands().checkCardFileOnDisk() runs the check
 * directly.
 */
#include "support/CardWindowFixture.h"

#include <QComboBox>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// The card file as the disk holds it: written by other tools, or by a second window.
class CardFileOnDiskTest : public test::CardWindowFixture {
protected:
    // Another window (or program) writes the card file.
    void writtenElsewhere(std::string_view bytes) { writeInProgram("cards.KVE", bytes); }
    // A message about the card file: its name, then the text.
    std::string aboutCardFile(std::string_view key) const {
        // This builds the exact text the window shows: the card file's path, CR LF, then the
        // language text under the key.
        return state.settings.CardFilePath + "\r\n" + state.texts.text(key);
    }
};

// The file has a byte order mark, a comment, LF line ends, keys the program does not use and a
// lowercase "phone". A save without edits must give back the same bytes.
TEST_F(CardFileOnDiskTest, SaveKeepsWhatAnotherToolWroteIntoTheFile) {
    const std::string original = "\xEF\xBB\xBF; kept by hand\n[Anna]\nFax=\"555-0100\"\n"
                                 "Phone=\"1\"\nNote=\"met at conference\"\n[Boris]\nphone=\"2\"\n";
    startWith(original);
    ASSERT_EQ(storeNames(), (Strings{"Anna", "Boris"}));

    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), original) << "nothing edited, nothing changed";

    typeAddress("typed");
    item("file_save")->trigger();
    // The typed address is inserted just before the person's first Phone line. Every other line,
    // the BOM and the LF ends are kept.
    EXPECT_EQ(cardBytes(), "\xEF\xBB\xBF; kept by hand\n[Anna]\nFax=\"555-0100\"\n"
                           "Address=\"typed\"\nPhone=\"1\"\nNote=\"met at conference\"\n"
                           "[Boris]\nphone=\"2\"\n");
    EXPECT_FALSE(state.CardModified);
    EXPECT_TRUE(dialogs.shown().empty());
}

// A vCard holds text but no [section], so start-up shows a message. Save then asks for another
// file name instead of writing over it. A cancelled file dialog, answered with nullopt, leaves the
// file and the modified flag untouched.
TEST_F(CardFileOnDiskTest, AFileThatHoldsTextButNoPersonIsNeverSavedOver) {
    const std::string vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n";
    startWith(vcard);
    EXPECT_EQ(shownKinds(), Strings{"Message"});
    state.store.appendPerson("Anna");
    state.CardModified = true;

    dialogs.clearShown();
    dialogs.answerFile(std::nullopt);
    item("file_save")->trigger();
    EXPECT_EQ(shownKinds(), Strings{"Save"}) << "Save asks for another file";
    EXPECT_EQ(cardBytes(), vcard);
    EXPECT_TRUE(state.CardModified);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CardFileOnDiskTest, SavingOverAChangeOnDiskAsksAndCancelIsTheDefault) {
    startWith("[Anna]\r\n");
    typeAddress("mine");
    const std::string theirs = "[Anna]\r\nPhone=\"theirs\"\r\n[Boris]\r\n";
    writtenElsewhere(theirs);

    dialogs.answer(Answer::Cancel);
    item("file_save")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "YesNoCancel");
    EXPECT_EQ(dialogs.shown()[0].text, aboutCardFile(OwnText::ChangedOnDisk));
    // Cancel is the default button, so dismissing the question by default writes nothing.
    EXPECT_EQ(dialogs.lastDefaultAnswer(), Answer::Cancel);
    EXPECT_EQ(cardBytes(), theirs);
    EXPECT_TRUE(state.CardModified);
    // After the question was answered, the same change on disk is not reported again when the
    // check runs.
    commands().checkCardFileOnDisk();
    EXPECT_EQ(dialogs.shown().size(), 1u) << "the window coming back tells no more";

    // No: under another name; the other window's file stays as it wrote it.
    const auto elsewhere = programDir() / "mine.KVE";
    dialogs.clearShown();
    dialogs.answer(Answer::No);
    dialogs.answerFile(stored(elsewhere));
    item("file_save")->trigger();
    EXPECT_EQ(shownKinds(), (Strings{"YesNoCancel", "Save"}));
    EXPECT_EQ(test::readBytes(elsewhere), "[Anna]\r\nAddress=\"mine\"\r\n");
    EXPECT_EQ(cardBytes(), theirs);

    // Yes: written over, and this window's save is then what it knows of the file.
    dialogs.clearShown();
    dialogs.answer(Answer::Yes);
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"mine\"\r\n");
    dialogs.clearShown();
    item("file_save")->trigger();
    EXPECT_TRUE(dialogs.shown().empty()) << "its own save is no change on disk";
}

// With no unsaved edits, a changed file is read again silently. Boris stays shown because the
// person is found by name, and the file stays unmodified.
TEST_F(CardFileOnDiskTest, WithoutUnsavedChangesAChangedFileIsReadAgainOnActivation) {
    startWith("[Anna]\r\n[Boris]\r\n");
    choosePerson(1);
    commands().checkCardFileOnDisk();
    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris"}));

    writtenElsewhere("[Anna]\r\n[Boris]\r\nPhone=\"2\"\r\n[Clara]\r\n");
    commands().checkCardFileOnDisk();
    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara"}));
    EXPECT_EQ(state.store.person(2).Phones, Strings{"2"});
    EXPECT_EQ(control<QComboBox>("Name")->currentText(), "Boris") << "the same person is shown";
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(state.CardModified);
}

// Real window activation, not a direct call, must lead to the check. QTRY_COMPARE waits for the
// re-read through the event loop.
TEST_F(CardFileOnDiskTest, ActivatingTheWindowLooksAtTheCardFile) {
    startWith("[Anna]\r\n");
    form().show();
    writtenElsewhere("[Anna]\r\n[Boris]\r\n");
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTRY_COMPARE(storeNames(), (Strings{"Anna", "Boris"}));
}

// With unsaved edits, the window shows a notice instead of loading the file. A second check on the
// same change adds no message, and the typed address remains.
TEST_F(CardFileOnDiskTest, WithUnsavedChangesAChangedFileIsToldOnceAndNothingIsLost) {
    startWith("[Anna]\r\n");
    typeAddress("mine");
    writtenElsewhere("[Anna]\r\n[Boris]\r\n");

    commands().checkCardFileOnDisk();
    ASSERT_EQ(shownKinds(), Strings{"Message"});
    EXPECT_EQ(dialogs.shown()[0].text, aboutCardFile(OwnText::ChangedOnDiskNotice));
    commands().checkCardFileOnDisk();
    EXPECT_EQ(dialogs.shown().size(), 1u) << "told once for each change";
    EXPECT_EQ(storeNames(), Strings{"Anna"});
    EXPECT_TRUE(state.CardModified);
    EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), "mine");
}

} // namespace
} // namespace movrik
