#include "TextFile.h"

#include "FileDescriptor.h"
#include "FileError.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace movrik {

namespace {

constexpr char EndOfText = 26;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int MaxLinksFollowed = 40;

// The file a chain of symbolic links ends at; path itself when it is no link. A link to a
// file that does not exist yet ends at that file's name.
std::filesystem::path followLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (followed == MaxLinksFollowed)
            throw FileError::fromErrno(path, ELOOP);
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            throw FileError::fromErrno(path, error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
}

// Keeps the old file's owner and group on the new copy where the system lets this
// process, and its access rights always.
void keepOwnershipAndRights(const std::filesystem::path& path, int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        throw FileError::fromErrno(path, errno);
}

// After a rename only a synced folder is sure to hold the new name after a power loss.
void syncFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    Descriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        throw FileError::fromErrno(path, errno);
    // Some file systems cannot sync a folder; they keep the rename all the same.
    if (::fsync(directory.get()) != 0 && errno != EINVAL && errno != EROFS)
        throw FileError::fromErrno(path, errno);
}

} // namespace

std::uint64_t contentHash(std::string_view bytes) {
    // Compared only within one run of the program, so the library's fast hash serves.
    return std::hash<std::string_view>{}(bytes);
}

namespace {

long long modifiedNs(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

FileSnapshot snapshotOf(const struct stat& info, std::string_view bytes) {
    return FileSnapshot{true, static_cast<long long>(bytes.size()), modifiedNs(info),
                        contentHash(bytes)};
}

// The file's bytes with the stat taken when they were read.
std::string readWithStat(const std::filesystem::path& path, struct stat& info) {
    const Descriptor file = openRegularFile(path);
    std::string bytes = readAll(path, file, MaxTextFileSize);
    if (::fstat(file.get(), &info) != 0)
        throw FileError::fromErrno(path, errno);
    return bytes;
}

} // namespace

FileSnapshot fileSnapshot(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
        return {};
    const std::string bytes = readWithStat(path, info);
    return snapshotOf(info, bytes);
}

std::string TextFileParts::bytesWith(std::string_view newText) const {
    std::string bytes;
    bytes.reserve(ByteOrderMark.size() + newText.size() + afterEndMark.size());
    if (byteOrderMark)
        bytes.append(ByteOrderMark);
    bytes.append(newText);
    bytes.append(afterEndMark);
    return bytes;
}

TextFileParts readTextFileParts(const std::filesystem::path& path) {
    struct stat info {};
    TextFileParts parts;
    parts.text = readWithStat(path, info);
    parts.snapshot = snapshotOf(info, parts.text);
    const std::size_t end = parts.text.find(EndOfText);
    if (end != std::string::npos) {
        parts.afterEndMark.assign(parts.text, end);
        parts.text.resize(end);
    }
    if (parts.text.starts_with(ByteOrderMark)) {
        parts.byteOrderMark = true;
        parts.text.erase(0, ByteOrderMark.size());
    }
    return parts;
}

std::string readTextFile(const std::filesystem::path& path) {
    return std::move(readTextFileParts(path).text);
}

std::filesystem::path replacementCopyName(const std::filesystem::path& path) {
    // FNV-1a of the file name: short and the same for every save of one file, also in
    // another run of the program, so a copy left by a save that was killed is found and
    // removed by the next one.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : path.filename().string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, ".movrik-%016llx.new", static_cast<unsigned long long>(hash));
    return path.parent_path() / name;
}

FileSnapshot replaceFile(const std::filesystem::path& path, std::string_view bytes,
                         const ReplaceTrace& trace, const SyncCall& sync) {
    const std::filesystem::path target = followLinks(path);
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile) {
        if (S_ISDIR(old.st_mode))
            throw FileError::fromErrno(path, EISDIR);
        if (!S_ISREG(old.st_mode))
            throw FileError(path, "not a regular file");
        if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            throw FileError(path, "the file is read-only");
    }

    const std::filesystem::path copy = replacementCopyName(target);
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT)
        throw FileError::fromErrno(path, errno);
    // The copy is named after the file in every report: it is the file the user knows.
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw FileError::fromErrno(path, errno);
    Descriptor file(fd);
    FileSnapshot snapshot;
    auto step = [&trace](ReplaceStep done) {
        if (trace)
            trace(done);
    };
    try {
        if (hadFile)
            keepOwnershipAndRights(path, file.get(), old);
        writeAll(path, file.get(), bytes);
        step(ReplaceStep::Written);
        if ((sync ? sync(file.get()) : ::fsync(file.get())) != 0)
            throw FileError::fromErrno(path, errno);
        step(ReplaceStep::Synced);
        struct stat written {};
        if (::fstat(file.get(), &written) != 0)
            throw FileError::fromErrno(path, errno);
        snapshot = snapshotOf(written, bytes);
        if (file.close() != 0)
            throw FileError::fromErrno(path, errno);
        if (::rename(copy.c_str(), target.c_str()) != 0)
            throw FileError::fromErrno(path, errno);
        step(ReplaceStep::Renamed);
    } catch (...) {
        ::unlink(copy.c_str());
        throw;
    }
    syncFolder(path, target.parent_path());
    step(ReplaceStep::FolderSynced);
    return snapshot;
}

void createFileIfMissing(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST && fileExists(path))
            return;
        throw FileError::fromErrno(path, errno == EEXIST ? EISDIR : errno);
    }
    Descriptor file(fd);
    if (file.close() != 0)
        throw FileError::fromErrno(path, errno);
}

FileVersion fileVersion(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return FileVersion{
        static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
        static_cast<long long>(info.st_size),
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

bool fileExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace movrik
