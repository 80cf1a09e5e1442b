#include "BinaryFile.h"

#include "FileDescriptor.h"
#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movrik {

std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without waiting for the writer of a named pipe; only regular files are read.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw FileError::fromErrno(path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        throw FileError::fromErrno(path, errno);
    if (S_ISDIR(info.st_mode))
        throw FileError::fromErrno(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw FileError(path, "not a regular file");
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        throw FileError::fromErrno(path, EFBIG);

    // One byte more than the file holds, so that the read that finds its end needs no room
    // of its own.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        // The file may have grown since; never beyond the limit.
        if (have == bytes.size()) {
            if (bytes.size() >= maxBytes + 1)
                throw FileError::fromErrno(path, EFBIG);
            bytes.resize(std::min(bytes.size() + 65536, maxBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(path, errno);
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    if (have > maxBytes)
        throw FileError::fromErrno(path, EFBIG);
    bytes.resize(have);
    return bytes;
}

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        if (errno == EEXIST)
            return false;
        throw FileError::fromErrno(path, errno);
    }
    try {
        while (!bytes.empty()) {
            const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError::fromErrno(path, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        if (file.close() != 0)
            throw FileError::fromErrno(path, errno);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
    return true;
}

} // namespace movrik
