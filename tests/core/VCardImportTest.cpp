// vCards into the store and into card files, and persons out into vCards.
#include "data/VCardImport.h"
#include "data/PersonStore.h"
#include "data/PersonUid.h"
#include "data/PhotoFolder.h"
#include "data/VCardConversion.h"
#include "data/VCardExport.h"
#include "data/VCardWriter.h"
#include "platform/FileError.h"
#include "support/Latin1Encoding.h"
#include "support/TransferFixture.h"

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using test::readBytes;

// Default photo bytes; the photo tests read them back from the photo folder to show the file is
// written unchanged.
const std::string Jpeg = "\xFF\xD8\xFF\xE0jpeg";
// Every import and export here uses this name, and derivedUid combines it with a person's name, so
// the same person under another card file gets another UID.
constexpr std::string_view CardFileName = "cards.KVE";

VCardContact withUid(VCardContact made, std::string uid) {
    made.uid = std::move(uid);
    return made;
}

VCardContact contact(std::string name, Strings phones = {}) {
    VCardContact made;
    made.name = std::move(name);
    made.phones = std::move(phones);
    return made;
}

// Appends one photo. When calls are nested, the inner call's photo comes first, so
// withPhoto(withPhoto(c, gif)) yields the GIF and then the JPEG.
VCardContact withPhoto(VCardContact made, std::string bytes = Jpeg, std::string type = "JPEG") {
    made.photos.push_back(VCardPhoto{std::move(bytes), std::move(type)});
    return made;
}

class VCardImportTest : public test::TransferFixture {
protected:
    // Builds a fresh VCardImport for each call. unreadable is the number of cards the reader could
    // not parse, and it comes back unchanged as report.unreadableCards.
    VCardImportReport intoStore(std::vector<VCardContact> contacts, int unreadable = 0) {
        return VCardImport(encoding, photos, CardFileName)
            .intoStore(VCardFile{std::move(contacts), unreadable}, store, dialogs, texts);
    }

    // Built on the fixture's paths, so photos land in a PHOTOS folder inside the test directory.
    PhotoFolder photos{paths};
    test::Latin1Encoding encoding;
};

TEST_F(VCardImportTest, AChangedCardOfTheSameUidReplacesOnlyOnYes) {
    TMovrik& anna = store.person(store.appendPerson("Anna"));
    anna.Phones = {"old"};
    anna.Uid = "uid-anna";
    store.person(store.appendPerson("Boris")).Phones = {"old"};
    // Person 1 is made current so the check below shows the import resets it to 0.
    store.setCurrentPerson(1);
    dialogs.answer(Answer::Yes);
    // The first question, for Anna, gets Yes; the second, for Boris, gets No.
    dialogs.answer(Answer::No);
    // Boris has no UID of his own: he is known by the one an export gives him.
    const VCardImportReport report =
        intoStore({contact("Clara", {"1"}), withUid(contact("Anna", {"2"}), "uid-anna"),
                   withUid(contact("Boris", {"3"}), derivedUid(CardFileName, "Boris"))},
                  2);

    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara"}));
    // Anna is matched by her stored UID and replaced at index 1, so her phone is now "2".
    EXPECT_EQ(store.person(1).Phones, Strings{"2"});
    EXPECT_EQ(store.person(1).Uid, "uid-anna");
    EXPECT_EQ(store.person(2).Phones, Strings{"old"});
    // Clara is unknown, so she is appended without a question.
    EXPECT_EQ(store.person(3).Phones, Strings{"1"});
    EXPECT_EQ(store.CurrentPerson(), 0);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.replaced, 1);
    EXPECT_EQ(report.notReplaced, 1);
    // The two unreadable cards passed in above are only counted.
    EXPECT_EQ(report.unreadableCards, 2);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "Anna\r\nalready exists");
    EXPECT_EQ(dialogs.shown()[0].caption, "Attention");
}

