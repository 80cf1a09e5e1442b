#include "PhotoFolder.h"

#include "PictureType.h"
#include "VCardContact.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace movrik {

namespace {

constexpr std::string_view FolderName = "PHOTOS";
constexpr std::string_view EntryPrefix = "PHOTOS\\";
// Enough for every person of a full store to have the same name.
constexpr int MaxAttempts = 10000;

} // namespace

std::filesystem::path PhotoFolder::path() const {
    return paths_.resolve(FolderName);
}

std::filesystem::path PhotoFolder::ensure() const {
    const std::filesystem::path folder = path();
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error)
        throw FileError(folder, error.message(), error.value());
    if (!std::filesystem::is_directory(folder, error))
        throw FileError::fromErrno(folder, ENOTDIR);
    return folder;
}

bool PhotoFolder::holds(std::string_view entry) const {
    if (!entry.starts_with(EntryPrefix))
        return false;
    const std::filesystem::path file = paths_.resolve(entry);
    const std::filesystem::path name = file.filename();
    if (name.empty() || name == "." || name == "..")
        return false;
    // Links and ".." are followed to where they really lead.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(path(), error);
    if (error)
        return false;
    const std::filesystem::path parent = std::filesystem::canonical(file.parent_path(), error);
    if (error)
        return false;
    return std::mismatch(folder.begin(), folder.end(), parent.begin(), parent.end()).first ==
           folder.end();
}

std::string PhotoFolder::entryFor(std::string_view fileName) {
    return std::string(EntryPrefix) + std::string(fileName);
}

std::string PhotoFolder::add(std::string_view stem, const VCardPhoto& photo) const {
    const std::filesystem::path folder = ensure();
    std::string extension(1, '.');
    extension += pictureExtension(photo.type);
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        std::string name(stem);
        if (attempt > 1)
            name += '-' + std::to_string(attempt);
        const std::string entry = entryFor(name + extension);
        // A name taken in another letter case resolves to the file that has it.
        if (writeNewFile(paths_.resolve(entry), photo.bytes))
            return entry;
    }
    throw FileError::fromErrno(folder, EEXIST);
}

} // namespace movrik
