/*
 * Tests the file helpers against real files in a temporary folder: opening only regular files,
 * copying to a new name without overwriting, deleting files but not folders, and listing a
 * folder's entry names as raw bytes. The pipe cases use a FifoWatchdog whose fired() is checked
 * afterwards, to show that no call blocked waiting for a writer. Each failure must be a FileError
 * that names the path at fault.
 */
#include "platform/BinaryFile.h"
#include "platform/FileDescriptor.h"
#include "platform/FileError.h"
#include "platform/FolderEntries.h"

#include "support/FifoWatchdog.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace movrik {
namespace {

using test::readBytes;
using test::TempDir;

// Counts every entry of the folder, files and folders alike, to show that a failed call left
// nothing new behind.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Root can write into folders that lack write permission, so the refused-folder test cannot fail
// as expected under it.
bool runAsRoot() {
    return ::geteuid() == 0;
}

TEST(OpenRegularFile, OpensFilesAndRefusesEverythingElseWithoutWaiting) {
    TempDir dir;
    // Reading one byte shows the descriptor is open on the file's own content.
    const Descriptor file = openRegularFile(dir.write("a.jpg", "bytes"));
    ASSERT_GE(file.get(), 0);
    char first = 0;
    EXPECT_EQ(::read(file.get(), &first, 1), 1);
    EXPECT_EQ(first, 'b');

    std::filesystem::create_directory(dir / "folder.jpg");
    const test::FifoWatchdog pipe(dir / "pipe.jpg");
    // A pipe, a folder, a missing name and a device file are each refused with a FileError naming
    // that path.
    for (const auto& path : {dir / "pipe.jpg", dir / "folder.jpg", dir / "missing.jpg",
                             std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path);
        try {
            openRegularFile(path);
            ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_FALSE(error.reason().empty());
        }
    }
    EXPECT_FALSE(pipe.fired()) << "waited for a writer of the pipe";
}

TEST(CopyToNewFile, CopiesEveryByte) {
    TempDir dir;
    std::string bytes;
    // i * 7 runs through byte values, zero included, so a copy that stops early or at a NUL byte
    // would differ.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    const auto from = dir.write("from.jpg", bytes);
    copyToNewFile(from, dir / "to.jpg");
    EXPECT_EQ(readBytes(dir / "to.jpg"), bytes);
    EXPECT_EQ(readBytes(from), bytes);
}

TEST(CopyToNewFile, NeverOverwritesAndLeavesNothingHalfWritten) {
    TempDir dir;
    const auto from = dir.write("from.jpg", std::string(5000, 'p'));
    const auto there = dir.write("there.jpg", "kept");
    std::filesystem::create_directory(dir / "folder");
    const test::FifoWatchdog pipe(dir / "pipe.jpg");
    struct Case {
        const char* what;
        std::filesystem::path from;
        std::filesystem::path to;
        std::filesystem::path failing;
    };
    // failing is the path each FileError must name: the target when the target is at fault, the
    // source when the source is.
    const Case cases[] = {
        {"a file of that name exists", from, there, there},
        {"the target is a folder", from, dir / "folder", dir / "folder"},
        {"the target folder is missing", from, dir / "none" / "x.jpg", dir / "none" / "x.jpg"},
        {"the source is missing", dir / "missing.jpg", dir / "new1.jpg", dir / "missing.jpg"},
        {"the source is a pipe", dir / "pipe.jpg", dir / "new2.jpg", dir / "pipe.jpg"},
        {"the source is a folder", dir / "folder", dir / "new3.jpg", dir / "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            copyToNewFile(c.from, c.to);
            ADD_FAILURE() << "copied";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), c.failing);
        }
    }
    EXPECT_EQ(readBytes(there), "kept");
    // The folder holds from.jpg, there.jpg, folder and pipe.jpg, so 4 means no failed copy created
    // a file.
    EXPECT_EQ(entriesIn(dir.path()), 4u) << "no new file may be left behind";
    EXPECT_FALSE(pipe.fired());

    {
        // A 1000-byte size limit makes copying the 5000-byte source fail partway, only within this
        // block.
        test::FileSizeLimit diskFull(1000);
        EXPECT_THROW(copyToNewFile(from, dir / "cut.jpg"), FileError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.jpg")) << "a half copy was left";
}

TEST(CopyToNewFile, ARefusedFolderIsReported) {
    if (runAsRoot())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    TempDir dir;
    const auto from = dir.write("from.jpg", "p");
    std::filesystem::create_directory(dir / "locked");
    // The folder can be read and entered but not written into.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    EXPECT_THROW(copyToNewFile(from, dir / "locked" / "x.jpg"), FileError);
}

TEST(DeleteFile, DeletesFilesButNeverFolders) {
    TempDir dir;
    const auto file = dir.write("a.jpg", "x");
    deleteFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Deleting a second time must not throw.
    EXPECT_NO_THROW(deleteFile(file)) << "a file already gone counts as deleted";

    std::filesystem::create_directory(dir / "empty.jpg");
    EXPECT_THROW(deleteFile(dir / "empty.jpg"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "empty.jpg"));
}

TEST(DeleteFile, AFileTheSystemKeepsIsReported) {
    // Even root cannot delete the files of the process file system.
    try {
        deleteFile("/proc/version");
        ADD_FAILURE() << "deleted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), "/proc/version");
        EXPECT_FALSE(error.reason().empty());
    }
}

TEST(FolderEntryNames, GivesEveryEntryByteForByteAndNothingOfAMissingFolder) {
    TempDir dir;
    dir.write("Anna.JPG", "");
    dir.write("anna.jpg", "");
    // A name another system wrote in its code page is no UTF-8.
    dir.write("\xC0\xED\xED\xE0.jpg", "");
    dir.write(".hidden", "");
    std::filesystem::create_directory(dir / "folder");
    std::vector<std::string> names = folderEntryNames(dir.path());
    std::ranges::sort(names);
    // Names come back byte for byte, and are sorted here because folder order is not fixed. A
    // missing folder, or a path that is a file, gives an empty list rather than an error.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "Anna.JPG", "anna.jpg", "folder",
                                               "\xC0\xED\xED\xE0.jpg"}));
    EXPECT_TRUE(folderEntryNames(dir / "missing").empty());
    EXPECT_TRUE(folderEntryNames(dir / "Anna.JPG").empty());
}

} // namespace
} // namespace movrik
