#include "platform/TextFile.h"
#include "platform/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace movrik {
namespace {

using test::readBytes;
using test::TempDir;

TEST(ReadTextFile, EndsAtTheFirstByte26) {
    TempDir dir;
    const std::string tail(200, 'x');
    EXPECT_EQ(readTextFile(dir.write("a", "one\r\n\x1atwo")), "one\r\n");
    EXPECT_EQ(readTextFile(dir.write("b", "one" + tail + "\x1a")), "one" + tail);
    EXPECT_EQ(readTextFile(dir.write("c", "")), "");
}

TEST(ReadTextFile, NamesTheFileWhenItCannotBeRead) {
    TempDir dir;
    for (const auto& path : {dir / "missing.KVE", dir.path()}) {
        try {
            readTextFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_FALSE(error.reason().empty());
        }
    }
}

TEST(ReadTextFile, RefusesPipesAndDevicesInsteadOfWaitingOnThem) {
    TempDir dir;
    const auto pipe = dir / "pipe.KVE";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(readTextFile(pipe), FileError);
    EXPECT_THROW(readTextFile("/dev/zero"), FileError);
}

TEST(ReplaceFile, WritesNewAndReplacesOldKeepingAccessRights) {
    TempDir dir;
    const auto file = dir / "x.KVE";
    replaceFile(file, "first");
    EXPECT_EQ(readBytes(file), "first");
    ::chmod(file.c_str(), 0640);
    replaceFile(file, "second");
    EXPECT_EQ(readBytes(file), "second");
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no new copy may be left beside the file";
}

TEST(ReplaceFile, FailureLeavesTheOldFileWholeAndNoCopyBehind) {
    TempDir dir;
    const auto file = dir.write("x.KVE", "old contents");
    {
        test::FileSizeLimit diskFull(100);
        EXPECT_THROW(replaceFile(file, std::string(1000, 'n')), FileError);
    }
    EXPECT_EQ(readBytes(file), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    std::filesystem::create_directory(dir / "folder");
    EXPECT_THROW(replaceFile(dir / "folder", "x"), FileError);
    EXPECT_THROW(replaceFile(dir / "no-such-folder" / "x.KVE", "x"), FileError);
}

struct AppendCase {
    const char* label;
    std::optional<std::string> before; // nothing: the file does not exist
    std::string appended;
    std::string after;
};

TEST(AppendTextFile, FollowsTheReadableTextOnANewLine) {
    const std::string long200(200, 'x');
    const std::vector<AppendCase> cases = {
        {"missing file is created", std::nullopt, "[B]\r\n", "[B]\r\n"},
        {"empty file", "", "[B]\r\n", "[B]\r\n"},
        {"ended last line", "[A]\r\n", "[B]\r\n", "[A]\r\n[B]\r\n"},
        {"CR ends a line too", "[A]\r", "[B]\r\n", "[A]\r[B]\r\n"},
        {"unended last line", "[A]", "[B]\r\n", "[A]\r\n[B]\r\n"},
        {"LF alone ends no line", "[A]\n", "[B]\r\n", "[A]\n\r\n[B]\r\n"},
        {"byte 26 at the end is cut", "[A]\r\n\x1a", "[B]\r\n", "[A]\r\n[B]\r\n"},
        {"cut at the first 26 of the last 128 bytes", "[A]\r\n\x1azz\x1a", "[B]\r\n",
         "[A]\r\n[B]\r\n"},
        {"26 before the last 128 bytes stays", "[A]\x1a" + long200 + "\r\n", "[B]\r\n",
         "[A]\x1a" + long200 + "\r\n[B]\r\n"},
        {"nothing to append leaves the file", "[A]", "", "[A]"},
        {"nothing to append still creates", std::nullopt, "", ""},
    };
    for (const AppendCase& c : cases) {
        TempDir dir;
        const auto file = dir / "x.KVE";
        if (c.before)
            dir.write("x.KVE", *c.before);
        appendTextFile(file, c.appended);
        EXPECT_EQ(readBytes(file), c.after) << c.label;
    }
}

TEST(AppendTextFile, ReportsATargetThatIsAFolder) {
    TempDir dir;
    EXPECT_THROW(appendTextFile(dir.path(), "[B]\r\n"), FileError);
    EXPECT_THROW(appendTextFile(dir.path(), ""), FileError);
}

TEST(CreateFileIfMissing, CreatesEmptyAndKeepsExisting) {
    TempDir dir;
    createFileIfMissing(dir / "new.KVE");
    EXPECT_EQ(readBytes(dir / "new.KVE"), "");
    const auto existing = dir.write("old.KVE", "[A]\r\n");
    createFileIfMissing(existing);
    EXPECT_EQ(readBytes(existing), "[A]\r\n");
    EXPECT_THROW(createFileIfMissing(dir / "no-such-folder" / "x.KVE"), FileError);
    EXPECT_THROW(createFileIfMissing(dir.path()), FileError);
}

} // namespace
} // namespace movrik