TEST_F(VCardImportTest, TheSameCardAgainIsSkippedAndAnotherPersonOfTheNameGetsANameOfItsOwn) {
    store.person(store.appendPerson("John Smith")).Phones = {"1"};
    dialogs.answer(Answer::No);
    const VCardImportReport report =
        intoStore({contact("John Smith", {"1"}), contact("John Smith", {"2"}),
                   contact("John Smith", {"3"}), contact("John Smith", {"2"}),
                   withUid(contact("Ann"), "u1"), withUid(contact("Ann", {"5"}), "u1")});

    EXPECT_EQ(storeNames(), (Strings{"John Smith", "John Smith (2)", "John Smith (3)", "Ann"}));
    EXPECT_EQ(store.person(2).Phones, Strings{"2"});
    EXPECT_EQ(store.person(3).Phones, Strings{"3"});
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(report.sameAgain, 2);
    EXPECT_EQ(report.notReplaced, 1);
    EXPECT_EQ(report.renamed, (Strings{"John Smith (2)", "John Smith (3)"}));
    // The card of the same UID changed within the file: the store asks about it.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(report.summary(texts, encoding).find("name:\r\n- John Smith (2)\r\n- John Smith (3)"),
              std::string::npos)
        << report.summary(texts, encoding);
}

TEST_F(VCardImportTest, AFullStoreTakesNoMoreAndCountsThoseLeftOut) {
    // One slot short of Capacity, so exactly one new person still fits.
    for (int i = 1; i < PersonStore::Capacity; ++i)
        store.appendPerson("P" + std::to_string(i));
    const VCardImportReport report =
        intoStore({contact("New 1"), contact("New 2"), contact("New 3")});
    EXPECT_EQ(store.PersonCount(), PersonStore::Capacity);
    EXPECT_EQ(store.person(PersonStore::Capacity).Name, "New 1");
    EXPECT_EQ(report.imported, 1);
    // New 2 and New 3 found no slot and are counted as left out.
    EXPECT_EQ(report.leftOut, 2);
}

TEST_F(VCardImportTest, APersonTakesNothingFromTheRecordItIsBuiltIn) {
    // A new card file leaves the old records in the store's slots.
    TMovrik& old = store.person(store.appendPerson("Old"));
    old.AddressLines = {"street"};
    old.Birthday = "19700101";
    old.Phones = {"1", "2"};
    old.EMails = {"old@example.org"};
    old.WebAddresses = {"http://example.org/old"};
    old.Pictures = {"old.jpg"};
    old.Uid = "uid-old";
    old.KeptLines = {{0, "X-Old=1"}};
    old.AsRead.bytes = "[Old]\r\n";
    // Emptying the store leaves the old record's data in its slot for the next person built there.
    store.empty();
    intoStore({contact("New", {"3"})});

    TMovrik expected;
    expected.clear("New");
    expected.Phones = {"3"};
    ASSERT_EQ(store.PersonCount(), 1);
    // The new person equals a freshly cleared record with only the card's phone: no field of Old
    // survives.
    EXPECT_EQ(store.person(1), expected);
    EXPECT_TRUE(store.person(1).AsRead.bytes.empty());

    // In a full store, a person that replaces another is built apart.
    store.person(1).Uid = "uid-new";
    // Appends P2 through P1000, filling the store with the new person at index 1.
    for (int i = 2; i <= PersonStore::Capacity; ++i)
        store.appendPerson("P" + std::to_string(i));
    dialogs.answer(Answer::Yes);
    const VCardImportReport report = intoStore({withUid(contact("New", {"4"}), "uid-new")});
    EXPECT_EQ(report.replaced, 1);
    expected.Phones = {"4"};
    expected.Uid = "uid-new";
    EXPECT_EQ(store.person(1), expected);
    // The replacement happened in place; the last slot still holds P1000, so nothing was pushed
    // out or appended.
    EXPECT_EQ(store.person(PersonStore::Capacity).Name, "P1000");
}

TEST(VCardConversionTest, ConvertsEveryValueFromItsFirstByteThatIsNoPrintableAscii) {
    const test::Latin1Encoding encoding;
    // What each odd character becomes in the code page: nothing when it is left out.
    const std::vector<std::pair<std::string, std::string>> odd = {
        {"\x01", ""}, {"\x1F", ""}, {"\x7F", ""}, {"\xC3\xA9", "\xE9"}, {"\xD0\x96", ""}};
    // Every length and every position of the odd character are tried, so the first byte that is
    // not printable ASCII is found wherever it sits.
    for (std::size_t length = 1; length <= 24; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& [utf8, kept] : odd) {
                VCardContact contact;
                contact.name = "N";
                contact.uid = std::string(length, 'u').replace(at, 1, utf8);
                SCOPED_TRACE(testing::PrintToString(contact.uid));
                std::vector<VCardNote> notes;
                const TMovrik person = personFromContact(std::move(contact), encoding, notes);
                EXPECT_EQ(person.Uid, std::string(length, 'u').replace(at, 1, kept));
                // A dropped character leaves exactly one note; a character converted into the code
                // page leaves none.
                EXPECT_EQ(notes.size(), kept.empty() ? 1u : 0u);
            }
        }
    }
}

