// Each card file keeps its own code page: the window reads, shows and saves it in that code
// page, and offers to convert a Windows-1251 card file to UTF-8 when a letter needs it.
#include "data/CardFileState.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/TypedTextGuard.h"
#include "support/CardWindowFixture.h"

#include <QLabel>
#include <QTextCursor>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// Анна with the phone "тел", then Boris; in Windows-1251 and in UTF-8.
const std::string AnnaAndBoris1251 = "[\xC0\xED\xED\xE0]\r\nPhone=\"\xF2\xE5\xEB\"\r\n[Boris]\r\n";
// These are the name and the phone from AnnaAndBoris1251 in UTF-8 bytes. They are compared with
// what is saved or stored after a conversion.
const std::string Anna = "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0";
const std::string Tel = "\xD1\x82\xD0\xB5\xD0\xBB";

class CardCodePageWindowTest : public test::CardWindowFixture {
protected:
    // The old windows are replaced by empty ones before start() runs, so two sets never exist at
    // once and the card file is read again as on launch.
    void reopen() {
        windows = Windows{};
        windows = start();
    }
    // The code page that the program state keeps for the open card file.
    CardCodePage codePage() const { return state.cardFile.codePage; }
};

// Typing é, which Windows-1251 lacks, asks one YesNo question. Yes switches the open file to UTF-8
// and marks it changed. It also converts every name and field already loaded, so the typed letter,
// the names and the phone all survive.
TEST_F(CardCodePageWindowTest, YesConvertsTheCardFileToUtf8AndKeepsTheLetterAndEveryName) {
    startWith(AnnaAndBoris1251);
    EXPECT_EQ(codePage(), CardCodePage::SingleByte);
    dialogs.answer(Answer::Yes);
    typeAddress(QStringLiteral("José"));

    EXPECT_EQ(shownKinds(), Strings{"YesNo"});
    EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), QStringLiteral("José"));
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    EXPECT_TRUE(state.CardModified);
    EXPECT_TRUE(form().windowTitle().endsWith(QStringLiteral("cards [UTF-8]")));
    EXPECT_EQ(nameBoxItems(form()), (QStringList{QStringLiteral("Анна"), QStringLiteral("Boris")}));
    EXPECT_EQ(control<QComboBox>("Phone")->currentText(), QStringLiteral("тел"));

    // After saving, every part must be UTF-8: the converted section name, the converted phone and
    // the typed address, whose é is written as C3 A9.
    item("file_save")->trigger();
    const std::string saved = cardBytes();
    EXPECT_EQ(detectCodePage(saved), CardCodePage::Utf8);
    EXPECT_NE(saved.find("[" + Anna + "]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Phone=\"" + Tel + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Address=\"Jos\xC3\xA9\""), std::string::npos) << saved;

    // Reopening shows that the saved file is detected as UTF-8 and read back with the same names
    // and address.
    reopen();
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    EXPECT_EQ(storeNames(), (Strings{Anna, "Boris"}));
    EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), QStringLiteral("José"));
}

