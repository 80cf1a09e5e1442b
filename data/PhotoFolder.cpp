#include "PhotoFolder.h"

#include "PictureType.h"
#include "VCardContact.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"

#include <cerrno>
#include <filesystem>

namespace movrik {

namespace {

// Enough for every person of a full store to have the same name.
constexpr int MaxAttempts = 10000;

} // namespace

std::string PhotoFolder::add(std::string_view stem, const VCardPhoto& photo) const {
    const std::filesystem::path folder = paths_.resolve(StoredFolder);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error)
        throw FileError(folder, error.message());
    if (!std::filesystem::is_directory(folder, error))
        throw FileError::fromErrno(folder, ENOTDIR);

    std::string extension(1, '.');
    extension += pictureExtension(photo.type);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        std::string stored(StoredFolder);
        stored += '\\';
        stored.append(stem);
        if (attempt > 1) {
            stored += '-';
            stored += std::to_string(attempt);
        }
        stored += extension;
        // A name taken in another letter case resolves to the file that has it.
        if (writeNewFile(paths_.resolve(stored), photo.bytes))
            return stored;
    }
    throw FileError::fromErrno(folder, EEXIST);
}

} // namespace movrik
