// The command-line options, which work without any window.
#include "app/CommandLine.h"
#include "data/PersonUid.h"
#include "platform/ProgramLocation.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace movrik {
namespace {

using test::readBytes;

// Each test gets a temporary root whose prog folder stands for the program's folder, and both
// output streams are captured.
class CommandLineTest : public ::testing::Test {
protected:
    // The prog folder must exist, because an import writes its photos into prog/PHOTOS.
    CommandLineTest() { std::filesystem::create_directories(root / "prog"); }

    // Clears both streams so the checks see only this run's output. The result is nullopt when no
    // option was given, and otherwise an exit code: 0 for success, 1 for a failure with a file, 2
    // for wrong usage.
    std::optional<int> run(std::vector<std::string> arguments) {
        out.str({});
        errors.str({});
        return runCommandLine(arguments, location, out, errors);
    }

    std::string path(std::string_view name) const { return (root / name).string(); }

    // An error is one line that names the program.
    void expectOneLineError(std::string_view naming) const {
        // rfind at 0 checks for the "movrik: " prefix, and the only newline must be the final
        // character.
        const std::string text = errors.str();
        EXPECT_EQ(text.rfind("movrik: ", 0), 0u) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_NE(text.find(naming), std::string::npos) << text;
    }

    test::TempDir root;
    ProgramLocation location = ProgramLocation::fromExecutable(root.path() / "prog" / "movrik");
    std::ostringstream out;
    std::ostringstream errors;
};

// Two vCards. The first has a version, a phone and a short base64 GIF photo; the second has no
// VERSION, a non-Latin name in UTF-8 and an email.
const std::string TwoCards = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nTEL:1\r\n"
                             "PHOTO;ENCODING=b;TYPE=GIF:R0lGODlh\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nFN:\xD0\x91\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81\r\n"
                             "EMAIL:b@example.org\r\nEND:VCARD\r\n";

TEST_F(CommandLineTest, OnlyOptionsAreTakenAndWrongOnesAreRefused) {
    EXPECT_EQ(run({}), std::nullopt);
    EXPECT_EQ(run({"cards.KVE"}), std::nullopt);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("--export-vcard CARDS.KVE OUT.vcf"), std::string::npos);
    EXPECT_NE(out.str().find("--import-vcard IN.vcf CARDS.KVE"), std::string::npos);
    EXPECT_EQ(run({"--frobnicate"}), 2);
    expectOneLineError("--frobnicate");
    EXPECT_EQ(run({"--export-vcard", "only-one"}), 2);
    expectOneLineError("--export-vcard");
}

TEST_F(CommandLineTest, SyncTakesOneCardFileAndALinkAndRefusesADamagedState) {
    // Usage errors, each refused with exit code 2 and an error naming --sync: no file, two files,
    // --url with no value, --user alone and --url given twice.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--sync"},
          {"--sync", path("a.KVE"), "b.KVE"},
          {"--sync", path("a.KVE"), "--url"},
          {"--sync", path("a.KVE"), "--user", "anna"},
          {"--sync", path("a.KVE"), "--url", "http://127.0.0.1:1/", "--url", "x"}}) {
        EXPECT_EQ(run(wrong), 2) << wrong.size();
        expectOneLineError("--sync");
    }
    // Without a .sync file beside it, the card file is not linked, which is also a usage error.
    EXPECT_EQ(run({"--sync", path("a.KVE")}), 2);
    expectOneLineError("not linked");
    root.write("a.KVE", "[Anna]\r\n");
    root.write("a.KVE.sync", "MOVRIK-SYNC 1\nURL=http://127.0.0.1:1/\n");
    // The state file exists but is refused with exit code 1 and an error naming it, and the card
    // file keeps its bytes.
    EXPECT_EQ(run({"--sync", path("a.KVE")}), 1);
    expectOneLineError("a.KVE.sync");
    EXPECT_EQ(readBytes(root / "a.KVE"), "[Anna]\r\n");
}