// Conversion also reaches picture paths and lines the program does not read. The Windows-1251 path
// is re-encoded, and the path already in UTF-8 bytes is kept unchanged.
TEST_F(CardCodePageWindowTest, ConvertingTakesPicturePathsAndUnknownLinesAlong) {
    // фото.jpg in Windows-1251, and 写真.jpg, which Windows-1251 cannot hold, as the file
    // system's own bytes.
    const std::string foto = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.jpg";
    const std::string shashin = "\xE5\x86\x99\xE7\x9C\x9F.jpg";
    startWith(AnnaAndBoris1251 + "[Clara]\r\nPicture=\"PHOTOS\\\xF4\xEE\xF2\xEE.jpg\"\r\n" +
              "Picture=\"PHOTOS\\" + shashin + "\"\r\nNote=\"\xCF\xF0\xE8\xE2\xE5\xF2\"\r\n");
    dialogs.answer(Answer::Yes);
    typeAddress(QStringLiteral("José"));
    item("file_save")->trigger();
    reopen();
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    EXPECT_EQ(storeNames(), (Strings{Anna, "Boris", "Clara"}));
    // Clara is the third section, so the store holds her as person 3.
    EXPECT_EQ(state.store.person(3).Pictures, (Strings{"PHOTOS\\" + foto, "PHOTOS\\" + shashin}));
    // Привет, on a line the program does not read.
    ASSERT_EQ(state.store.person(3).KeptLines.size(), 1u);
    EXPECT_EQ(state.store.person(3).KeptLines[0].line,
              "Note=\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"");
}

// After No, neither é nor ü is taken into the address, and the question is not asked a second
// time. The text guard's last note names the letter it refused.
TEST_F(CardCodePageWindowTest, NoKeepsWindows1251AndIsAskedOncePerCardFile) {
    startWith(AnnaAndBoris1251);
    dialogs.answer(Answer::No);
    typeAddress(QStringLiteral("é"));
    typeAddress(QStringLiteral("ü"));
    EXPECT_EQ(shownKinds(), Strings{"YesNo"});
    EXPECT_EQ(codePage(), CardCodePage::SingleByte);
    auto* address = control<QPlainTextEdit>("Address");
    EXPECT_EQ(address->toPlainText(), QString());
    EXPECT_TRUE(TypedTextGuard::of(address)->lastNote().contains(QStringLiteral("ü")));

    // Another card file is asked about anew: a new one starts in Windows-1251.
    state.CardModified = false;
    dialogs.answerInput("other");
    item("file_new")->trigger();
    EXPECT_EQ(codePage(), CardCodePage::SingleByte);
    // Only dialogs from the new file count from here on. The same single YesNo must appear, and
    // every queued answer must be consumed.
    dialogs.clearShown();
    dialogs.answer(Answer::No);
    state.store.appendPerson("Clara");
    form().DrawPerson("Clara");
    typeAddress(QStringLiteral("é"));
    EXPECT_EQ(shownKinds(), Strings{"YesNo"});
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CardCodePageWindowTest, EachFileOpensInItsOwnCodePageAndIsSavedByteForByte) {
    const std::string utf8 = "[Jos\xC3\xA9]\r\nAddress=\"M\xC3\xBCller\"\r\n[" + Anna + "]\r\n";
    for (const std::string& cards : {utf8, AnnaAndBoris1251}) {
        restartWith(cards);
        EXPECT_EQ(codePage(), detectCodePage(cards));
        // Forcing the modified flag makes save really write the file. The byte comparison then
        // proves that a rewrite without edits reproduces either code page exactly.
        state.CardModified = true;
        item("file_save")->trigger();
        EXPECT_EQ(cardBytes(), cards);
    }
    restartWith(utf8);
    EXPECT_EQ(nameBoxItems(form()), (QStringList{QStringLiteral("José"), QStringLiteral("Анна")}));
    EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), QStringLiteral("Müller"));
    // The status label's tooltip names the card file's code page.
    EXPECT_TRUE(control<QLabel>("tStatus")->toolTip().contains(QStringLiteral("UTF-8")));
}

// Only the second address line is edited. The first line, which holds 0x98, must be written back
// with its original byte.
TEST_F(CardCodePageWindowTest, AnEditedAddressKeepsTheBytesOfTheLinesNobodyChanged) {
    // 0x98 is no character of Windows-1251: it must come back as it was, never as "?".
    startWith("[Anna]\r\nAddress=\"odd \x98 byte\"\r\nAddress=\"Paris\"\r\n");
    auto* address = control<QPlainTextEdit>("Address");
    address->moveCursor(QTextCursor::End);
    typeAddress(QStringLiteral(" 5"));
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"odd \x98 byte\"\r\nAddress=\"Paris 5\"\r\n");
}

