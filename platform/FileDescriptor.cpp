/*
 * Wraps the POSIX open, fstat, read and write calls so that each failure becomes a FileError
 * naming the path. openRegularFile opens without blocking and checks the file type before anything
 * is read. readAll then sizes its buffer from fstat and pulls bytes through readSome until end of
 * file, holding to maxBytes both before and during the read. writeAll calls write until every byte
 * is taken.
 */
#include "FileDescriptor.h"

#include "FileError.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>

namespace movrik {

namespace {

std::string megabytes(std::uintmax_t bytes) {
    // Rounds up to whole megabytes: 1 byte gives "1 MB", 1048576 bytes give "1 MB" and 1048577
    // bytes give "2 MB".
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

FileError tooLarge(const std::filesystem::path& path, std::uintmax_t size, std::size_t maxBytes) {
    return FileError(path,
                     "the file is too large (" + megabytes(size) + "; at most " +
                         megabytes(maxBytes) + " are read)",
                     EFBIG);
}

} // namespace

Descriptor openRegularFile(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw FileError::fromErrno(path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        throw FileError::fromErrno(path, errno);
    // A directory is tested before the regular-file test, so it is reported in the system's
    // wording for EISDIR and not with the program's own reason.
    if (S_ISDIR(info.st_mode))
        throw FileError::fromErrno(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw FileError(path, "not a regular file");
    return file;
}

std::string readAll(const std::filesystem::path& path, const Descriptor& file,
                    std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        throw FileError::fromErrno(path, errno);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes)
        throw tooLarge(path, size, maxBytes);
    // One byte more than the file held when it was opened tells whether it grew.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        // The buffer is only full when the file grew past its size at fstat; it then grows in 64
        // KiB steps until the check below stops it.
        if (have == bytes.size())
            bytes.resize(bytes.size() + 64 * 1024);
        const std::size_t got =
            readSome(path, file.get(), bytes.data() + have, bytes.size() - have);
        if (got == 0)
            break;
        have += got;
        // have counts every byte read, so a file that grew after the fstat is refused with the
        // size read so far.
        if (have > maxBytes)
            throw tooLarge(path, have, maxBytes);
    }
    // Drops the spare byte and any unfilled growth, so the string holds exactly the bytes read.
    bytes.resize(have);
    return bytes;
}

std::size_t readSome(const std::filesystem::path& path, int fd, char* buffer, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // Only an interrupted read is retried; any other failure throws with the system's error
        // number.
        if (errno != EINTR)
            throw FileError::fromErrno(path, errno);
    }
}

void writeAll(const std::filesystem::path& path, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(path, errno);
        }
        // A short write removes only what was taken, so the next round writes the remainder.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace movrik
