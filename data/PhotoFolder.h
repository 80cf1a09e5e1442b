#pragma once

#include <string>
#include <string_view>

namespace movrik {

class PathResolver;
struct VCardPhoto;

// The program's photo folder PHOTOS, beside the executable, into which pictures that come
// with imported persons are written.
class PhotoFolder {
public:
    explicit PhotoFolder(const PathResolver& paths) : paths_(paths) {}

    // Writes the picture as a new file named stem plus the type's extension, or stem-2,
    // stem-3, ... when that name is taken (in any letter case): an existing file is never
    // overwritten. Creates the folder when it is missing. Returns the picture's stored path
    // ("PHOTOS\stem.jpg"). Throws FileError when the folder or the file cannot be written.
    std::string add(std::string_view stem, const VCardPhoto& photo) const;

    static constexpr std::string_view StoredFolder = "PHOTOS";

private:
    const PathResolver& paths_;
};

} // namespace movrik
