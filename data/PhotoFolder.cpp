#include "PhotoFolder.h"

#include "PictureType.h"
#include "VCardContact.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/FolderEntries.h"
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

FolderNames& PhotoFolder::listing() {
    if (!listing_)
        listing_.emplace(paths_, folderEntryNames(path()));
    return *listing_;
}

std::filesystem::path PhotoFolder::resolve(std::string_view entry) {
    const std::string_view name =
        entry.starts_with(EntryPrefix) ? entry.substr(EntryPrefix.size()) : std::string_view();
    // Only a file right in the folder is looked for in its listing.
    if (name.empty() || name.find_first_of("\\/") != std::string_view::npos || name == "." ||
        name == "..")
        return paths_.resolve(entry);
    if (!folder_)
        folder_ = path();
    const std::filesystem::path exact = paths_.inFolder(*folder_, name);
    std::error_code error;
    if (std::filesystem::exists(exact, error))
        return exact;
    const std::string* found = listing().find(exact.filename().string());
    return found == nullptr ? exact : *folder_ / *found;
}

std::string PhotoFolder::add(std::string_view stem, const VCardPhoto& photo) {
    // Made, or found to be there, once: each photo costs a file system call less.
    if (!made_)
        made_ = ensure();
    const std::filesystem::path& folder = *made_;
    std::string extension(1, '.');
    extension += pictureExtension(photo.type);
    FolderNames& files = listing();
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        std::string name(stem);
        if (attempt > 1)
            name += '-' + std::to_string(attempt);
        name += extension;
        const std::filesystem::path file = paths_.inFolder(folder, name);
        // A name taken in another letter case is taken.
        if (files.insert(file.filename().string()) && writeNewFile(file, photo.bytes))
            return entryFor(name);
    }
    throw FileError::fromErrno(folder, EEXIST);
}

void PhotoFolder::removeAdded(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        try {
            deleteFile(resolve(entry));
        } catch (const FileError&) {
            // What cannot be deleted stays; the card file's failure is what gets reported.
        }
    }
}

} // namespace movrik