TEST_F(VCardImportTest, KeepsOnlyWhatTheCodePageHoldsAndNamesWhoLostSomething) {
    // The emoji in the name is dropped and the space before it trimmed. The phone made only of an
    // emoji is dropped whole, so one phone remains.
    VCardContact lost = contact("José \xF0\x9F\x98\x80", {"+1\x1A 555", "\xF0\x9F\x93\x9E"});
    lost.addressLines = {"Rue \xD0\x96", "line\x01two", "del\x7F tab\t"};
    // No character of this name fits the code page, so the card has no usable name and is skipped.
    VCardContact unnamed = contact("\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", {"+7 1"});
    unnamed.emails = {"anna@example.ru"};
    const VCardImportReport report =
        intoStore({lost, unnamed, contact("\xD0\x96"), contact("Plain", {"1"})});

    ASSERT_EQ(store.PersonCount(), 2);
    const TMovrik& kept = store.person(1);
    EXPECT_EQ(kept.Name, "Jos\xE9");
    EXPECT_EQ(kept.Phones, Strings{"+1 555"});
    // The address loses the unsupported character, the control byte, the delete byte and the tab.
    EXPECT_EQ(kept.AddressLines, (Strings{"Rue ", "linetwo", "del tab"}));
    // The cards without a name that the code page holds are told apart by what it holds.
    EXPECT_EQ(report.namesNotHeld, 2);
    // Two cards are skipped for their names. Only one entry is listed, and the bare card with no
    // other values adds none.
    EXPECT_EQ(report.namesNotHeldCards, Strings{"anna@example.ru"});
    ASSERT_EQ(report.notKept.persons().size(), 1u);
    EXPECT_EQ(report.notKept.persons()[0].name, "Jos\xE9");
    EXPECT_EQ(report.notKept.persons()[0].notes[0].problem, VCardProblem::CharactersDropped);
    // The name that lost letters is named as the card gave it.
    EXPECT_EQ(report.namesCut, Strings{"José \xF0\x9F\x98\x80 \u2192 José"});
    // No value holds a byte the card file's readers treat specially.
    for (const std::string* value : {&kept.Name, &kept.Phones[0], &kept.AddressLines[1]})
        EXPECT_EQ(value->find_first_of("\r\n\x1A"), std::string::npos);
}

TEST_F(VCardImportTest, ANameThatLostLettersAndANameTakenAreToldApart) {
    store.person(store.appendPerson("Jos\xE9")).Phones = {"1"};
    // After losing the emoji this name becomes a name the store already holds, so it is taken in
    // as José (2).
    VCardContact cut = contact("José \xF0\x9F\x98\x80", {"2"});
    VCardContact lostInAddress = contact("Jos\xC3\xA9", {"3"});
    // Only the address loses a character here; the name survives whole but is taken, which makes
    // this card José (3).
    lostInAddress.addressLines = {"\xD0\x96"};
    VCardContact plainCut = contact("Ann\xF0\x9F\x98\x80");
    const VCardImportReport report =
        intoStore({cut, lostInAddress, plainCut, contact("Jos\xC3\xA9", {"4"})});

    EXPECT_EQ(storeNames(),
              (Strings{"Jos\xE9", "Jos\xE9 (2)", "Jos\xE9 (3)", "Ann", "Jos\xE9 (4)"}));
    EXPECT_EQ(report.renamed, (Strings{"Jos\xE9 (2)", "Jos\xE9 (3)", "Jos\xE9 (4)"}));
    // Only the names that lost letters are named, under the name they were taken in by.
    EXPECT_EQ(report.namesCut,
              (Strings{"José \xF0\x9F\x98\x80 \u2192 José (2)", "Ann\xF0\x9F\x98\x80 \u2192 Ann"}));
}

