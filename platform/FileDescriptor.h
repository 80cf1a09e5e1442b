#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace movrik {

// An open file descriptor, closed when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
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
    // Gives the descriptor to the caller, who closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The steps every file the program reads or writes goes through. Each throws FileError,
// naming the file (path), when the system refuses.

// Opens a file for reading. Only a regular file is opened, and opening does not wait for
// the writer of a named pipe, so a pipe or a device named as a file cannot make the
// program hang.
Descriptor openRegularFile(const std::filesystem::path& path);

// Everything the open file holds, at most maxBytes of it: a file larger than that, also
// one that grows while it is read, is refused and its size named.
std::string readAll(const std::filesystem::path& path, const Descriptor& file,
                    std::size_t maxBytes);

// Reads up to count bytes into buffer, going on after a signal; 0 at the end of the file.
std::size_t readSome(const std::filesystem::path& path, int fd, char* buffer, std::size_t count);

// Writes all of bytes, going on after a signal or a short write.
void writeAll(const std::filesystem::path& path, int fd, std::string_view bytes);

} // namespace movrik
