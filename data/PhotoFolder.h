#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

class PathResolver;
struct VCardPhoto;

// The program's photo folder PHOTOS beside the executable, and the picture entries that
// name a file in it. The card's folder buttons, the copy and delete-from-folder commands
// and the pictures of imported persons all go by this one folder.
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
    std::string add(std::string_view stem, const VCardPhoto& photo) const;

private:
    const PathResolver& paths_;
};

} // namespace movrik