TEST_F(CommandLineTest, ExportWritesEveryPersonOfTheCardFile) {
    root.write("cards.KVE", "[\xc0\xed\xed\xe0]\r\nPhone=\"1\"\r\n[Boris]\r\n");
    // The old out.vcf is replaced because it starts as a vCard file; the test below shows a file
    // that does not start that way is refused.
    root.write("out.vcf", "BEGIN:VCARD\r\nold contents");
    EXPECT_EQ(run({"--export-vcard", path("cards.KVE"), path("out.vcf")}), 0);
    // Each card gets FN, N with the name in the given-name slot, TEL when there is a phone, and a
    // UID from derivedUid of the card file's name and the person's name bytes.
    EXPECT_EQ(readBytes(root / "out.vcf"),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна\r\nN:;Анна;;;\r\nTEL:1\r\nUID:" +
                  derivedUid("cards.KVE", "\xc0\xed\xed\xe0") +
                  "\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Boris\r\nN:;Boris;;;\r\nUID:" +
                  derivedUid("cards.KVE", "Boris") + "\r\nEND:VCARD\r\n");
    EXPECT_TRUE(errors.str().empty());

    // A missing source gives exit code 1, and no output file is created.
    EXPECT_EQ(run({"--export-vcard", path("missing.KVE"), path("out2.vcf")}), 1);
    expectOneLineError(path("missing.KVE"));
    EXPECT_FALSE(std::filesystem::exists(root / "out2.vcf"));
    EXPECT_EQ(run({"--export-vcard", path("cards.KVE"), path("no-folder/out.vcf")}), 1);
    expectOneLineError("no-folder");
}

TEST_F(CommandLineTest, ImportCreatesTheCardFileWithPhotosInTheProgramFolder) {
    root.write("in.vcf", TwoCards);
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("new.KVE")}), 0);
    // The photo is written under prog/PHOTOS and referred to by a relative path with a backslash;
    // the UTF-8 name is stored as windows-1251 bytes, because a new card file is single-byte
    // unless a letter needs UTF-8.
    EXPECT_EQ(readBytes(root / "new.KVE"),
              "[Anna]\r\nPhone=\"1\"\r\nPicture=\"PHOTOS\\Anna.gif\"\r\n"
              "[\xc1\xee\xf0\xe8\xf1]\r\nEMail=\"b@example.org\"\r\n");
    EXPECT_EQ(readBytes(root / "prog" / "PHOTOS" / "Anna.gif"), "GIF89a");
    EXPECT_EQ(out.str(), "Persons imported: 2. Replaced: 0. Not replaced: 0.\n");
}

TEST_F(CommandLineTest, ImportKeepsThePersonsAlreadyThereAndReportsThem) {
    const std::string old = "[Anna]\r\nPhone=\"old\"\r\nSomething=\"kept\"";
    root.write("cards.KVE", old);
    root.write("in.vcf", TwoCards);
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 0);
    // The old text had no final CRLF, so one is added before the new cards; the second Anna gets
    // the suffix " (2)".
    EXPECT_EQ(readBytes(root / "cards.KVE"),
              old + "\r\n[Anna (2)]\r\nPhone=\"1\"\r\nPicture=\"PHOTOS\\Anna.gif\"\r\n"
                    "[\xc1\xee\xf0\xe8\xf1]\r\nEMail=\"b@example.org\"\r\n");
    EXPECT_EQ(out.str(), "Persons imported: 2. Replaced: 0. Not replaced: 0.\n"
                         "Imported under another name, as the card file holds another person "
                         "of the same name:\n"
                         "- Anna (2)\n");
    // The same file again brings nobody twice.
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 0);
    EXPECT_EQ(out.str(), "Persons imported: 0. Replaced: 0. Not replaced: 0.\n"
                         "Cards the card file already holds unchanged, not imported again: 2.\n");
}

