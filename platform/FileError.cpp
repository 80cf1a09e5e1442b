#include "FileError.h"

#include <cstring>

namespace movrik {

FileError::FileError(std::filesystem::path path, std::string reason)
    : std::runtime_error(path.string() + ": " + reason), path_(std::move(path)),
      reason_(std::move(reason)) {}

FileError FileError::fromErrno(std::filesystem::path path, int errorNumber) {
    return FileError(std::move(path), std::strerror(errorNumber));
}

} // namespace movrik
