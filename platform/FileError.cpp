/*
 * Builds each FileError's message as path, ": " and reason, while keeping the path, the reason and
 * the error number apart for callers; fromErrno takes the reason from strerror.
 */
#include "FileError.h"

#include <cstring>

namespace movrik {

FileError::FileError(std::filesystem::path path, std::string reason, int errorNumber)
    : std::runtime_error(path.string() + ": " + reason), path_(std::move(path)),
      reason_(std::move(reason)), errorNumber_(errorNumber) {}

FileError FileError::fromErrno(std::filesystem::path path, int errorNumber) {
    return FileError(std::move(path), std::strerror(errorNumber), errorNumber);
}

} // namespace movrik