TEST_F(VCardImportTest, PhotosGoIntoThePhotoFolderUnderFreeNames) {
    // A file whose name differs only in case already exists, so Anna's photo is saved as
    // Anna-2.jpg.
    dir.write("PHOTOS/anna.JPG", "taken");
    VCardContact twoPhotos = withPhoto(withPhoto(contact("Anna", {"2"}), "GIF89a", "GIF"));
    const VCardImportReport report = intoStore(
        {withPhoto(contact("Anna")), withPhoto(contact("A/B:C"), "\x89PNGx", "PNG"), twoPhotos});

    ASSERT_EQ(store.PersonCount(), 3);
    EXPECT_EQ(store.person(1).Pictures, Strings{"PHOTOS\\Anna-2.jpg"});
    EXPECT_EQ(store.person(2).Pictures, Strings{"PHOTOS\\A_B_C.png"});
    EXPECT_EQ(store.person(3).Pictures, (Strings{"PHOTOS\\Anna.gif", "PHOTOS\\Anna-3.jpg"}));
    EXPECT_EQ(report.photosAdded, (Strings{"PHOTOS\\Anna-2.jpg", "PHOTOS\\A_B_C.png",
                                           "PHOTOS\\Anna.gif", "PHOTOS\\Anna-3.jpg"}));
    // Deletes only the listed photo; the file that was there before and the other added photos
    // stay.
    photos.removeAdded({"PHOTOS\\A_B_C.png"});
    EXPECT_FALSE(std::filesystem::exists(dir / "PHOTOS/A_B_C.png"));
    EXPECT_EQ(readBytes(dir / "PHOTOS/anna.JPG"), "taken");
    EXPECT_EQ(readBytes(dir / "PHOTOS/Anna-2.jpg"), Jpeg);
    EXPECT_EQ(readBytes(dir / "PHOTOS/Anna.gif"), "GIF89a");
    EXPECT_TRUE(report.notKept.empty());
}

TEST_F(VCardImportTest, APhotoFolderThatCannotBeWrittenLosesOnlyThePhoto) {
    // A plain file takes the folder's name, so no photo can be written into the folder.
    dir.write("PHOTOS", "a file where the folder should be");
    const VCardImportReport report = intoStore({withPhoto(contact("Anna", {"1"}))});
    ASSERT_EQ(store.PersonCount(), 1);
    EXPECT_EQ(store.person(1).Phones, Strings{"1"});
    // The person is still imported with its phone; only the picture is missing.
    EXPECT_TRUE(store.person(1).Pictures.empty());
    ASSERT_EQ(report.notKept.persons().size(), 1u);
    EXPECT_EQ(report.notKept.persons()[0].notes[0].problem, VCardProblem::PhotoNotSaved);
    EXPECT_EQ(readBytes(dir / "PHOTOS"), "a file where the folder should be");
}

TEST_F(VCardImportTest, IntoACardFileAppendsNewNamesAndKeepsEveryByte) {
    // The old text ends without a line end after [Boris], so the appended text starts with CRLF.
    const std::string old = "[Anna]\r\nPhone=\"1\"\r\nJunk line\r\n[Boris]";
    std::string text = old;
    const VCardImportReport report =
        VCardImport(encoding, photos, CardFileName)
            .intoCardFile(
                VCardFile{{contact("Clara", {"3"}), contact("Anna", {"9"}), contact("Anna", {"1"}),
                           contact("Clara", {"3"}),
                           withUid(contact("Boris", {"4"}), derivedUid(CardFileName, "Boris"))},
                          0},
                text);
    EXPECT_EQ(text, old + "\r\n[Clara]\r\nPhone=\"3\"\r\n[Anna (2)]\r\nPhone=\"9\"\r\n");
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.sameAgain, 2);
    EXPECT_EQ(report.renamed, Strings{"Anna (2)"});
    EXPECT_EQ(report.notReplacedNames, Strings{"Boris"});
    EXPECT_TRUE(dialogs.shown().empty());

    std::string full;
    // 999 sections, so one more person fits and the second is left out.
    for (int i = 1; i < PersonStore::Capacity; ++i)
        full += "[P" + std::to_string(i) + "]\r\n";
    const VCardImportReport limited =
        VCardImport(encoding, photos, CardFileName)
            .intoCardFile(VCardFile{{contact("X"), contact("Y")}, 0}, full);
    EXPECT_EQ(limited.imported, 1);
    EXPECT_EQ(limited.leftOut, 1);
}

