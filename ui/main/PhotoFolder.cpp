#include "PhotoFolder.h"

#include "platform/qt/StoredPaths.h"

#include <algorithm>
#include <system_error>

namespace movrik {

namespace {

constexpr std::string_view FolderName = "PHOTOS";
constexpr std::string_view EntryPrefix = "PHOTOS\\";

} // namespace

std::filesystem::path PhotoFolder::path() const {
    return paths_.resolve(FolderName);
}

bool PhotoFolder::holds(std::string_view entry) const {
    if (!entry.starts_with(EntryPrefix))
        return false;
    const std::filesystem::path file = paths_.resolve(entry);
    const std::filesystem::path name = file.filename();
    // These names denote a directory rather than a file inside one.
    if (name.empty() || name == "." || name == "..")
        return false;
    // Links and ".." are followed to where they really lead.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(path(), error);
    // canonical fails for a directory that does not exist, so such an entry is not held.
    if (error)
        return false;
    const std::filesystem::path parent = std::filesystem::canonical(file.parent_path(), error);
    if (error)
        return false;
    // The folder must be an element-wise prefix of the parent, so a file in a subfolder of PHOTOS
    // counts too.
    return std::mismatch(folder.begin(), folder.end(), parent.begin(), parent.end()).first ==
           folder.end();
}

std::string PhotoFolder::entryFor(std::string_view fileName) {
    return std::string(EntryPrefix) + std::string(fileName);
}

} // namespace movrik