TEST_F(CardCodePageWindowTest, AChangedAddressLineKeepsTheBytesOfItsUnchangedParts) {
    struct Case {
        QTextCursor::MoveOperation where;
        const char* typed;
        std::string saved;
    };
    // The text is typed at the end of the line in one case and at its start in the other. Either
    // way the untouched part around 0x98 must keep its bytes.
    const Case cases[] = {
        {QTextCursor::EndOfLine, " 7", "odd \x98 byte 7"},
        {QTextCursor::StartOfLine, "7 ", "7 odd \x98 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case restarts on a fresh file, so the save of the previous case cannot leak into
        // it.
        restartWith("[Anna]\r\nAddress=\"odd \x98 byte\"\r\n");
        auto* address = control<QPlainTextEdit>("Address");
        // The cursor moves to Start first and then to the start or end of the line, so it is on
        // the line holding 0x98 in both cases.
        address->moveCursor(QTextCursor::Start);
        address->moveCursor(c.where);
        typeAddress(QString::fromLatin1(c.typed));
        item("file_save")->trigger();
        EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"" + c.saved + "\"\r\n");
    }
}

// On conversion, the byte Windows-1251 has no character for becomes its own code point, U+0098,
// which UTF-8 writes as C2 98. The typed é becomes C3 A9.
TEST_F(CardCodePageWindowTest, ConvertingKeepsBytesWindows1251LacksAsTheirOwnCharacters) {
    startWith("[Anna]\r\nAddress=\"odd \x98 byte\"\r\nAddress=\"Paris\"\r\n");
    dialogs.answer(Answer::Yes);
    control<QPlainTextEdit>("Address")->moveCursor(QTextCursor::End);
    typeAddress(QStringLiteral(" é"));
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(),
              "[Anna]\r\nAddress=\"odd \xC2\x98 byte\"\r\nAddress=\"Paris \xC3\xA9\"\r\n");
}