TEST_F(VCardImportTest, TheSummaryNamesEveryoneAffected) {
    VCardImportReport report;
    report.imported = 3;
    report.replaced = 1;
    report.unreadableCards = 2;
    report.namesNotHeld = 2;
    report.namesNotHeldCards = {"+86 10 5555"};
    report.leftOut = 4;
    report.withoutName = 1;
    report.withoutNameCards = {"nn@example.org"};
    report.notReplacedNames = {"Dora"};
    // Problems are grouped by kind, and each group lists its persons in the order they were added,
    // each with its value in parentheses where one was given.
    report.notKept.add("Anna", {{VCardProblem::BirthdayWithoutYear, "--03-14"},
                                {VCardProblem::PhotoLink, "http://x"},
                                {VCardProblem::PropertyNotKept, "ORG"}});
    report.notKept.add("Boris", {{VCardProblem::CharactersDropped, ""},
                                 {VCardProblem::PropertyNotKept, "ORG"},
                                 {VCardProblem::PropertyNotKept, "NOTE"}});
    report.notKept.add("Clara", {{VCardProblem::NotUtf8, ""}});
    EXPECT_EQ(report.summary(texts, encoding),
              "Persons imported: 3. Replaced: 1. Not replaced: 0.\r\n"
              "Already in the card file, not replaced:\r\n"
              "- Dora\r\n"
              "Cards skipped because they are damaged or have no name: 2.\r\n"
              "Cards skipped because they have no name: 1.\r\n"
              "- nn@example.org\r\n"
              "Cards skipped because the card file's code page cannot hold their names: 2.\r\n"
              "- +86 10 5555\r\n"
              "A card file holds at most 1000 persons; persons left out: 4.\r\n"
              "\r\n"
              "Values that could not be kept:\r\n"
              "- birthday without a year:\r\n  Anna (--03-14)\r\n"
              "- photo given only as a link:\r\n  Anna (http://x)\r\n"
              "- text not in UTF-8, read in the card file's code page:\r\n  Clara\r\n"
              "- characters the card file's code page cannot hold:\r\n  Boris\r\n"
              "- NOTE (a card file has no place for it):\r\n  Boris\r\n"
              "- ORG (a card file has no place for it):\r\n  Anna\r\n  Boris\r\n"
              "\r\n"
              "To keep such characters, the card file must be in UTF-8: let the program convert "
              "it when it asks, or import with --convert-to-utf8 on the command line.");

    // Without lost characters the way to keep them is not offered.
    report.namesNotHeld = 0;
    // Resetting notKept removes Boris's dropped characters; together with namesNotHeld set to 0,
    // this leaves no lost character.
    report.notKept = {};
    report.notKept.add("Clara", {{VCardProblem::NotUtf8, ""}});
    EXPECT_EQ(report.summary(texts, encoding).find("--convert-to-utf8"), std::string::npos);
}

TEST_F(VCardImportTest, ExportWritesEveryUsablePictureAndNamesTheOthers) {
    // One byte over 1 MB, so this picture is too large to embed.
    dir.write("big.jpg", std::string(1024 * 1024 + 1, 'b'));
    dir.write("PHOTOS/ok.gif", "GIF89a-ok");
    dir.write("PHOTOS/Other.GIF", "GIF89a-2");
    TMovrik anna;
    anna.clear("Jos\xE9");
    // The missing and too large pictures go to the summary. The last entry differs in case from
    // the file written as Other.GIF, yet it is still embedded.
    anna.Pictures = {"missing.jpg", "big.jpg", "PHOTOS\\ok.gif", "PHOTOS\\other.gif"};
    // Month 13 makes this no date, so no BDAY line is written.
    anna.Birthday = "19851399";
    VCardExport out(encoding, paths, CardFileName);
    out.add(anna);
    // The code-page name is written as UTF-8 in the vCard.
    EXPECT_NE(out.text().find("FN:José\r\n"), std::string::npos);
    EXPECT_EQ(out.text().find("BDAY"), std::string::npos);
    EXPECT_NE(out.text().find("PHOTO;ENCODING=b;TYPE=GIF:R0lGODlhLW9r\r\n"), std::string::npos);
    EXPECT_NE(out.text().find("PHOTO;ENCODING=b;TYPE=GIF:R0lGODlhLTI=\r\n"), std::string::npos);
    EXPECT_NE(out.text().find("UID:" + derivedUid(CardFileName, "Jos\xE9") + "\r\n"),
              std::string::npos);
    EXPECT_EQ(out.report().exported, 1);
    EXPECT_EQ(out.report().summary(texts, encoding),
              "Persons exported: 1.\r\n"
              "Not written into the vCards:\r\n"
              "- birthday that is no date:\r\n  Jos\xE9 (19851399)\r\n"
              "- picture that is missing or cannot be read:\r\n  Jos\xE9 (missing.jpg)\r\n"
              "- picture larger than 1 MB:\r\n  Jos\xE9 (big.jpg)");

    dir.write("out.vcf", "old");
    // Overwrites the file that already holds "old".
    out.writeTo(dir / "out.vcf");
    EXPECT_EQ(readBytes(dir / "out.vcf"), out.text());
    // A folder that does not exist makes the write throw.
    EXPECT_THROW(out.writeTo(dir / "no-folder/out.vcf"), FileError);
}

