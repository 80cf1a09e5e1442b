/*
 * Tests reading and writing the program's settings file, a list of Key="value" lines. GetSetting
 * picks one value out of a file's text, and FetchSettings reads a file into the Settings fields.
 * StoreSettings writes the fields back, and searchMatchesCase interprets the MatchCase value.
 */
#include "state/Settings.h"
#include "platform/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

using test::readBytes;
using test::TempDir;

struct SettingCase {
    const char* label;
    std::string file;
    std::string key;
    std::string value;
};

TEST(GetSetting, ReadsTheFirstLineThatBeginsWithTheKeyAndEquals) {
    // The value is whatever follows Key=" up to, but not including, the line's last character. So
    // a trailing space leaves the closing quote in the value, and a missing quote cuts off the
    // last letter. A line must begin with the exact key followed by =, so a key inside a path or a
    // longer key never matches.
    const std::vector<SettingCase> cases = {
        {"plain", "Movrik=\"a.KVE\"\r\nLanguage=\"English.LNG\"\r\n", "Language", "English.LNG"},
        {"a path holding another key", "Movrik=\"Library\\x.KVE\"\r\nLibrary=\"l.KVL\"\r\n",
         "Library", "l.KVL"},
        {"a space after the closing quote", "Movrik=\"a.KVE\" \r\n", "Movrik", "a.KVE\""},
        {"no closing quote loses the last character", "Movrik=\"a.KVE\r\n", "Movrik", "a.KV"},
        {"another order and extra lines", "X=\"1\"\r\nModemPort=\"2\"\r\nMovrik=\"m\"\r\n",
         "ModemPort", "2"},
        {"the first line for a key counts", "Dialmode=\"1\"\r\nDialmode=\"0\"\r\n", "Dialmode",
         "1"},
        {"missing key", "Movrik=\"a\"\r\n", "Library", ""},
        {"keys are case-sensitive", "movrik=\"a\"\r\n", "Movrik", ""},
        {"a longer key is another key", "MovrikOld=\"a\"\r\n", "Movrik", ""},
        {"a short line", "Movrik=\r\n", "Movrik", ""},
        {"LF-only line ends", "Movrik=\"a\"\nLanguage=\"b\"\n", "Language", "b"},
        {"empty file", "", "Movrik", ""},
    };
    for (const SettingCase& c : cases)
        EXPECT_EQ(GetSetting(c.file, c.key), c.value) << c.label;
}

TEST(FetchSettings, SetsEveryValueAndEmptiesMissingOnes) {
    TempDir dir;
    const auto file = dir.write("movrik.INI", "Movrik=\"x.KVE\"\r\nDialmode=\"1\"\r\n");
    // Every field starts as "old", and each one is overwritten. A key missing from the file leaves
    // its field empty, not old.
    Settings settings{"old", "old", "old", "old", "old"};
    FetchSettings(file, settings);
    EXPECT_EQ(settings.CardFilePath, "x.KVE");
    EXPECT_EQ(settings.LanguagePath, "");
    EXPECT_EQ(settings.LibraryPath, "");
    EXPECT_EQ(settings.DialModeSetting, "1");
    EXPECT_EQ(settings.ModemPortSetting, "");
}

struct DamagedSettingsCase {
    const char* label;
    std::string bytes;
    std::string card;     // the Movrik value read
    std::string language; // the Language value read
};

TEST(FetchSettings, DamagedFilesGiveWhatTheLineRulesGive) {
    const std::string longLine(10 * 1024 * 1024, 'x');
    // Line ends may be CR LF, a lone CR or a lone LF, but a lone LF in a file that also uses CR LF
    // is no line end. There the Movrik value runs on to the character before the final CR LF. A
    // UTF-8 byte-order mark before the first key is skipped, and NUL bytes stay in the value. A
    // trailing byte 26 is dropped, while one in the middle leaves the Language line after it
    // unread.
    const std::vector<DamagedSettingsCase> cases = {
        {"empty file", "", "", ""},
        {"binary bytes and NUL", std::string("\0\xff\r\nMovrik=\"a\0b\"\r\n", 18),
         std::string("a\0b", 3), ""},
        {"one 10 MB line", "Movrik=\"" + longLine + "\"", longLine, ""},
        {"LF-only line ends", "Movrik=\"a\"\nLanguage=\"b\"\n", "a", "b"},
        {"a lone LF in a CR LF file", "Movrik=\"a\"\nLanguage=\"b\"\r\n", "a\"\nLanguage=\"b", ""},
        {"a byte-order mark", "\xEF\xBB\xBFMovrik=\"a\"\r\n", "a", ""},
        {"CR-only line ends", "Movrik=\"a\"\rLanguage=\"b\"\r", "a", "b"},
        {"byte 26 in the middle", "Movrik=\"a\"\r\n\x1aLanguage=\"b\"\r\n", "a", ""},
        {"byte 26 at the end", "Movrik=\"a\"\r\nLanguage=\"b\"\x1a", "a", "b"},
        {"a lone [ and section headers", "[\r\n[Movrik]\r\nMovrik=\"a\"\r\n", "a", ""},
        {"quotes, = and brackets in values", "Movrik=\"a=\"[b]\"\"\r\n", "a=\"[b]\"", ""},
    };
    TempDir dir;
    for (const DamagedSettingsCase& c : cases) {
        Settings settings;
        // The same file is rewritten for every case, and each case reads into fresh Settings.
        FetchSettings(dir.write("movrik.INI", c.bytes), settings);
        EXPECT_EQ(settings.CardFilePath, c.card) << c.label;
        EXPECT_EQ(settings.LanguagePath, c.language) << c.label;
    }
}

