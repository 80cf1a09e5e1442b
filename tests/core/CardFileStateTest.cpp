/*
 * Checks that a card file loaded whole and then saved whole keeps what the program does not model:
 * the byte-order mark, the line-end style, lines it cannot read, and the bytes after the end mark.
 * Each test writes raw bytes into the fixture's directory and loads them with loadWholeFile. It
 * then inspects the store and cardFile, saves through the fixture's transfer, and compares the
 * bytes on disk. saveIntoFile drives the list, select, set path and process sequence that appends
 * the store's persons into a second file. The last test checks that a change on disk is recognised
 * by content, and that recording a snapshot as noticed stops that same content being reported
 * again.
 */
#include "data/CardFileState.h"
#include "support/TransferFixture.h"

#include <chrono>
#include <thread>

namespace movrik {
namespace {

using test::readBytes;
using Strings = std::vector<std::string>;

// Card files as other tools write them: loaded, then saved whole, as the window's Save does.
class CardFileStateTest : public test::TransferFixture {
protected:
    // Hands the save the cardFile state that the last load filled in, so the save can reproduce
    // what was read.
    void saveWholeFile(const std::string& file) { transfer.SaveCardFile(file, cardFile); }

    // Appends the store's persons into another card file, as Save as and Export do.
    void saveIntoFile(const std::string& file) {
        // The four calls run in this order: the persons are listed, all of them are selected, the
        // target path is set, and only then are the selected persons processed in SaveMode.
        transfer.listStorePersons();
        transfer.SelectAllPersons();
        transfer.setTransferFilePath(file);
        transfer.ProcessSelectedPersons(SaveMode);
    }
};

// The three-byte UTF-8 byte-order mark, held as a string_view over the literal so its bytes are
// used exactly as written.
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A file nobody edited is written back byte for byte, whatever other tools put into it.
TEST_F(CardFileStateTest, AFileNobodyEditedIsSavedByteForByte) {
    // Each case gives a label for failure output, the raw file bytes, and the names the store must
    // hold after loading.
    const struct {
        const char* label;
        std::string bytes;
        Strings names;
    } cases[] = {
        {"a byte-order mark",
         std::string(Bom) + "[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n",
         {"Anna", "Boris"}},
        {"LF line ends", "[Anna]\nPhone=\"1\"\n[Boris]\nEMail=\"b@x\"\n", {"Anna", "Boris"}},
        {"LF line ends, the last line unended", "[Anna]\nPhone=\"1\"", {"Anna"}},
        {"unknown lines",
         "; written by hand\r\n\r\n[Anna]\r\n# a comment\r\nPhone=\"1\"\r\nFax=\"555-0100\"\r\n"
         "phone=\"2\"\r\nNote=\"met at conference\"\r\n\r\n[Boris]\r\nAddress=\"x\"\r\n",
         {"Anna", "Boris"}},
        {"bytes after the end mark",
         "[Anna]\r\nPhone=\"1\"\r\n\x1a[Ghost]\r\n\x1a\x01junk",
         {"Anna"}},
        {"values in another order", "[Anna]\r\nBirthday=\"19800101\"\r\nPhone=\"1\"\r\n", {"Anna"}},
        {"a second section of a name", "[A]\r\nPhone=\"1\"\r\n[A]\r\nPhone=\"2\"\r\n", {"A"}},
        {"a header holding a LF in a CR LF file",
         "[Anna]\r\nPhone=\"1\"\r\n[Bo\nris]\r\nPhone=\"2\"\r\n[Clara]\r\n",
         {"Anna", "Clara"}},
        {"every kind at once",
         std::string(Bom) + "top\n[Anna]\nFax=\"1\"\n\n[Boris]\nphone=\"2\"\n\x1atail\n",
         {"Anna", "Boris"}},
    };
    for (const auto& c : cases) {
        dir.write("x.KVE", c.bytes);
        // The store is emptied before each load so that names from the previous case do not pile
        // up, and each case overwrites the same file with its own bytes.
        store.empty();
        loadWholeFile("x.KVE");
        EXPECT_EQ(storeNames(), c.names) << c.label;
        EXPECT_FALSE(cardFile.unreadable) << c.label;
        saveWholeFile("x.KVE");
        // The round trip must be exact even where the store holds fewer persons than the file has
        // headers. Examples are the [Ghost] header after byte 26, the header holding a LF, and the
        // second [A] section.
        EXPECT_EQ(readBytes(dir / "x.KVE"), c.bytes) << c.label;
    }
}

TEST_F(CardFileStateTest, AByteOrderMarkCostsNoPersonAndStaysWhenPersonsChange) {
    dir.write("x.KVE", std::string(Bom) + "[Anna]\r\nPhone=\"1\"\r\n");
    loadWholeFile("x.KVE");
    ASSERT_EQ(storeNames(), Strings{"Anna"});
    // The mark is recorded as file state instead of being read into the first header, which is why
    // Anna's name comes out without it.
    EXPECT_TRUE(cardFile.byteOrderMark);
    EXPECT_EQ(cardFile.codePage, CardCodePage::Utf8);
    store.person(1).Phones = {"2"};
    store.appendPerson("Boris");
    saveWholeFile("x.KVE");
    // Anna's phone is rewritten in her section, and Boris, added after loading, is appended with
    // CR LF, the file's own line end, with the mark still in front.
    EXPECT_EQ(readBytes(dir / "x.KVE"), std::string(Bom) + "[Anna]\r\nPhone=\"2\"\r\n[Boris]\r\n");
}

TEST_F(CardFileStateTest, AFileWithLfLineEndsIsReadByThemAndWrittenWithThem) {
    dir.write("x.KVE", "[Anna]\nPhone=\"1\"\nEMail=\"a@x\"\n[Boris]\nAddress=\"Main St\"\n");
    loadWholeFile("x.KVE");
    ASSERT_EQ(storeNames(), (Strings{"Anna", "Boris"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"1"});
    EXPECT_EQ(store.person(1).EMails, Strings{"a@x"});
    EXPECT_EQ(store.person(2).AddressLines, Strings{"Main St"});
    // The line end is detected from the file, and the store's values show that LF alone ended each
    // line.
    EXPECT_EQ(cardFile.lineEnding, LineEnding::Lf);

    store.appendPerson("Clara");
    store.person(3).Phones = {"3"};
    saveWholeFile("x.KVE");
    // Clara, who is new, is written with LF as well, so the whole file keeps one line-end style.
    EXPECT_EQ(readBytes(dir / "x.KVE"), "[Anna]\nPhone=\"1\"\nEMail=\"a@x\"\n[Boris]\n"
                                        "Address=\"Main St\"\n[Clara]\nPhone=\"3\"\n");

    // Persons saved into another LF file take its line ends.
    dir.write("other.KVE", "[Old]\n");
    saveIntoFile("other.KVE");
    // The existing [Old] line stays first, and the appended persons match x.KVE byte for byte,
    // because both files use LF.
    EXPECT_EQ(readBytes(dir / "other.KVE"), "[Old]\n" + readBytes(dir / "x.KVE"));
}

TEST_F(CardFileStateTest, InACrLfFileALoneLfNeverEndsALineNorEntersAName) {
    dir.write("x.KVE", "[Anna]\r\nAddress=\"one\ntwo\"\r\n[Bo\nris]\r\nPhone=\"2\"\r\n");
    loadWholeFile("x.KVE");
    // In a CR LF file a header holding a lone LF is not listed, so the Phone line under it belongs
    // to no loaded person.
    EXPECT_EQ(listed(), Strings{"Anna"});
    ASSERT_EQ(storeNames(), Strings{"Anna"});
    EXPECT_EQ(store.person(1).AddressLines, Strings{"one\ntwo"});
    EXPECT_TRUE(store.person(1).Phones.empty()) << "the lines after the header are not Anna's";

    // Edited, Anna keeps the lines she could not read, after her values.
    store.person(1).Phones = {"1"};
    saveWholeFile("x.KVE");
    // Anna's unread Address line is written first and her new Phone after it. The unlisted header
    // and its line are carried through unchanged.
    EXPECT_EQ(readBytes(dir / "x.KVE"),
              "[Anna]\r\nAddress=\"one\ntwo\"\r\nPhone=\"1\"\r\n[Bo\nris]\r\nPhone=\"2\"\r\n");
}

TEST_F(CardFileStateTest, AnEditedPersonKeepsItsUnknownLinesInTheirPlaces) {
    dir.write("x.KVE", "; top\r\n[Anna]\r\n# first\r\nAddress=\"a\"\r\nFax=\"555-0100\"\r\n"
                       "Phone=\"1\"\r\nphone=\"lower\"\r\nNote=\"met at conference\"\r\n\r\n"
                       "[Boris]\r\n");
    loadWholeFile("x.KVE");
    ASSERT_EQ(storeNames(), (Strings{"Anna", "Boris"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"1"});
    store.person(1).Phones = {"1", "2"};
    store.person(1).EMails = {"a@x"};
    store.person(1).Birthday = "19800101";
    saveWholeFile("x.KVE");
    // The new second Phone goes right after the first, before the lowercase phone line, which is
    // not a known key. EMail and Birthday, which Anna lacked, go after the trailing blank line at
    // her section's end, just before [Boris].
    EXPECT_EQ(readBytes(dir / "x.KVE"),
              "; top\r\n[Anna]\r\n# first\r\nAddress=\"a\"\r\nFax=\"555-0100\"\r\n"
              "Phone=\"1\"\r\nPhone=\"2\"\r\nphone=\"lower\"\r\nNote=\"met at conference\"\r\n\r\n"
              "EMail=\"a@x\"\r\nBirthday=\"19800101\"\r\n[Boris]\r\n");
}

TEST_F(CardFileStateTest, APersonMovedToAnotherFileTakesItsUnknownLinesAlong) {
    dir.write("x.KVE", "[Anna]\r\nPhone=\"1\"\r\nFax=\"555-0100\"\r\n");
    loadWholeFile("x.KVE");
    dir.write("other.KVE", "\xEF\xBB\xBF[Old]\r\n\x1a kept");
    saveIntoFile("other.KVE");
    // Anna is inserted after [Old] but before byte 26, so the text after the end mark stays at the
    // file's end.
    EXPECT_EQ(readBytes(dir / "other.KVE"),
              "\xEF\xBB\xBF[Old]\r\n[Anna]\r\nPhone=\"1\"\r\nFax=\"555-0100\"\r\n\x1a kept")
        << "the other file keeps its byte-order mark and what follows its end mark";

    store.empty();
    loadWholeFile("other.KVE");
    ASSERT_EQ(storeNames(), (Strings{"Old", "Anna"}));
    // Reloading shows that the Fax line moved with Anna as one of her kept lines, not as a value.
    EXPECT_EQ(store.person(2).KeptLines, (std::vector<KeptLine>{{2, "Fax=\"555-0100\""}}));
}

TEST_F(CardFileStateTest, AFileThatHoldsTextButNoPersonIsUnreadable) {
    // Empty files, blank-only files and a bare mark are not unreadable. Text with no usable header
    // is unreadable, as with a vCard, plain text, or a header that only follows byte 26.
    const struct {
        std::string bytes;
        bool unreadable;
    } cases[] = {
        {"", false},
        {"\r\n\r\n", false},
        {std::string(Bom), false},
        {"BEGIN:VCARD\r\nFN:Anna\r\nEND:VCARD\r\n", true},
        {"just text", true},
        {"\x1a[Anna]\r\n", true},
        {"[Anna]\r\n", false},
    };
    for (const auto& c : cases) {
        dir.write("x.KVE", c.bytes);
        loadWholeFile("x.KVE");
        EXPECT_EQ(cardFile.unreadable, c.unreadable) << c.bytes;
    }
}

TEST_F(CardFileStateTest, AChangeOnDiskIsToldByContentNotByTime) {
    dir.write("x.KVE", "[Anna]\r\n");
    loadWholeFile("x.KVE");
    const auto file = dir / "x.KVE";
    EXPECT_FALSE(cardFile.changedOnDisk(fileSnapshot(file)));

    // Rewritten with the same bytes (a touch): nothing to lose.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dir.write("x.KVE", "[Anna]\r\n");
    EXPECT_FALSE(cardFile.changedOnDisk(fileSnapshot(file)));

    // Another window's save, also of the same size.
    dir.write("x.KVE", "[Anne]\r\n");
    // The new bytes have the same length as the old, so neither size nor time tells the two apart;
    // only the content does.
    EXPECT_TRUE(cardFile.changedOnDisk(fileSnapshot(file)));
    EXPECT_TRUE(cardFile.changeNotNoticed(fileSnapshot(file)));
    // Storing the current snapshot in changeNoticed turns changeNotNoticed off for that same
    // content, while changedOnDisk still compares against the last load.
    cardFile.changeNoticed = fileSnapshot(file);
    EXPECT_FALSE(cardFile.changeNotNoticed(fileSnapshot(file)));

    // This program's own save is what it knows of the file now.
    saveWholeFile("x.KVE");
    EXPECT_FALSE(cardFile.changedOnDisk(fileSnapshot(file)));

    // A file removed loses nothing when written; one never read has nothing to compare.
    std::filesystem::remove(file);
    EXPECT_FALSE(cardFile.changedOnDisk(fileSnapshot(file)));
    dir.write("x.KVE", "[Anna]\r\n");
    EXPECT_FALSE(CardFileState{}.changedOnDisk(fileSnapshot(file)));
}

} // namespace
} // namespace movrik
