// Which code page a card file is in, and moving a card file's texts to another code page.
#include "data/CardFileState.h"
#include "data/CardTextConversion.h"
#include "data/PersonStore.h"
#include "data/TMovrik.h"
#include "support/Latin1Encoding.h"
#include "support/TransferFixture.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// A text of bytes and the code page detectCodePage must find for it.
struct DetectionCase {
    const char* what;
    std::string bytes;
    CardCodePage expected;
};

// A file counts as UTF-8 when it starts with a byte-order mark, or holds a multi-byte sequence
// with every sequence well formed. One stray byte, a cut sequence, an overlong form or a surrogate
// makes the file single-byte. The long-ASCII cases check a sequence that is found, or cut off,
// after many plain bytes.
TEST(CardCodePageTest, ACardFileIsUtf8OnlyWhenItsBytesSaySo) {
    const DetectionCase cases[] = {
        {"empty file", "", CardCodePage::SingleByte},
        {"ASCII only", "[Anna]\r\nPhone=\"555\"\r\n", CardCodePage::SingleByte},
        {"UTF-8 letters", "[Jos\xC3\xA9]\r\n[\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0]\r\n",
         CardCodePage::Utf8},
        {"byte-order mark and ASCII", "\xEF\xBB\xBF[Anna]\r\n", CardCodePage::Utf8},
        {"Windows-1251 letters", "[\xC0\xED\xED\xE0]\r\n[\xCF\xE5\xF2\xF0]\r\n",
         CardCodePage::SingleByte},
        {"UTF-8 with one Windows-1251 byte", "[Jos\xC3\xA9]\r\n[\xE9]\r\n",
         CardCodePage::SingleByte},
        {"sequence cut at the end", "[Jos\xC3", CardCodePage::SingleByte},
        {"overlong form", "[\xC0\xAF]", CardCodePage::SingleByte},
        {"surrogate", "[\xED\xA0\x80]", CardCodePage::SingleByte},
        {"four-byte letter", "[\xF0\x9F\x98\x80]", CardCodePage::Utf8},
        {"letter after a long ASCII run", "[Person 1 Surname]\r\n[Jos\xC3\xA9]",
         CardCodePage::Utf8},
        {"cut after a long ASCII run", "[Person 1 Surname]\r\n[Jos\xC3", CardCodePage::SingleByte},
    };
    for (const DetectionCase& c : cases)
        EXPECT_EQ(detectCodePage(c.bytes), c.expected) << c.what;
}

// The second argument decides for text that shows neither code page, such as an empty or
// ASCII-only file. A byte that cannot be UTF-8 still makes the file single-byte.
TEST(CardCodePageTest, PlainAsciiTakesTheCodePageOfNewCardFiles) {
    EXPECT_EQ(detectCodePage("[Anna]\r\n", CardCodePage::Utf8), CardCodePage::Utf8);
    EXPECT_EQ(detectCodePage("", CardCodePage::Utf8), CardCodePage::Utf8);
    EXPECT_EQ(detectCodePage("[\xC0\xED\xED\xE0]\r\n", CardCodePage::Utf8),
              CardCodePage::SingleByte);
}

// Puts the byte E9 into every text field and leaves the birthday as digits, so a test can see each
// field converted and the birthday untouched.
TMovrik personWithEveryText(std::string name) {
    TMovrik person;
    person.Name = std::move(name);
    person.Birthday = "19800101";
    person.Phones = {"+1 555 \xE9"};
    person.WebAddresses = {"http://example.org/\xE9"};
    person.EMails = {"jos\xE9@example.org"};
    person.AddressLines = {"Rue \xE9", "Paris"};
    person.Pictures = {"PHOTOS\\\xE9.jpg"};
    return person;
}

// With the test's Latin-1 encoding, the byte E9 becomes the bytes C3 A9 in every field, and
// convert returns true because nothing was lost.
TEST(CardCodePageTest, ConversionToUtf8ConvertsEveryText) {
    const test::Latin1Encoding latin1;
    TMovrik person = personWithEveryText("Jos\xE9");
    EXPECT_TRUE(
        CardTextConversion(CardCodePage::SingleByte, CardCodePage::Utf8, latin1).convert(person));
    EXPECT_EQ(person.Name, "Jos\xC3\xA9");
    EXPECT_EQ(person.Phones, std::vector<std::string>{"+1 555 \xC3\xA9"});
    EXPECT_EQ(person.WebAddresses, std::vector<std::string>{"http://example.org/\xC3\xA9"});
    EXPECT_EQ(person.EMails, std::vector<std::string>{"jos\xC3\xA9@example.org"});
    EXPECT_EQ(person.AddressLines, (std::vector<std::string>{"Rue \xC3\xA9", "Paris"}));
    EXPECT_EQ(person.Pictures, std::vector<std::string>{"PHOTOS\\\xC3\xA9.jpg"});
    EXPECT_EQ(person.Birthday, "19800101");
}