TEST(FetchSettings, NoFileChangesNothingAndAnUnreadableOneIsAnError) {
    TempDir dir;
    Settings settings{"card", "", "", "", ""};
    // A missing file leaves the settings as they were. A folder given as the file cannot be read,
    // so FetchSettings throws FileError.
    FetchSettings(dir / "movrik.INI", settings);
    EXPECT_EQ(settings.CardFilePath, "card");
    EXPECT_THROW(FetchSettings(dir.path(), settings), FileError);
}

TEST(StoreSettings, WritesExactlyFiveLinesEvenWhenValuesAreEmpty) {
    TempDir dir;
    const Settings settings{"/home/u/cards/friends.KVE", "", "", "", "3"};
    StoreSettings(dir / "movrik.INI", settings);
    // All five keys are written in this fixed order, each with quotes and CR LF, even when the
    // value is empty. The file reads back to the same values.
    EXPECT_EQ(readBytes(dir / "movrik.INI"), "Movrik=\"/home/u/cards/friends.KVE\"\r\n"
                                             "Language=\"\"\r\n"
                                             "Library=\"\"\r\n"
                                             "Dialmode=\"\"\r\n"
                                             "ModemPort=\"3\"\r\n");
    Settings back;
    FetchSettings(dir / "movrik.INI", back);
    EXPECT_EQ(back.CardFilePath, settings.CardFilePath);
    EXPECT_EQ(back.ModemPortSetting, "3");
}

// The five-line test above leaves MatchCaseSetting empty, and then no MatchCase line is written.
// Any chosen value adds it as a sixth line that reads back.
TEST(StoreSettings, WritesTheSearchCaseLineOnlyOnceItIsChosen) {
    TempDir dir;
    for (const std::string& choice : {"0", "1"}) {
        SCOPED_TRACE(choice);
        Settings settings{"cards.KVE", "", "", "", ""};
        settings.MatchCaseSetting = choice;
        StoreSettings(dir / "movrik.INI", settings);
        EXPECT_EQ(readBytes(dir / "movrik.INI"), "Movrik=\"cards.KVE\"\r\n"
                                                 "Language=\"\"\r\n"
                                                 "Library=\"\"\r\n"
                                                 "Dialmode=\"\"\r\n"
                                                 "ModemPort=\"\"\r\n"
                                                 "MatchCase=\"" +
                                                     choice + "\"\r\n");
        Settings back;
        FetchSettings(dir / "movrik.INI", back);
        EXPECT_EQ(back.MatchCaseSetting, choice);
    }
}

TEST(SearchMatchesCase, UnlessTheSettingSaysZero) {
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"1", true}, {"0", false}, {"x", true}};
    for (const auto& [setting, matchCase] : cases) {
        Settings settings;
        settings.MatchCaseSetting = setting;
        EXPECT_EQ(searchMatchesCase(settings), matchCase) << setting;
    }
}

TEST(StoreSettings, AFailedWriteKeepsThePreviousFile) {
    TempDir dir;
    const auto file = dir.write("movrik.INI", "Movrik=\"a\"\r\n");
    {
        // Inside this block, FileSizeLimit(10) makes the 100-byte write fail. StoreSettings must
        // then throw FileError and leave the old file's bytes in place.
        test::FileSizeLimit diskFull(10);
        EXPECT_THROW(StoreSettings(file, Settings{std::string(100, 'x'), "", "", "", ""}),
                     FileError);
    }
    EXPECT_EQ(readBytes(file), "Movrik=\"a\"\r\n");
}

} // namespace
} // namespace movrik