TEST_F(VCardImportTest, ExportGivesEachPersonItsOwnUidOrAStableOne) {
    TMovrik anna;
    anna.clear("Anna");
    anna.Uid = "own-uid";
    // Only the card file's name counts for a derived UID; the two different folders give the same
    // UID as CardFileName alone.
    VCardExport out(encoding, paths, "/home/me/cards.KVE");
    out.add(anna);
    anna.Uid.clear();
    // With its UID cleared, the same person gets the stable UID derived from the file and name.
    out.add(anna);
    VCardExport again(encoding, paths, "elsewhere/cards.KVE");
    again.add(anna);
    EXPECT_NE(out.text().find("UID:own-uid\r\n"), std::string::npos);
    const std::string stable = "UID:" + derivedUid(CardFileName, "Anna") + "\r\n";
    EXPECT_NE(out.text().find(stable), std::string::npos);
    EXPECT_NE(again.text().find(stable), std::string::npos);
    // A trailing space makes another name and so another UID.
    EXPECT_NE(derivedUid(CardFileName, "Anna"), derivedUid(CardFileName, "Anna "));
    EXPECT_NE(derivedUid(CardFileName, "Anna"), derivedUid("other.KVE", "Anna"));
    EXPECT_EQ(derivedUid(CardFileName, "Anna").size(), 36u);
}

TEST_F(VCardImportTest, ExportOfACardFileTakesEachNameOnceFromItsFirstSection) {
    VCardExport out(encoding, paths, CardFileName);
    // Returns the number of persons added: two, because the second [Anna] is never read.
    EXPECT_EQ(out.addCardFile("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n[Anna]\r\nPhone=\"2\"\r\n"), 2);
    VCardWriter expected;
    expected.add(withUid(contact("Anna", {"1"}), derivedUid(CardFileName, "Anna")));
    expected.add(withUid(contact("Boris"), derivedUid(CardFileName, "Boris")));
    // The export must match a writer given the same contacts with their derived UIDs, byte for
    // byte.
    EXPECT_EQ(out.text(), expected.text());
}

// Whatever an import keeps comes back unchanged from an export and another import.
TEST_F(VCardImportTest, AnExportAndAnImportGiveBackWhatTheImportKept) {
    const std::string cards[] = {
        "FN:  Anna  \r\nTEL:1",
        "FN:Boris\r\nTEL;QUOTED-PRINTABLE:=1D=0A1\r\nTEL: 2 ",
        "FN:Clara\r\nADR;QUOTED-PRINTABLE:;;=0A=1D;;;;",
        "FN:Dora\r\nADR:;;;;;;",
        "FN:Egon\r\nADR:;;\\n  x\\n;;;;",
        "FN:Fay \\, \\; \\\\\r\nURL:http://x.example/a,b;c\r\nEMAIL:\t f@example.org",
        "FN:\xEF\xBB\xBFGus",
    };
    for (const std::string& card : cards) {
        SCOPED_TRACE(card);
        // Each card is wrapped in BEGIN and END lines to make a complete vCard file.
        VCardFile file = VCardReader(encoding).read("BEGIN:VCARD\r\n" + card + "\r\nEND:VCARD\r\n");
        ASSERT_EQ(file.contacts.size(), 1u);
        std::vector<VCardNote> notes;
        const TMovrik kept = personFromContact(std::move(file.contacts[0]), encoding, notes);
        VCardExport out(encoding, paths, CardFileName);
        out.add(kept);
        const VCardFile again = VCardReader(encoding).read(out.text());
        ASSERT_EQ(again.contacts.size(), 1u);
        // The reader's contact is copied into personFromContact because the read result is const.
        // Each kept field is then compared with what the first import kept.
        const TMovrik back = personFromContact(VCardContact(again.contacts[0]), encoding, notes);
        EXPECT_EQ(back.Name, kept.Name);
        EXPECT_EQ(back.AddressLines, kept.AddressLines);
        EXPECT_EQ(back.Phones, kept.Phones);
        EXPECT_EQ(back.EMails, kept.EMails);
        EXPECT_EQ(back.WebAddresses, kept.WebAddresses);
    }
}

} // namespace
} // namespace movrik