TEST_F(CommandLineTest, ImportKeepsWhatAnotherToolWroteIntoTheCardFile) {
    const std::string bom = "\xEF\xBB\xBF";
    root.write("cards.KVE", bom + "; by hand\n[Anna]\nFax=\"1\"\n\x1a after the end mark");
    root.write("in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Boris\r\nTEL:2\r\nEND:VCARD\r\n");
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 0);
    // The BOM, the comment line, the LF line ends and the text after the 0x1A end mark all stay;
    // the new person goes in before the end mark, with LF line ends.
    EXPECT_EQ(readBytes(root / "cards.KVE"), bom + "; by hand\n[Anna]\nFax=\"1\"\n"
                                                   "[Boris]\nPhone=\"2\"\n\x1a after the end mark");
}

TEST_F(CommandLineTest, ImportOfNothingOrIntoNothingWritableLeavesEverythingAsItWas) {
    root.write("cards.KVE", "[Anna]\r\n");
    root.write("junk.vcf", "no cards here");
    EXPECT_EQ(run({"--import-vcard", path("junk.vcf"), path("cards.KVE")}), 1);
    expectOneLineError(path("junk.vcf"));
    EXPECT_EQ(run({"--import-vcard", path("missing.vcf"), path("cards.KVE")}), 1);
    expectOneLineError(path("missing.vcf"));
    root.write("in.vcf", TwoCards);
    std::filesystem::create_directories(root / "folder.KVE");
    // A folder named like the target cannot be written; across all three failures, cards.KVE keeps
    // its bytes.
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("folder.KVE")}), 1);
    expectOneLineError(path("folder.KVE"));
    EXPECT_EQ(readBytes(root / "cards.KVE"), "[Anna]\r\n");
}

TEST_F(CommandLineTest, ImportWritesNoControlCharacterIntoAValue) {
    const std::string old = "[Anna]\r\nPhone=\"1\"\r\n";
    root.write("cards.KVE", old);
    // Traced: in the name, 0x1A, DEL and NUL are dropped and CRLF and tab each become one space,
    // giving "Boris Ivanov Jr". In the phone, CR and LF become spaces and 0x1A goes, giving "12 34
    // 5". In the address, CR splits the value into two Address lines, "a" and "bc".
    root.write("in.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                         "FN;ENCODING=QUOTED-PRINTABLE:Bo=1Aris=0D=0AIvanov=7F=00=09Jr\r\n"
                         "TEL;ENCODING=QUOTED-PRINTABLE:12=0D3=1A4=0A5\r\n"
                         "ADR;ENCODING=QUOTED-PRINTABLE:;;a=0Db=1Ac;;;;\r\nEND:VCARD\r\n");
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 0);
    EXPECT_EQ(readBytes(root / "cards.KVE"),
              old +
                  "[Boris Ivanov Jr]\r\nAddress=\"a\"\r\nAddress=\"bc\"\r\nPhone=\"12 34 5\"\r\n");
    EXPECT_NE(
        out.str().find("characters the card file's code page cannot hold:\n  Boris Ivanov Jr\n"),
        std::string::npos)
        << out.str();
}

// One vCard whose name has a letter windows-1251 lacks.
const std::string Jose = "BEGIN:VCARD\r\nFN:Jos\xC3\xA9\r\nEND:VCARD\r\n";

TEST_F(CommandLineTest, ImportMakesANewCardFileUtf8OnlyWhenALetterNeedsIt) {
    root.write("jose.vcf", Jose);
    root.write("two.vcf", TwoCards);
    // A new card file is written in UTF-8 only because the name needs it, and the report says so.
    EXPECT_EQ(run({"--import-vcard", path("jose.vcf"), path("new.KVE")}), 0);
    EXPECT_EQ(readBytes(root / "new.KVE"), "[Jos\xC3\xA9]\r\n");
    EXPECT_NE(out.str().find("UTF-8"), std::string::npos) << out.str();

    // Борис fits Windows-1251: the new card file is Windows-1251, as before.
    EXPECT_EQ(run({"--import-vcard", path("two.vcf"), path("plain.KVE")}), 0);
    EXPECT_NE(readBytes(root / "plain.KVE").find("[\xc1\xee\xf0\xe8\xf1]"), std::string::npos);
    EXPECT_EQ(out.str().find("UTF-8"), std::string::npos) << out.str();
}

