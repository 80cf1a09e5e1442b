// vCards into the store and into card files, and persons out into vCards.
#include "data/VCardImport.h"
#include "data/PersonStore.h"
#include "data/PhotoFolder.h"
#include "data/VCardExport.h"
#include "data/VCardWriter.h"
#include "platform/FileError.h"
#include "support/Latin1Encoding.h"
#include "support/TransferFixture.h"

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using test::readBytes;

const std::string Jpeg = "\xFF\xD8\xFF\xE0jpeg";

VCardContact contact(std::string name, Strings phones = {}) {
    VCardContact made;
    made.name = std::move(name);
    made.phones = std::move(phones);
    return made;
}

VCardContact withPhoto(VCardContact made, std::string bytes = Jpeg, std::string type = "JPEG") {
    made.photo = VCardPhoto{std::move(bytes), std::move(type)};
    return made;
}

class VCardImportTest : public test::TransferFixture {
protected:
    VCardImportReport intoStore(std::vector<VCardContact> contacts, int unreadable = 0) {
        return VCardImport(encoding, photos)
            .intoStore(VCardFile{std::move(contacts), unreadable}, store, dialogs, texts);
    }

    PhotoFolder photos{paths};
    test::Latin1Encoding encoding;
};

TEST_F(VCardImportTest, AddsNewPersonsAndReplacesOnlyOnYes) {
    store.person(store.appendPerson("Anna")).Phones = {"old"};
    store.person(store.appendPerson("Boris")).Phones = {"old"};
    store.setCurrentPerson(1);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    const VCardImportReport report =
        intoStore({contact("Clara", {"1"}), contact("Anna", {"2"}), contact("Boris", {"3"})}, 2);

    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"2"});
    EXPECT_EQ(store.person(2).Phones, Strings{"old"});
    EXPECT_EQ(store.person(3).Phones, Strings{"1"});
    EXPECT_EQ(store.CurrentPerson(), 0);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.replaced, 1);
    EXPECT_EQ(report.notReplaced, 1);
    EXPECT_EQ(report.unreadableCards, 2);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "Anna\r\nalready exists");
    EXPECT_EQ(dialogs.shown()[0].caption, "Attention");
}

TEST_F(VCardImportTest, ANameReplacedOrTakenInIsKnownToTheRestOfTheFile) {
    store.appendPerson("Anna");
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    const VCardImportReport report = intoStore({contact("Anna", {"1"}), contact("Anna", {"2"}),
                                                contact("Clara", {"3"}), contact("Clara", {"4"})});

    EXPECT_EQ(storeNames(), (Strings{"Anna", "Clara"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"2"});
    EXPECT_EQ(store.person(2).Phones, Strings{"3"});
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.replaced, 2);
    EXPECT_EQ(report.notReplaced, 1);
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST_F(VCardImportTest, AFullStoreTakesNoMoreAndCountsThoseLeftOut) {
    for (int i = 1; i < PersonStore::Capacity; ++i)
        store.appendPerson("P" + std::to_string(i));
    const VCardImportReport report =
        intoStore({contact("New 1"), contact("New 2"), contact("New 3")});
    EXPECT_EQ(store.PersonCount(), PersonStore::Capacity);
    EXPECT_EQ(store.person(PersonStore::Capacity).Name, "New 1");
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.leftOut, 2);
}

TEST_F(VCardImportTest, KeepsOnlyWhatTheCodePageHoldsAndNamesWhoLostSomething) {
    VCardContact lost = contact("José \xF0\x9F\x98\x80", {"+1\x1A 555", "\xF0\x9F\x93\x9E"});
    lost.addressLines = {"Rue \xD0\x96", "line\x01two", "del\x7F tab\t"};
    VCardContact unnamed = contact("\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", {"+7 1"});
    unnamed.emails = {"anna@example.ru"};
    const VCardImportReport report =
        intoStore({lost, unnamed, contact("\xD0\x96"), contact("Plain", {"1"})});

    ASSERT_EQ(store.PersonCount(), 2);
    const TMovrik& kept = store.person(1);
    EXPECT_EQ(kept.Name, "Jos\xE9");
    EXPECT_EQ(kept.Phones, Strings{"+1 555"});
    EXPECT_EQ(kept.AddressLines, (Strings{"Rue ", "linetwo", "del tab"}));
    // The cards without a name that the code page holds are told apart by what it holds.
    EXPECT_EQ(report.namesNotHeld, 2);
    EXPECT_EQ(report.namesNotHeldCards, Strings{"anna@example.ru"});
    ASSERT_EQ(report.notKept.size(), 1u);
    EXPECT_EQ(report.notKept[0].name, "Jos\xE9");
    EXPECT_EQ(report.notKept[0].notes[0].problem, VCardProblem::CharactersDropped);
    // No value holds a byte the card file's readers treat specially.
    for (const std::string* value : {&kept.Name, &kept.Phones[0], &kept.AddressLines[1]})
        EXPECT_EQ(value->find_first_of("\r\n\x1A"), std::string::npos);
}

