/*
 * Tests the library file, a tree stored one node per line: the depth as leading tabs, then the
 * text, each line ending in CR LF. parseLibrary turns text into depth and text pairs and reports
 * whether it read to the end. libraryText writes such pairs back. readLibraryFile and
 * writeLibraryFile add the file on disk and throw FileError naming the path. A failed write leaves
 * the old file whole.
 */
#include "data/LibraryFile.h"
#include "platform/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace movrik {
namespace {

using test::readBytes;
using test::TempDir;

// The tree of a root with the group Friends holding two card files, and a card file
// beside the group, as the library file holds it.
const LibraryLines Example = {
    {0, "Library"}, {1, "Friends"}, {2, "Data\\anna"}, {2, "Data\\boris"}, {1, "work"}};
// Exactly what libraryText makes of Example, and what parseLibrary reads back into it.
const std::string ExampleText =
    "Library\r\n\tFriends\r\n\t\tData\\anna\r\n\t\tData\\boris\r\n\twork\r\n";

TEST(LibraryFile, WritesOneLineOfTabsTextAndCrLfPerNode) {
    EXPECT_EQ(libraryText(Example), ExampleText);
    EXPECT_EQ(libraryText({}), "") << "an empty tree is an empty file";
}

TEST(LibraryFile, ReadsLinesIntoNodes) {
    struct Case {
        const char* what;
        std::string text;
        LibraryLines nodes;
    };
    // Each indent character, tab or blank, adds one level. A line may go up any number of levels
    // but only one down, and the first line counts as depth 0 whatever its indent.
    const Case cases[] = {
        {"the written example", ExampleText, Example},
        {"an empty file", "", {}},
        {"spaces count as tabs",
         "Root\r\n a\r\n  b\r\n \tc\r\n",
         {{0, "Root"}, {1, "a"}, {2, "b"}, {2, "c"}}},
        {"CR alone, LF alone and a last line without an end",
         "r\r\tx\n\t\ty\r\n\tz",
         {{0, "r"}, {1, "x"}, {2, "y"}, {1, "z"}}},
        {"an empty line in the middle is a top-level node with no text",
         "r\r\n\ta\r\n\r\n\tb\r\n",
         {{0, "r"}, {1, "a"}, {0, ""}, {1, "b"}}},
        {"a line less deep goes back to the ancestor at its depth",
         "r\r\n\ta\r\n\t\tb\r\n\t\t\tc\r\nd\r\n\te\r\n",
         {{0, "r"}, {1, "a"}, {2, "b"}, {3, "c"}, {0, "d"}, {1, "e"}}},
        {"the first line is the first top-level node however deep",
         "\t\t\tfirst\r\n\tsecond\r\n",
         {{0, "first"}, {1, "second"}}},
        // A file another tool left a byte 0 in loses nothing of what follows it.
        {"a byte 0 is a byte of its line",
         std::string("r\r\n\ta\0\r\n\tb\r\n", 11),
         {{0, "r"}, {1, std::string("a\0", 2)}, {1, "b"}}},
        {"only tabs", "\t\t\r\n\t\r\n", {{0, ""}, {1, ""}}},
        {"bytes of the code page stay as they are",
         "\xc1\xe8\xe1\xeb\xe8\xee\xf2\xe5\xea\xe0\r\n\t..\\..\\x\r\n\t/abs/path\r\n",
         {{0, "\xc1\xe8\xe1\xeb\xe8\xee\xf2\xe5\xea\xe0"}, {1, "..\\..\\x"}, {1, "/abs/path"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LibraryReading reading = parseLibrary(c.text);
        // None of these texts goes two levels down, so every reading here is complete.
        EXPECT_TRUE(reading.complete);
        EXPECT_EQ(reading.nodes, c.nodes);
    }
}

TEST(LibraryFile, AByteOrderMarkIsNoPartOfTheFirstNode) {
    TempDir dir;
    // readLibraryFile drops the UTF-8 byte-order mark before the text is parsed.
    const LibraryReading reading =
        readLibraryFile(dir.write("x.KVL", "\xEF\xBB\xBF" + ExampleText));
    EXPECT_EQ(reading.nodes, Example);
}

TEST(LibraryFile, AnIndentOfSpacesIsWrittenBackAsTabs) {
    // " a" has depth 1 and " \tb" depth 2, written back as one and two tabs.
    EXPECT_EQ(libraryText(parseLibrary("r\r\n a\r\n \tb\r\n").nodes), "r\r\n\ta\r\n\t\tb\r\n");
}

TEST(LibraryFile, ALineTwoLevelsDeeperStopsTheReadingAndNamesItsDepthAndText) {
    struct Case {
        const char* what;
        std::string text;
        LibraryLines before;
        std::size_t depth;
        std::string faultText;
    };
    // In the second case, depth 4 after depth 1 is three levels deeper, so only r and a are kept.
    // In the third, the first line counts as depth 0, and the next, at three tabs, is three
    // deeper.
    const Case cases[] = {
        {"the second line two tabs deep", "r\r\n\t\tx\r\n\ty\r\n", {{0, "r"}}, 2, "x"},
        {"three levels deeper further down",
         "r\r\n\ta\r\n\t\t\t\tdeep\r\n",
         {{0, "r"}, {1, "a"}},
         4,
         "deep"},
        {"lines of only tabs", "\t\t\t\r\n\t\t\t\r\n", {{0, ""}}, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LibraryReading reading = parseLibrary(c.text);
        EXPECT_FALSE(reading.complete);
        EXPECT_EQ(reading.nodes, c.before);
        EXPECT_EQ(reading.faultDepth, c.depth);
        EXPECT_EQ(reading.faultText, c.faultText);
    }
}

TEST(LibraryFile, ATextBeginningWithABlankComesBackOneLevelDeeper) {
    // Written right after a sibling without children, it becomes that sibling's child.
    const LibraryReading afterSibling = parseLibrary(libraryText({{0, "r"}, {1, "a"}, {1, " b"}}));
    EXPECT_EQ(afterSibling.nodes, (LibraryLines{{0, "r"}, {1, "a"}, {2, "b"}}));
    // Written right after its parent, it lies two levels below it.
    const LibraryReading afterParent = parseLibrary(libraryText({{0, "r"}, {1, " a"}}));
    EXPECT_FALSE(afterParent.complete);
    EXPECT_EQ(afterParent.faultDepth, 2u);
}

TEST(LibraryFile, LargeAndDeepFilesAreReadWhole) {
    const std::string longText(10 * 1024 * 1024, 'x');
    const LibraryReading longLine = parseLibrary("r\r\n\t" + longText + "\r\n");
    ASSERT_EQ(longLine.nodes.size(), 2u);
    EXPECT_EQ(longLine.nodes[1].text, longText);

    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += (i == 0 ? "r" : "\tn" + std::to_string(i)) + "\r\n";
    EXPECT_EQ(parseLibrary(many).nodes.size(), 100000u);

    // Each level needs one more tab, so a few megabytes hold a few thousand levels.
    std::string deep;
    // Depth d takes d tabs, so the text holds 0+1+…+2999 = 4,498,500 tabs, about 4.5 MB.
    for (std::size_t depth = 0; depth < 3000; ++depth)
        deep += std::string(depth, '\t') + "n\r\n";
    const LibraryReading reading = parseLibrary(deep);
    EXPECT_TRUE(reading.complete);
    ASSERT_EQ(reading.nodes.size(), 3000u);
    EXPECT_EQ(reading.nodes.back().depth, 2999u);
    // Writing the deep tree back gives the same text byte for byte.
    EXPECT_EQ(libraryText(reading.nodes), deep);
}

TEST(LibraryFile, ReadingNamesAFileThatIsNoLibrary) {
    TempDir dir;
    const auto pipe = dir / "pipe.KVL";
    // A FIFO exists and is no folder, which makes it a third kind of path readLibraryFile must
    // reject with FileError.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& path : {dir / "missing.KVL", dir.path(), pipe}) {
        try {
            readLibraryFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& error) {
            // The error carries the path exactly as it was passed.
            EXPECT_EQ(error.path(), path);
        }
    }
}

TEST(LibraryFile, WritingReplacesTheFileWholeOrNotAtAll) {
    TempDir dir;
    const auto file = dir.write("lib.KVL", "old\r\n");
    writeLibraryFile(file, Example);
    EXPECT_EQ(readBytes(file), ExampleText);
    EXPECT_EQ(readLibraryFile(file).nodes, Example);

    // While fullDisk is in scope, the longer write fails with FileError, and the file still holds
    // the earlier text.
    const test::FileSizeLimit fullDisk(16);
    EXPECT_THROW(writeLibraryFile(file, {{0, "a much longer library than fits"}}), FileError);
    EXPECT_EQ(readBytes(file), ExampleText);
}

} // namespace
} // namespace movrik
