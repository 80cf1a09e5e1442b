/*
 * Opens, copies and deletes files through raw descriptors, with a FileError naming the file on
 * each refusal. copyToNewFile opens the source through openRegularFile, creates the target
 * exclusively, copies it in 64 KiB blocks and syncs it. A FileError from copying, or a failed
 * close of the target, removes the target again.
 */
#include "DiskFiles.h"

#include "FileError.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movrik {

namespace {

// Writes the whole block, going on after a signal or a short write.
void writeBlock(const std::filesystem::path& path, int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(path, errno);
        }
        // A short write moves on past the bytes taken and writes the rest.
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void copyContents(const std::filesystem::path& from, int source, const std::filesystem::path& to,
                  int target) {
    std::array<char, 64 * 1024> block{};
    for (;;) {
        const ssize_t got = ::read(source, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(from, errno);
        }
        if (got == 0)
            break;
        writeBlock(to, target, block.data(), static_cast<std::size_t>(got));
    }
    if (::fsync(target) != 0)
        throw FileError::fromErrno(to, errno);
}

} // namespace

int openRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK lets opening a named pipe return at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError::fromErrno(path, errno);
    struct stat info {};
    // A failed fstat keeps its errno and a folder gets EISDIR; anything else, a pipe for example,
    // gives 0 here and then fails below as not a regular file.
    const int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (error != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error != 0)
            throw FileError::fromErrno(path, error);
        throw FileError(path, "not a regular file");
    }
    return fd;
}

void copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int source = openRegularFile(from);
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (target < 0) {
        // errno is saved first, since close may change it.
        const int error = errno;
        ::close(source);
        throw FileError::fromErrno(to, error);
    }
    try {
        copyContents(from, source, to, target);
    } catch (const FileError&) {
        ::close(source);
        ::close(target);
        ::unlink(to.c_str());
        throw;
    }
    ::close(source);
    // A failed close can report a deferred write error, so the target is removed in that case too.
    if (::close(target) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        throw FileError::fromErrno(to, error);
    }
}

void deleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError::fromErrno(path, errno);
}

} // namespace movrik
