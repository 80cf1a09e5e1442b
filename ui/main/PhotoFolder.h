#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

class StoredPaths;

// The photo folder PHOTOS beside the program, and the picture entries that name a file in
// it. The folder buttons and the delete-from-folder command go by this one rule.
class PhotoFolder {
public:
    explicit PhotoFolder(const StoredPaths& paths) : paths_(paths) {}

    // The folder, which need not exist.
    std::filesystem::path path() const;

    // Whether the entry names a file in the folder: it begins with "PHOTOS\" and the file it
    // resolves to really lies inside the folder, so "PHOTOS\..\..\x" does not count.
    bool holds(std::string_view entry) const;

    // The entry of the file of this name (in the code page) in the folder.
    static std::string entryFor(std::string_view fileName);

private:
    const StoredPaths& paths_;
};

} // namespace movrik
