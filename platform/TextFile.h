#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace movrik {

// File access for the program's text files. Every function throws FileError, naming the
// file, when the system refuses.

// The largest text file the program reads: far beyond any real card, settings, language
// or library file, and small enough that reading it can never exhaust memory.
inline constexpr std::size_t MaxTextFileSize = 64 * 1024 * 1024;

// A hash of a file's bytes, to tell within one run whether a file changed.
std::uint64_t contentHash(std::string_view bytes);

// What a file looked like on disk when it was read or written: two looks at one file with
// equal snapshots saw the same bytes.
struct FileSnapshot {
    bool exists = false;
    long long size = 0;
    long long modifiedNs = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileSnapshot&) const = default;
};

// What the file at path looks like now: it is read whole, to hash its bytes. A file that
// is missing gives a snapshot that does not exist; one that cannot be read throws.
FileSnapshot fileSnapshot(const std::filesystem::path& path);

// A text file's bytes in the parts the program treats apart.
struct TextFileParts {
    // The file began with a UTF-8 byte-order mark, which is not part of text.
    bool byteOrderMark = false;
    // The readable text: after the byte-order mark, up to, not including, the first byte 26.
    std::string text;
    // The first byte 26 and every byte after it; empty when the file holds no byte 26.
    std::string afterEndMark;
    // The file as it was read.
    FileSnapshot snapshot;

    // The file's bytes with text in place of the read one: what writing it back gives.
    std::string bytesWith(std::string_view newText) const;
};

// The parts of a regular file. A pipe, a device or a file above MaxTextFileSize is refused.
TextFileParts readTextFileParts(const std::filesystem::path& path);

// The whole readable text of a regular file: its bytes after a leading UTF-8 byte-order
// mark, up to, not including, the first byte 26. A pipe, a device or a file above
// MaxTextFileSize is refused.
std::string readTextFile(const std::filesystem::path& path);

// The steps of replacing a file, in the order they happen.
enum class ReplaceStep { Written, Synced, Renamed, FolderSynced };
using ReplaceTrace = std::function<void(ReplaceStep)>;
// How a written file is synced to the disk: fsync, unless a test looks at the call.
using SyncCall = std::function<int(int fd)>;

// Replaces the file's contents with bytes: the new text is written completely into a new
// file in the same folder, synced to the disk, and renamed over the old one, and then the
// folder is synced too; a failure at any point leaves the old file whole. A symbolic link
// is followed, so the file it points at gets the new contents and the link stays. A
// read-only file is refused. The old file's access rights, and its owner and group where
// the system allows it, are kept. trace, when given, is told each step as it is done, and
// sync, when given, syncs the new copy. Returns the snapshot of the file as written.
FileSnapshot replaceFile(const std::filesystem::path& path, std::string_view bytes,
                         const ReplaceTrace& trace = {}, const SyncCall& sync = {});

// Where replaceFile writes the new copy of path before renaming it: one short name per
// file, in its folder.
std::filesystem::path replacementCopyName(const std::filesystem::path& path);

// Creates an empty file; an existing file is left as it is.
void createFileIfMissing(const std::filesystem::path& path);

// Which version of a file is on disk: two reads of a file with the same version read the
// same bytes.
struct FileVersion {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileVersion&) const = default;
};
// The version of the file at path; a default FileVersion when there is none.
FileVersion fileVersion(const std::filesystem::path& path);

// True when path names something other than a directory (what the program calls a file).
bool fileExists(const std::filesystem::path& path);

// True when both paths name one thing that exists, also through links; false when either
// is missing or cannot be looked at.
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace movrik