TEST_F(VCardImportTest, PhotosGoIntoThePhotoFolderUnderFreeNames) {
    dir.write("PHOTOS/Anna.jpg", "taken");
    dialogs.answer(Answer::Yes);
    const VCardImportReport report =
        intoStore({withPhoto(contact("Anna")), withPhoto(contact("A/B:C"), "\x89PNGx", "PNG"),
                   withPhoto(contact("Anna"), "GIF89a", "GIF")});

    ASSERT_EQ(store.PersonCount(), 2);
    EXPECT_EQ(store.person(1).Pictures, Strings{"PHOTOS\\Anna.gif"});
    EXPECT_EQ(store.person(2).Pictures, Strings{"PHOTOS\\A_B_C.png"});
    EXPECT_EQ(readBytes(dir / "PHOTOS/Anna.jpg"), "taken");
    EXPECT_EQ(readBytes(dir / "PHOTOS/Anna-2.jpg"), Jpeg);
    EXPECT_EQ(readBytes(dir / "PHOTOS/Anna.gif"), "GIF89a");
    EXPECT_TRUE(report.notKept.empty());
}

TEST_F(VCardImportTest, APhotoFolderThatCannotBeWrittenLosesOnlyThePhoto) {
    dir.write("PHOTOS", "a file where the folder should be");
    const VCardImportReport report = intoStore({withPhoto(contact("Anna", {"1"}))});
    ASSERT_EQ(store.PersonCount(), 1);
    EXPECT_EQ(store.person(1).Phones, Strings{"1"});
    EXPECT_TRUE(store.person(1).Pictures.empty());
    ASSERT_EQ(report.notKept.size(), 1u);
    EXPECT_EQ(report.notKept[0].notes[0].problem, VCardProblem::PhotoNotSaved);
    EXPECT_EQ(readBytes(dir / "PHOTOS"), "a file where the folder should be");
}

TEST_F(VCardImportTest, IntoACardFileAppendsNewNamesAndKeepsEveryByte) {
    const std::string old = "[Anna]\r\nPhone=\"1\"\r\nJunk line\r\n[Boris]";
    std::string text = old;
    const VCardImportReport report =
        VCardImport(encoding, photos)
            .intoCardFile(
                VCardFile{
                    {contact("Clara", {"3"}), contact("Anna", {"9"}), contact("Clara", {"4"})}, 0},
                text);
    EXPECT_EQ(text, old + "\r\n[Clara]\r\nPhone=\"3\"\r\n");
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.notReplacedNames, (Strings{"Anna", "Clara"}));
    EXPECT_TRUE(dialogs.shown().empty());

    std::string full;
    for (int i = 1; i < PersonStore::Capacity; ++i)
        full += "[P" + std::to_string(i) + "]\r\n";
    const VCardImportReport limited =
        VCardImport(encoding, photos)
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
    report.notKept = {
        {"Anna",
         {{VCardProblem::BirthdayWithoutYear, "--03-14"}, {VCardProblem::PhotoLink, "http://x"}}},
        {"Boris", {{VCardProblem::CharactersDropped, ""}}},
        {"Clara", {{VCardProblem::NotUtf8, ""}}}};
    EXPECT_EQ(report.summary(texts, encoding),
              "Persons imported: 3. Replaced: 1. Not replaced: 0.\r\n"
              "Cards skipped because they are damaged or have no name: 2.\r\n"
              "Cards skipped because the card file's code page cannot hold their names: 2.\r\n"
              "- +86 10 5555\r\n"
              "A card file holds at most 1000 persons; persons left out: 4.\r\n"
              "\r\n"
              "Values that could not be kept:\r\n"
              "Anna: birthday without a year (--03-14); photo given only as a link (http://x)\r\n"
              "Boris: characters the card file's code page cannot hold\r\n"
              "Clara: text not in UTF-8, read in the card file's code page\r\n"
              "\r\n"
              "To keep such characters, the card file must be in UTF-8: let the program convert "
              "it when it asks, or import with --convert-to-utf8 on the command line.");

    // Without lost characters the way to keep them is not offered.
    report.namesNotHeld = 0;
    report.notKept.erase(report.notKept.begin() + 1);
    EXPECT_EQ(report.summary(texts, encoding).find("--convert-to-utf8"), std::string::npos);
}

TEST_F(VCardImportTest, ExportWritesPersonsWithTheirFirstUsablePicture) {
    dir.write("big.jpg", std::string(1024 * 1024 + 1, 'b'));
    dir.write("PHOTOS/ok.gif", "GIF89a-ok");
    TMovrik anna;
    anna.clear("Jos\xE9");
    anna.Pictures = {"missing.jpg", "big.jpg", "PHOTOS\\ok.gif"};
    anna.Birthday = "19851399";
    VCardExport out(encoding, paths);
    out.add(anna);
    EXPECT_NE(out.text().find("FN:José\r\n"), std::string::npos);
    EXPECT_EQ(out.text().find("BDAY"), std::string::npos);
    EXPECT_NE(out.text().find("PHOTO;ENCODING=b;TYPE=GIF:R0lGODlhLW9r\r\n"), std::string::npos);

    dir.write("out.vcf", "old");
    out.writeTo(dir / "out.vcf");
    EXPECT_EQ(readBytes(dir / "out.vcf"), out.text());
    EXPECT_THROW(out.writeTo(dir / "no-folder/out.vcf"), FileError);
}

TEST_F(VCardImportTest, ExportOfACardFileTakesEachNameOnceFromItsFirstSection) {
    VCardExport out(encoding, paths);
    EXPECT_EQ(out.addCardFile("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n[Anna]\r\nPhone=\"2\"\r\n"), 2);
    VCardWriter expected;
    expected.add(contact("Anna", {"1"}));
    expected.add(contact("Boris"));
    EXPECT_EQ(out.text(), expected.text());
}

} // namespace
} // namespace movrik