TEST_F(CommandLineTest, AWindows1251CardFileIsConvertedOnlyWhenAsked) {
    const std::string anna1251 = "[\xc0\xed\xed\xe0]\r\nPhone=\"1\"\r\n";
    root.write("jose.vcf", Jose);
    root.write("cards.KVE", anna1251);
    // Without the option, the windows-1251 file stays single-byte: the letter is dropped, the
    // report shows "José → Jos" and suggests --convert-to-utf8.
    EXPECT_EQ(run({"--import-vcard", path("jose.vcf"), path("cards.KVE")}), 0);
    const std::string kept = readBytes(root / "cards.KVE");
    EXPECT_EQ(kept.rfind(anna1251, 0), 0u) << kept;
    EXPECT_EQ(kept.find("\xC3\xA9"), std::string::npos) << kept;
    EXPECT_NE(out.str().find("--convert-to-utf8"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\nJos\xC3\xA9 \u2192 Jos\n"), std::string::npos) << out.str();

    root.write("cards.KVE", anna1251);
    // With the option, the whole file is rewritten in UTF-8, the existing Anna included.
    EXPECT_EQ(run({"--import-vcard", "--convert-to-utf8", path("jose.vcf"), path("cards.KVE")}), 0);
    EXPECT_EQ(readBytes(root / "cards.KVE"),
              "[\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0]\r\nPhone=\"1\"\r\n[Jos\xC3\xA9]\r\n");
    EXPECT_NE(out.str().find("converted to UTF-8"), std::string::npos) << out.str();

    // The option belongs to the import only.
    EXPECT_EQ(run({"--export-vcard", "--convert-to-utf8", path("cards.KVE"), path("o.vcf")}), 2);
    expectOneLineError("--convert-to-utf8");
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("--convert-to-utf8"), std::string::npos);
}

TEST_F(CommandLineTest, ExportReadsEachCardFileInItsOwnCodePage) {
    // A card file written in UTF-8 exports its names unchanged.
    root.write("utf8.KVE", "[Jos\xC3\xA9]\r\n[\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0]\r\n");
    EXPECT_EQ(run({"--export-vcard", path("utf8.KVE"), path("out.vcf")}), 0);
    const std::string vcf = readBytes(root / "out.vcf");
    EXPECT_NE(vcf.find("FN:Jos\xC3\xA9\r\n"), std::string::npos) << vcf;
    EXPECT_NE(vcf.find("FN:\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\r\n"), std::string::npos) << vcf;
}

TEST_F(CommandLineTest, NeverWritesOneOfTheTwoFilesOverTheOther) {
    root.write("cards.KVE", "[Anna]\r\n");
    // The same path, written directly or through "./", is refused with exit code 2 before anything
    // is written.
    EXPECT_EQ(run({"--export-vcard", path("cards.KVE"), path("cards.KVE")}), 2);
    expectOneLineError("the same file");
    EXPECT_EQ(run({"--import-vcard", path("cards.KVE"), path("./cards.KVE")}), 2);
    expectOneLineError("the same file");
    EXPECT_EQ(readBytes(root / "cards.KVE"), "[Anna]\r\n");
}

TEST_F(CommandLineTest, NeverWritesOverAFileThatIsNotWhatItWrites) {
    const std::string cards = "[Anna]\r\nPhone=\"1\"\r\n";
    root.write("Friends.KVE", cards);
    // The arguments swapped: the card file is no vCard file, and out.vcf is missing.
    EXPECT_EQ(run({"--export-vcard", path("out.vcf"), path("Friends.KVE")}), 1);
    expectOneLineError(path("Friends.KVE"));
    EXPECT_EQ(readBytes(root / "Friends.KVE"), cards);

    root.write("notes.txt", "my notes");
    // A target that is no vCard file is refused and keeps its contents.
    EXPECT_EQ(run({"--export-vcard", path("Friends.KVE"), path("notes.txt")}), 1);
    expectOneLineError(path("notes.txt"));
    EXPECT_EQ(readBytes(root / "notes.txt"), "my notes");

    // A source without any person writes nothing, and a file it would replace stays.
    root.write("old.vcf", "BEGIN:VCARD\r\nFN:Kept\r\nEND:VCARD\r\n");
    // Both sources are rewritten on each pass. Neither one replaces old.vcf, and neither creates
    // new.vcf.
    for (const std::string source : {"empty.KVE", "junk.KVE"}) {
        root.write("empty.KVE", "");
        root.write("junk.KVE", "no person here\r\n");
        EXPECT_EQ(run({"--export-vcard", path(source), path("old.vcf")}), 1);
        expectOneLineError(path(source));
        EXPECT_EQ(readBytes(root / "old.vcf"), "BEGIN:VCARD\r\nFN:Kept\r\nEND:VCARD\r\n");
        EXPECT_EQ(run({"--export-vcard", path(source), path("new.vcf")}), 1);
        EXPECT_FALSE(std::filesystem::exists(root / "new.vcf"));
    }

    // An import into a file that holds no person though it is not empty.
    root.write("in.vcf", TwoCards);
    root.write("letter.txt", "Dear Anna,\r\n");
    // A non-empty target that holds no person is refused, and no photo is left in PHOTOS.
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("letter.txt")}), 1);
    expectOneLineError(path("letter.txt"));
    EXPECT_EQ(readBytes(root / "letter.txt"), "Dear Anna,\r\n");
    EXPECT_FALSE(std::filesystem::exists(root / "prog" / "PHOTOS" / "Anna.gif"));
}