// convertPath works in both directions. A path whose bytes have no single-byte form stays as it
// is, and a plain ASCII path is unchanged.
TEST(CardCodePageTest, PicturePathsNameTheSameFileInEitherCodePage) {
    const test::Latin1Encoding latin1;
    struct Case {
        CardCodePage from;
        std::string path;
        std::string converted;
    };
    const Case cases[] = {
        {CardCodePage::SingleByte, "PHOTOS\\\xE9.jpg", "PHOTOS\\\xC3\xA9.jpg"},
        {CardCodePage::Utf8, "PHOTOS\\\xC3\xA9.jpg", "PHOTOS\\\xE9.jpg"},
        // A name the single-byte code page cannot hold is kept as the file system's bytes.
        {CardCodePage::SingleByte, "/pics/\xE5\x86\x99.jpg", "/pics/\xE5\x86\x99.jpg"},
        {CardCodePage::Utf8, "/pics/\xE5\x86\x99.jpg", "/pics/\xE5\x86\x99.jpg"},
        {CardCodePage::Utf8, "PHOTOS\\plain.jpg", "PHOTOS\\plain.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case converts into the code page it is not in.
        const CardCodePage to =
            c.from == CardCodePage::Utf8 ? CardCodePage::SingleByte : CardCodePage::Utf8;
        EXPECT_EQ(CardTextConversion(c.from, to, latin1).convertPath(c.path), c.converted);
    }
}

TEST(CardCodePageTest, ConversionToTheSingleByteCodePageTellsWhatItCouldNotKeep) {
    const test::Latin1Encoding latin1;
    const CardTextConversion toLatin1(CardCodePage::Utf8, CardCodePage::SingleByte, latin1);
    bool lost = true;
    // convert(text, lost) sets lost only when a letter has no single-byte form, and drops that
    // letter: "Ann " followed by a two-byte letter becomes "Ann ".
    EXPECT_EQ(toLatin1.convert("Jos\xC3\xA9", lost), "Jos\xE9");
    EXPECT_FALSE(lost);
    EXPECT_EQ(toLatin1.convert("Ann \xD0\x90", lost), "Ann ");
    EXPECT_TRUE(lost);

    TMovrik person;
    person.Name = "Anna";
    person.AddressLines = {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"};
    // A person with a lost letter in any field makes convert return false.
    EXPECT_FALSE(toLatin1.convert(person));
    EXPECT_EQ(person.Name, "Anna");
}

// Person 1 keeps only texts that convert whole, so only person 2, whose first letter has no
// single-byte form, counts as losing. GetPersonNumber then finds person 1 under its converted
// name.
TEST(CardCodePageTest, AStoreIsConvertedPersonByPersonAndCountsWhoLostLetters) {
    const test::Latin1Encoding latin1;
    PersonStore store;
    store.appendPerson(personWithEveryText("Jos\xC3\xA9"));
    store.appendPerson(personWithEveryText("\xD0\x90nna"));
    store.person(1).AddressLines = {"Paris"};
    store.person(1).Phones.clear();
    store.person(1).WebAddresses.clear();
    store.person(1).EMails.clear();
    const int losing =
        CardTextConversion(CardCodePage::Utf8, CardCodePage::SingleByte, latin1).convert(store);
    EXPECT_EQ(losing, 1);
    EXPECT_EQ(store.person(1).Name, "Jos\xE9");
    EXPECT_EQ(store.person(2).Name, "nna");
    EXPECT_EQ(store.GetPersonNumber("Jos\xE9"), 1);
}

// Converting into the same code page returns the bytes as they are, even ones that are not valid
// UTF-8, and reports nothing lost.
TEST(CardCodePageTest, TheSameCodePageChangesNothing) {
    const test::Latin1Encoding latin1;
    bool lost = true;
    EXPECT_EQ(CardTextConversion(CardCodePage::Utf8, CardCodePage::Utf8, latin1)
                  .convert("\xFF damaged", lost),
              "\xFF damaged");
    EXPECT_FALSE(lost);
}

class CardCodePageTransferTest : public test::TransferFixture {
protected:
    // Tests change storeCodePage after construction and expect the transfer to use the new value.
    CardCodePageTransferTest() { transfer.convertInto(storeCodePage, latin1); }

    test::Latin1Encoding latin1;
    CardCodePage storeCodePage = CardCodePage::SingleByte;
};

TEST_F(CardCodePageTransferTest, PersonsOfAUtf8CardFileComeIntoASingleByteStoreConverted) {
    dir.write("utf8.KVE", "[Jos\xC3\xA9]\r\nAddress=\"M\xC3\xBCller\"\r\n"
                          "[Ann \xD0\x90]\r\nPhone=\"\xD0\x9F 1\"\r\nPicture=\"\xD0\x9F.jpg\"\r\n");
    // The listed file is in UTF-8, wider than the single-byte store. Loading every person drops
    // the letters that have no single-byte form, and one Message names who lost them.
    transfer.LoadList("utf8.KVE");
    EXPECT_EQ(list.codePage(), CardCodePage::Utf8);
    EXPECT_TRUE(transfer.listedNeedsWiderCodePage());
    transfer.setTransferFilePath("utf8.KVE");
    transfer.SelectAllPersons();
    transfer.ProcessSelectedPersons(LoadMode);

    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Jos\xE9", "Ann "}));
    EXPECT_EQ(store.person(1).AddressLines, std::vector<std::string>{"M\xFCller"});
    EXPECT_EQ(store.person(2).Phones, std::vector<std::string>{" 1"});
    // A picture path keeps its bytes when the single-byte code page cannot hold them, as
    // convertPath does.
    EXPECT_EQ(store.person(2).Pictures, std::vector<std::string>{"\xD0\x9F.jpg"});
    // The person who lost letters is named.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Message");
    EXPECT_NE(dialogs.shown()[0].text.find("\r\nAnn "), std::string::npos);
}

// A single-byte file loaded into a UTF-8 store loses nothing, so no dialog is shown.
TEST_F(CardCodePageTransferTest, ASingleByteCardFileComesIntoAUtf8StoreWhole) {
    storeCodePage = CardCodePage::Utf8;
    dir.write("latin1.KVE", "[Jos\xE9]\r\nAddress=\"M\xFCller\"\r\n");
    loadWholeFile("latin1.KVE");
    EXPECT_FALSE(transfer.listedNeedsWiderCodePage());
    EXPECT_EQ(storeNames(), std::vector<std::string>{"Jos\xC3\xA9"});
    EXPECT_EQ(store.person(1).AddressLines, std::vector<std::string>{"M\xC3\xBCller"});
    EXPECT_TRUE(dialogs.shown().empty());
    // The store's own names are listed in its code page.
    transfer.listStorePersons();
    EXPECT_EQ(list.codePage(), CardCodePage::Utf8);
}

// Persons saved into another card file go in that file's code page.
struct SaveIntoCase {
    const char* what;
    CardCodePage store;
    std::string name;
    std::string address;
    std::string fileBefore;
    std::string fileAfter;
};

// The file's own code page decides the bytes of each appended person. A file of plain ASCII shows
// no code page of its own, so it takes the store's bytes.
TEST_F(CardCodePageTransferTest, PersonsSavedIntoAnotherCardFileTakeItsCodePage) {
    const SaveIntoCase cases[] = {
        {"UTF-8 store into a single-byte file", CardCodePage::Utf8, "Jos\xC3\xA9", "M\xC3\xBCller",
         "[Ren\xE9]\r\n", "[Ren\xE9]\r\n[Jos\xE9]\r\nAddress=\"M\xFCller\"\r\n"},
        {"single-byte store into a UTF-8 file", CardCodePage::SingleByte, "Jos\xE9", "M\xFCller",
         "[Ren\xC3\xA9]\r\n", "[Ren\xC3\xA9]\r\n[Jos\xC3\xA9]\r\nAddress=\"M\xC3\xBCller\"\r\n"},
        {"an ASCII file takes the store's bytes", CardCodePage::Utf8, "Jos\xC3\xA9", "Ann",
         "[Bob]\r\n", "[Bob]\r\n[Jos\xC3\xA9]\r\nAddress=\"Ann\"\r\n"},
    };
    for (const SaveIntoCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store and a freshly written file.
        store.empty();
        storeCodePage = c.store;
        store.person(store.appendPerson(c.name)).AddressLines = {c.address};
        dir.write("other.KVE", c.fileBefore);
        transfer.listStorePersons();
        transfer.SelectAllPersons();
        transfer.setTransferFilePath("other.KVE");
        transfer.ProcessSelectedPersons(SaveMode);
        EXPECT_EQ(test::readBytes(dir / "other.KVE"), c.fileAfter);
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(CardCodePageTransferTest, ASingleByteFileThatCannotHoldALetterIsConvertedOrLeftWithout) {
    storeCodePage = CardCodePage::Utf8;
    store.appendPerson("Ann \xD0\x90");
    store.appendPerson("Jos\xC3\xA9");
    const std::string before = "[M\xFCller]\r\n";
    // Saving a UTF-8 store into a single-byte file asks once. No saves only the persons who fit,
    // converted to single bytes. Yes rewrites the whole file in UTF-8, its existing person
    // included, and then appends both persons.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dir.write("other.KVE", before);
        dialogs.clearShown();
        dialogs.answer(answer);
        transfer.listStorePersons();
        transfer.SelectAllPersons();
        transfer.setTransferFilePath("other.KVE");
        transfer.ProcessSelectedPersons(SaveMode);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, "YesNo");
        // The question names who would lose letters, and only them.
        EXPECT_NE(dialogs.shown()[0].text.find("\r\nAnn \xD0\x90"), std::string::npos);
        EXPECT_EQ(dialogs.shown()[0].text.find("Jos"), std::string::npos);
        // Never a substituted byte: without the conversion the person is not saved.
        EXPECT_EQ(test::readBytes(dir / "other.KVE"),
                  answer == Answer::No ? before + "[Jos\xE9]\r\n"
                                       : "[M\xC3\xBCller]\r\n[Ann \xD0\x90]\r\n[Jos\xC3\xA9]\r\n");
    }
}

} // namespace
} // namespace movrik
