/*
 * Tests GetLangText, which returns the text of a key's first line in a language file, and
 * findLanguageFiles, which lists a folder's language files. Each lookup case is written to a
 * temporary file and read back. A missing key gives the text "NotFound", while a path that cannot
 * be read throws FileError.
 */
#include "i18n/LangFile.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

using test::TempDir;

struct LookupCase {
    const char* label;
    std::string file;
    std::string key;
    std::string text;
};

TEST(GetLangText, FindsTheFirstLineOfTheKeyAndCutsTheQuotesByPosition) {
    // Lines end at CR LF once the file holds a CR, otherwise at LF. So in the mixed case the lone
    // LF stays inside Dial's line, and cutting by position keeps everything between its first and
    // last characters.
    const std::vector<LookupCase> cases = {
        {"plain", "Cancel=\"Close\"\r\n", "Cancel", "Close"},
        {"empty text", "Cancel=\"\"\r\n", "Cancel", ""},
        {"no text at all", "Cancel=\r\n", "Cancel", ""},
        {"no quotes lose first and last character", "Cancel=Close\r\n", "Cancel", "los"},
        {"leading blanks hide the key", "  Cancel=\"Close\"\r\n", "Cancel", "NotFound"},
        {"keys compare with case", "cancel=\"Close\"\r\n", "Cancel", "NotFound"},
        {"the first line wins", "Cancel=\"A\"\r\nCancel=\"B\"\r\n", "Cancel", "A"},
        {"a longer key after", "MFileSaveAs=\"As\"\r\nMFileSave=\"Save\"\r\n", "MFileSave", "Save"},
        {"a longer key only", "SearchGo=\"Go\"\r\n", "Search", "NotFound"},
        {"the key as an ending", "MFileQuickExport=\"Q\"\r\nExport=\"E\"\r\n", "Export", "E"},
        {"another key inside a text", "Search=\"Dial=x\"\r\nDial=\"D\"\r\n", "Dial", "D"},
        {"LF-only line ends", "Dial=\"D\"\nCancel=\"C\"\n", "Cancel", "C"},
        {"a lone LF in a CR LF file is part of the line", "Dial=\"D\"\nCancel=\"C\"\r\n", "Dial",
         "D\"\nCancel=\"C"},
        {"a byte-order mark before the first key",
         "\xEF\xBB\xBF"
         "Cancel=\"C\"\r\n",
         "Cancel", "C"},
        {"byte 26 ends the file",
         "Dial=\"D\"\r\n\x1a"
         "Cancel=\"C\"\r\n",
         "Cancel", "NotFound"},
        {"the last line without an end", "Dial=\"D\"\r\nCancel=\"C\"", "Cancel", "C"},
        {"empty file", "", "Cancel", "NotFound"},
        {"quotes inside the text", "Cancel=\"say \"no\"\"\r\n", "Cancel", "say \"no\""},
    };
    TempDir dir;
    // Every case writes the same file name, so each lookup reads only its own text.
    for (const LookupCase& c : cases)
        EXPECT_EQ(GetLangText(dir.write("x.LNG", c.file), c.key), c.text) << c.label;
}

TEST(GetLangText, AFileThatCannotBeReadIsAnError) {
    TempDir dir;
    EXPECT_THROW(GetLangText(dir / "missing.LNG", "Cancel"), FileError);
    // A folder given as the file also throws.
    EXPECT_THROW(GetLangText(dir.path(), "Cancel"), FileError);
}

TEST(FindLanguageFiles, ListsFilesEndingInLngInAnyCaseAtMostTen) {
    // Only regular files whose names end in .lng in any case, with a name before the extension,
    // are listed.
    TempDir dir;
    // ".LNG" alone has no name before its extension: a hidden file here, no language.
    for (const char* name : {"b.LNG", "a.lng", "C.Lng", "notes.txt", "LNG", "x.LNG.bak", ".LNG"})
        dir.write(name, "");
    std::filesystem::create_directory(dir / "folder.LNG");
    EXPECT_EQ(findLanguageFiles(dir.path(), 10),
              (std::vector<std::string>{"a.lng", "b.LNG", "C.Lng"}))
        << "in name order without regard to case";

    TempDir twelve;
    // Twelve files, L10 to L21; a limit of 10 keeps the first ten in name order, L10 to L19.
    for (int i = 10; i < 22; ++i)
        twelve.write("L" + std::to_string(i) + ".LNG", "");
    const auto found = findLanguageFiles(twelve.path(), 10);
    ASSERT_EQ(found.size(), 10u);
    EXPECT_EQ(found.front(), "L10.LNG");
    EXPECT_EQ(found.back(), "L19.LNG");
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(findLanguageFiles(dir / "missing", 10).empty());
}

} // namespace
} // namespace movrik
