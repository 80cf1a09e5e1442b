#include "TextFile.h"

#include "FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movrik {

namespace {

constexpr char EndOfText = 26;
constexpr off_t AppendCutWindow = 128;

// Closes a file descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close can be reported.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

Descriptor openOrThrow(const std::filesystem::path& path, int flags, mode_t mode = 0666) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        throw FileError::fromErrno(path, errno);
    return Descriptor(fd);
}

void writeAll(const std::filesystem::path& path, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::size_t preadSome(const std::filesystem::path& path, int fd, char* into, std::size_t count,
                      off_t offset) {
    for (;;) {
        const ssize_t got = ::pread(fd, into, count, offset);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw FileError::fromErrno(path, errno);
    }
}

struct stat statOrThrow(const std::filesystem::path& path, int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw FileError::fromErrno(path, errno);
    if (S_ISDIR(info.st_mode))
        throw FileError::fromErrno(path, EISDIR);
    return info;
}

// A name for the new copy, in the same folder so that the rename cannot cross devices.
std::filesystem::path siblingName(const std::filesystem::path& path, unsigned attempt) {
    std::string name(".");
    name += path.filename().string();
    name += ".new";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(attempt);
    return path.parent_path() / name;
}

} // namespace

std::string readTextFile(const std::filesystem::path& path) {
    // Opening does not wait for a writer of a named pipe; only regular files are read, so
    // that a pipe or a device named as a text file cannot make the program hang.
    Descriptor file = openOrThrow(path, O_RDONLY | O_NONBLOCK);
    const struct stat info = statOrThrow(path, file.get());
    if (!S_ISREG(info.st_mode))
        throw FileError(path, "not a regular file");
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t have = 0;
    for (;;) {
        if (have == text.size())
            text.resize(text.size() + 4096);
        const std::size_t got = preadSome(path, file.get(), text.data() + have, text.size() - have,
                                          static_cast<off_t>(have));
        if (got == 0)
            break;
        have += got;
    }
    text.resize(have);
    const std::size_t end = text.find(EndOfText);
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode))
        throw FileError::fromErrno(path, EISDIR);

    std::filesystem::path temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
        temporary = siblingName(path, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            throw FileError::fromErrno(path, errno);
    }
    Descriptor file(fd);
    try {
        if (hadFile && ::fchmod(file.get(), old.st_mode & 07777) != 0)
            throw FileError::fromErrno(path, errno);
        writeAll(path, file.get(), bytes);
        if (::fsync(file.get()) != 0 || file.close() != 0)
            throw FileError::fromErrno(path, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw FileError::fromErrno(path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void appendTextFile(const std::filesystem::path& path, std::string_view bytes) {
    if (bytes.empty()) {
        createFileIfMissing(path);
        return;
    }
    Descriptor file = openOrThrow(path, O_RDWR | O_CREAT);
    off_t size = statOrThrow(path, file.get()).st_size;

    char tail[AppendCutWindow];
    const off_t tailStart = size > AppendCutWindow ? size - AppendCutWindow : 0;
    const std::size_t tailSize =
        preadSome(path, file.get(), tail, static_cast<std::size_t>(size - tailStart), tailStart);
    for (std::size_t i = 0; i < tailSize; ++i) {
        if (tail[i] == EndOfText) {
            size = tailStart + static_cast<off_t>(i);
            if (::ftruncate(file.get(), size) != 0)
                throw FileError::fromErrno(path, errno);
            break;
        }
    }

    std::string text;
    if (size > 0) {
        char last[2] = {0, 0};
        const off_t from = size >= 2 ? size - 2 : 0;
        const std::size_t got = preadSome(path, file.get(), last, size - from, from);
        const char lastByte = last[got - 1];
        const bool lineEnded =
            lastByte == '\r' || (lastByte == '\n' && got == 2 && last[0] == '\r');
        if (!lineEnded)
            text = "\r\n";
    }
    text.append(bytes);
    if (::lseek(file.get(), size, SEEK_SET) < 0)
        throw FileError::fromErrno(path, errno);
    writeAll(path, file.get(), text);
    if (file.close() != 0)
        throw FileError::fromErrno(path, errno);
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

bool fileExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

} // namespace movrik