// The vCard's name needs letters Windows-1251 lacks, so the import asks. Yes converts the open
// file to UTF-8 before the person is added.
TEST_F(CardCodePageWindowTest, AVCardImportThatNeedsUtf8AsksAndYesKeepsEveryLetter) {
    startWith(AnnaAndBoris1251);
    const auto vcf =
        root.write("in/x.vcf", "BEGIN:VCARD\r\nFN:Jos\xC3\xA9 M\xC3\xBCller\r\nEND:VCARD\r\n");
    dialogs.answer(Answer::Yes);
    dialogs.answerFile(paths.fromNative(vcf));
    press("file_import_vcard");
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    EXPECT_EQ(storeNames(), (Strings{Anna, "Boris", "Jos\xC3\xA9 M\xC3\xBCller"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CardCodePageWindowTest, ImportingAUtf8CardFileAsksAndYesKeepsEveryLetter) {
    startWith(AnnaAndBoris1251);
    const auto other = root.write("other.KVE", "[Jos\xC3\xA9]\r\nAddress=\"M\xC3\xBCller\"\r\n");
    dialogs.answerFile(stored(other));
    dialogs.answer(Answer::Yes);
    item("file_import")->trigger();
    EXPECT_EQ(codePage(), CardCodePage::Utf8);
    EXPECT_EQ(storeNames(), (Strings{Anna, "Boris", "Jos\xC3\xA9"}));
    EXPECT_EQ(state.store.person(3).AddressLines, Strings{"M\xC3\xBCller"});
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// With No, the imported name loses every letter Windows-1251 cannot hold, so "José Müller" becomes
// "Jos Mller". The file stays single-byte, and the existing names keep their Windows-1251 bytes.
TEST_F(CardCodePageWindowTest, NoToAnImportLeavesLettersOutAndNamesEachPersonInFull) {
    struct Case {
        const char* command;
        const char* fileName;
        std::string content;
    };
    const Case cases[] = {
        {"file_import", "other.KVE", "[Jos\xC3\xA9 M\xC3\xBCller]\r\n"},
        {"file_import_vcard", "x.vcf",
         "BEGIN:VCARD\r\nFN:Jos\xC3\xA9 M\xC3\xBCller\r\nEND:VCARD\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        restartWith(AnnaAndBoris1251);
        dialogs.answerFile(stored(root.write(c.fileName, c.content)));
        dialogs.answer(Answer::No);
        item(c.command)->trigger();
        EXPECT_EQ(codePage(), CardCodePage::SingleByte);
        EXPECT_EQ(storeNames(), (Strings{"\xC0\xED\xED\xE0", "Boris", "Jos Mller"}));
        std::string told;
        for (const auto& shown : dialogs.shown())
            told += shown.text + "\n";
        // The report lists each shortened name on its own CR LF line: the original UTF-8 name, an
        // arrow, and the name that was kept.
        EXPECT_NE(told.find("\r\nJos\xC3\xA9 M\xC3\xBCller \u2192 Jos Mller"), std::string::npos)
            << told;
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// A Windows-1251 file imported into a UTF-8 one loses nothing, so its letters are converted
// without a question. Only the file dialog and the closing information message appear.
TEST_F(CardCodePageWindowTest, ImportingAWindows1251CardFileIntoAUtf8OneConvertsItsLetters) {
    startWith("[Jos\xC3\xA9]\r\n");
    const auto other = root.write("other.KVE", AnnaAndBoris1251);
    dialogs.answerFile(stored(other));
    item("file_import")->trigger();
    EXPECT_EQ(storeNames(), (Strings{"Jos\xC3\xA9", Anna, "Boris"}));
    // The imported Anna is person 2, and her phone now holds UTF-8 bytes.
    EXPECT_EQ(state.store.person(2).Phones, Strings{Tel});
    EXPECT_EQ(shownKinds(), (Strings{"Open", "Information"}));
}

// "UTF-8" changes only the code page given to new card files, and the program's own texts stay
// Windows-1251. An empty value keeps new card files single-byte as well.
TEST(CodePagesTest, MovrikCodepageUtf8MakesOnlyNewCardFilesUtf8) {
    const CodePages utf8Asked("UTF-8");
    EXPECT_EQ(utf8Asked.forNewCardFiles(), CardCodePage::Utf8);
    EXPECT_EQ(utf8Asked.program().name(), QStringLiteral("windows-1251"));
    const CodePages plain{QByteArray()};
    EXPECT_EQ(plain.forNewCardFiles(), CardCodePage::SingleByte);
    EXPECT_EQ(plain.card().name(), QStringLiteral("windows-1251"));
}

TEST(CodePagesTest, MessagesOfAUtf8CardFileShowBothCodePages) {
    CodePages codePages{QByteArray()};
    CardFileState cardFile;
    // The card file's code page is changed after followCardFile, and card() reports it with no
    // further call. The link must therefore be made before the change.
    codePages.followCardFile(cardFile);
    // A Windows-1251 text of the language file and a UTF-8 name in one message.
    const std::string message = "\xD3\xE4\xE0\xEB\xE8\xF2\xFC Jos\xC3\xA9?";
    EXPECT_EQ(codePages.decodeMixed("\xD3\xE4\xE0\xEB\xE8\xF2\xFC"), QStringLiteral("Удалить"));
    cardFile.codePage = CardCodePage::Utf8;
    EXPECT_EQ(codePages.card().name(), QStringLiteral("UTF-8"));
    EXPECT_EQ(codePages.decodeMixed(message), QStringLiteral("Удалить José?"));
}

TEST(CodePagesTest, NoCodePageHoldsTheReplacementCharacter) {
    const CodePages codePages{QByteArray()};
    EXPECT_FALSE(codePages.of(CardCodePage::Utf8).holds(0xFFFD));
    EXPECT_EQ(codePages.of(CardCodePage::Utf8).encode(QStringLiteral("a\uFFFDb")), "ab");
}

} // namespace
} // namespace movrik