TEST_F(CommandLineTest, AFailedImportTakesBackThePhotosItWrote) {
    root.write("in.vcf", TwoCards);
    // A photo that was already there must survive the failed import.
    root.write("prog/PHOTOS/Earlier.jpg", "earlier");
    // A folder where the card file would go: the card file cannot be written.
    std::filesystem::create_directories(root / "cards.KVE");
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 1);
    expectOneLineError(path("cards.KVE"));
    std::vector<std::string> photos;
    for (const auto& entry : std::filesystem::directory_iterator(root / "prog" / "PHOTOS"))
        photos.push_back(entry.path().filename().string());
    // Only Earlier.jpg remains, so the Anna.gif this import wrote was removed.
    EXPECT_EQ(photos, std::vector<std::string>{"Earlier.jpg"});
}

TEST_F(CommandLineTest, ExportAndImportTellWhatDidNotComeThrough) {
    root.write("cards.KVE", "[Anna]\r\nPicture=\"PHOTOS\\missing.jpg\"\r\n");
    EXPECT_EQ(run({"--export-vcard", path("cards.KVE"), path("out.vcf")}), 0);
    // The export still succeeds; a picture that cannot be read is reported with the person and the
    // stored path.
    EXPECT_EQ(out.str(), "Persons exported: 1.\nNot written into the vCards:\n"
                         "- picture that is missing or cannot be read:\n"
                         "  Anna (PHOTOS\\missing.jpg)\n");
    root.write("in.vcf", "BEGIN:VCARD\r\nFN:Boris\r\nORG:Acme\r\nNOTE:friend\r\nEND:VCARD\r\n"
                         "BEGIN:VCARD\r\nTEL:+1 555\r\nEND:VCARD\r\n");
    EXPECT_EQ(run({"--import-vcard", path("in.vcf"), path("cards.KVE")}), 0);
    // A card without FN is skipped and listed by its phone, and each NOTE or ORG value is listed
    // by property with the person it belonged to.
    EXPECT_EQ(out.str(), "Persons imported: 1. Replaced: 0. Not replaced: 0.\n"
                         "Cards skipped because they have no name: 1.\n"
                         "- +1 555\n"
                         "\n"
                         "Values that could not be kept:\n"
                         "- NOTE (a card file has no place for it):\n  Boris\n"
                         "- ORG (a card file has no place for it):\n  Boris\n");
}

} // namespace
} // namespace movrik
