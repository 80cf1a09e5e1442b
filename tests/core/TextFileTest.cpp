/*
 * Tests reading card files as text and writing them back. The text ends at the first byte 26, and
 * a leading UTF-8 byte order mark is set aside, so the parts can rebuild the file around new text.
 * Read failures throw FileError naming the path and a reason, including for files that are too
 * large, pipes and devices. replaceFile writes a short-named copy, syncs it, then puts it in place
 * of the file, keeping access rights, owner and symbolic links. On failure the old file stays
 * whole and no copy is left. Last comes createFileIfMissing.
 */
#include "platform/TextFile.h"
#include "platform/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace movrik {
namespace {

using test::readBytes;
using test::TempDir;

// The 200-byte tail puts the end mark well past the start. An empty file reads as empty text.
TEST(ReadTextFile, EndsAtTheFirstByte26) {
    TempDir dir;
    const std::string tail(200, 'x');
    EXPECT_EQ(readTextFile(dir.write("a", "one\r\n\x1atwo")), "one\r\n");
    EXPECT_EQ(readTextFile(dir.write("b", "one" + tail + "\x1a")), "one" + tail);
    EXPECT_EQ(readTextFile(dir.write("c", "")), "");
}

TEST(ReadTextFile, SkipsALeadingByteOrderMarkAndKeepsItsPartsApart) {
    TempDir dir;
    EXPECT_EQ(readTextFile(dir.write("a", "\xEF\xBB\xBF[Anna]\r\n")), "[Anna]\r\n");
    EXPECT_EQ(readTextFile(dir.write("b", "x\xEF\xBB\xBF")), "x\xEF\xBB\xBF")
        << "only at the start";

    // 13 bytes: 3 of byte order mark, 5 of text, 5 from the end mark on. bytesWith puts the mark
    // in front of the given text and the tail after it, so bytesWith(text) gives back the file
    // unchanged.
    const std::string bytes = "\xEF\xBB\xBFone\r\n\x1atwo\x1a";
    const TextFileParts parts = readTextFileParts(dir.write("c", bytes));
    EXPECT_TRUE(parts.byteOrderMark);
    EXPECT_EQ(parts.text, "one\r\n");
    EXPECT_EQ(parts.afterEndMark, "\x1atwo\x1a");
    EXPECT_EQ(parts.bytesWith(parts.text), bytes);
    EXPECT_EQ(parts.bytesWith("new\r\n"), "\xEF\xBB\xBFnew\r\n\x1atwo\x1a");
    EXPECT_EQ(parts.snapshot, fileSnapshot(dir / "c"));
    EXPECT_EQ(parts.snapshot.size, static_cast<long long>(bytes.size()));
    EXPECT_FALSE(fileSnapshot(dir / "missing").exists);
}

// The reason a file could not be read, or nothing when it could.
std::optional<std::string> readFailure(const std::filesystem::path& path) {
    try {
        readTextFile(path);
        return std::nullopt;
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path);
        return error.reason();
    }
}

TEST(ReadTextFile, NamesTheFileAndTheSystemsReason) {
    TempDir dir;
    // The reason is the system's own message for the error number: no such file, or a folder.
    EXPECT_EQ(readFailure(dir / "missing.KVE"), std::strerror(ENOENT));
    EXPECT_EQ(readFailure(dir.path()), std::strerror(EISDIR));
}

TEST(ReadTextFile, RefusesAFileTooLargeToHoldAndSaysHowLarge) {
    TempDir dir;
    const auto huge = dir / "huge.KVE";
    // resize_file makes the file one byte over the limit without writing its contents. The reason
    // must state the size.
    std::filesystem::resize_file(dir.write("huge.KVE", ""), MaxTextFileSize + 1);
    const auto reason = readFailure(huge);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("too large (65 MB"), std::string::npos) << *reason;
    std::filesystem::resize_file(huge, MaxTextFileSize);
    EXPECT_FALSE(readFailure(huge)) << "the limit itself is still read";
}

TEST(ReadTextFile, RefusesPipesAndDevicesInsteadOfWaitingOnThem) {
    TempDir dir;
    const auto pipe = dir / "pipe.KVE";
    // Opening a FIFO with no writer would block, so reading one must throw rather than wait; so
    // must the endless /dev/zero.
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
    // Exactly one entry in the folder shows that no replacement copy is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no new copy may be left beside the file";
}

TEST(ReplaceFile, FailureLeavesTheOldFileWholeAndNoCopyBehind) {
    TempDir dir;
    const auto file = dir.write("x.KVE", "old contents");
    {
        // The size limit of 100 bytes holds only inside this block, so the 1000-byte write fails
        // partway through.
        test::FileSizeLimit diskFull(100);
        EXPECT_THROW(replaceFile(file, std::string(1000, 'n')), FileError);
    }
    EXPECT_EQ(readBytes(file), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    std::filesystem::create_directory(dir / "folder");
    EXPECT_THROW(replaceFile(dir / "folder", "x"), FileError);
    EXPECT_THROW(replaceFile(dir / "no-such-folder" / "x.KVE", "x"), FileError);
}

TEST(ReplaceFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    const auto target = dir.write("real/cards.KVE", "old");
    // The relative target resolves from the link's own folder. The dangling link's target does not
    // exist yet, so replacing through it must create the target and keep the link.
    std::filesystem::create_symlink("real/cards.KVE", dir / "link.KVE");
    std::filesystem::create_symlink(dir / "real" / "new.KVE", dir / "dangling.KVE");
    replaceFile(dir / "link.KVE", "new");
    replaceFile(dir / "dangling.KVE", "made");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.KVE"));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.KVE"));
    EXPECT_EQ(readBytes(dir / "real" / "new.KVE"), "made");
}

