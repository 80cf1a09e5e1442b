/*
 * Lists a folder's entry names with opendir and readdir, skipping "." and ".."; a folder that
 * cannot be opened yields an empty list.
 */
#include "FolderEntries.h"

#include <dirent.h>

#include <string_view>

namespace movrik {

std::vector<std::string> folderEntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

} // namespace movrik
