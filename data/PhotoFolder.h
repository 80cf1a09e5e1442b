#pragma once

#include "FolderNames.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class PathResolver;
struct VCardPhoto;

// The program's photo folder PHOTOS beside the executable, and the picture entries that
// name a file in it. The card's folder buttons, the copy and delete-from-folder commands
// and the pictures of imported persons all go by this one folder. One value serves one
// import or export: the folder is listed once, as it was when the value first needed it.
class PhotoFolder {
public:
    explicit PhotoFolder(const PathResolver& paths) : paths_(paths) {}

    // The folder, which need not exist.
    std::filesystem::path path() const;
    // The folder, made when it is missing. Throws FileError when that fails.
    std::filesystem::path ensure() const;

    // Whether the entry names a file in the folder: it begins with "PHOTOS\" and the file it
    // resolves to really lies inside the folder, so "PHOTOS\..\..\x" does not count.
    bool holds(std::string_view entry) const;
    // The entry of the file of this name (in the code page) in the folder.
    static std::string entryFor(std::string_view fileName);

    // Writes the picture as a new file named stem plus the type's extension, or stem-2,
    // stem-3, ... when that name is taken (in any letter case): an existing file is never
    // overwritten. Returns the picture's entry ("PHOTOS\stem.jpg"). Throws FileError when
    // the folder or the file cannot be written.
    std::string add(std::string_view stem, const VCardPhoto& photo);

    // Deletes the files of entries that add returned, as when the persons they were written
    // for could not be saved after all.
    void removeAdded(const std::vector<std::string>& entries);

    // The file a picture entry names, as PathResolver::resolve gives it; an entry in the
    // folder is found in any letter case without a search of the folder for each entry.
    std::filesystem::path resolve(std::string_view entry);

private:
    // The folder's files as the file system names them: listed once, at the first need,
    // and kept up to date with what add writes.
    FolderNames& listing();

    const PathResolver& paths_;
    std::optional<std::filesystem::path> folder_;
    // The folder as add made it.
    std::optional<std::filesystem::path> made_;
    std::optional<FolderNames> listing_;
};

} // namespace movrik