TEST(ReplaceFile, RefusesAReadOnlyFileAndLeavesIt) {
    TempDir dir;
    const auto file = dir.write("x.KVE", "kept");
    ::chmod(file.c_str(), 0444);
    try {
        replaceFile(file, "lost");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), file);
        // The exact reason is checked, and the file keeps its contents.
        EXPECT_EQ(error.reason(), "the file is read-only");
    }
    EXPECT_EQ(readBytes(file), "kept");
}

TEST(ReplaceFile, KeepsOwnerAndGroupWhereTheSystemAllows) {
    // Giving a file to another owner needs the superuser, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    TempDir dir;
    const auto file = dir.write("x.KVE", "old");
    ASSERT_EQ(::chown(file.c_str(), 1234, 2345), 0);
    replaceFile(file, "new");
    struct stat info {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 2345u);
}

TEST(ReplaceFile, UsesOneShortCopyNamePerFileAndRemovesAStaleOne) {
    TempDir dir;
    // 246 letters plus ".KVE" make a 250-byte name. The copy's name must still be under 32 bytes,
    // the same on every call for one file, and different for another file.
    const std::string longName = std::string(246, 'n') + ".KVE";
    const auto file = dir / longName;
    EXPECT_EQ(replacementCopyName(file), replacementCopyName(file));
    EXPECT_NE(replacementCopyName(file), replacementCopyName(dir / "other.KVE"));
    EXPECT_LT(replacementCopyName(file).filename().string().size(), 32u);
    // What a killed save left behind, even as a read-only file.
    dir.write(replacementCopyName(file).filename().string(), "half a card fi");
    ::chmod(replacementCopyName(file).c_str(), 0444);
    replaceFile(file, "whole");
    EXPECT_EQ(readBytes(file), "whole");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReplaceFile, SyncsTheNewCopyBeforeRenamingItAndTheFolderAfter) {
    TempDir dir;
    dir.write("x.KVE", "old");
    // The sync call itself is looked at: it must reach the new copy, whole, before the
    // rename.
    std::vector<std::string> steps;
    const FileSnapshot written = replaceFile(
        dir / "x.KVE", "text",
        [&](ReplaceStep step) { steps.push_back("step " + std::to_string(int(step))); },
        [&](int fd) {
            struct stat copy {};
            // The descriptor must hold all 4 bytes of "text" while the file itself still reads
            // "old", which shows the sync reaches the new copy before the rename.
            const bool isTheCopy =
                ::fstat(fd, &copy) == 0 && copy.st_size == 4 && readBytes(dir / "x.KVE") == "old";
            steps.push_back(isTheCopy ? "sync of the new copy" : "sync of something else");
            return ::fsync(fd);
        });
    // The sync hook must run exactly once, between step 0 and step 1, and the returned snapshot
    // must match the file as it ends up.
    EXPECT_EQ(steps, (std::vector<std::string>{"step 0", "sync of the new copy", "step 1", "step 2",
                                               "step 3"}));
    EXPECT_EQ(written, fileSnapshot(dir / "x.KVE"));
}

TEST(ReplaceFile, AFailingSyncOfTheNewCopyLeavesTheOldFileWhole) {
    TempDir dir;
    dir.write("x.KVE", "old");
    bool synced = false;
    // Sets errno to EIO and returns -1, as a failing fsync does.
    const auto failingSync = [&](int) {
        synced = true;
        errno = EIO;
        return -1;
    };
    EXPECT_THROW(replaceFile(dir / "x.KVE", "new", {}, failingSync), FileError);
    EXPECT_TRUE(synced);
    EXPECT_EQ(readBytes(dir / "x.KVE"), "old");
    // The sync hook did run; the failure still leaves the old contents, and the copy is removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CreateFileIfMissing, CreatesEmptyAndKeepsExisting) {
    TempDir dir;
    createFileIfMissing(dir / "new.KVE");
    EXPECT_EQ(readBytes(dir / "new.KVE"), "");
    const auto existing = dir.write("old.KVE", "[A]\r\n");
    createFileIfMissing(existing);
    EXPECT_EQ(readBytes(existing), "[A]\r\n");
    // Existing contents are kept. A missing folder, or a path that is itself a folder, throws.
    EXPECT_THROW(createFileIfMissing(dir / "no-such-folder" / "x.KVE"), FileError);
    EXPECT_THROW(createFileIfMissing(dir.path()), FileError);
}

} // namespace
} // namespace movrik
