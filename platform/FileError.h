#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace movrik {

// A file that could not be opened, read, created or written. It ends the command that
// touched the file; the command's caller tells the user, naming the file and the reason.
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path path, std::string reason, int errorNumber = 0);

    // The reason the system gives for the error number.
    static FileError fromErrno(std::filesystem::path path, int errorNumber);

    const std::filesystem::path& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // The system's error number, or 0 for a reason of the program's own.
    int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path path_;
    std::string reason_;
    int errorNumber_;
};

} // namespace movrik
