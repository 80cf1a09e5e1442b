#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movrik {

// The names of the entries of a folder as the file system gives them, in no particular
// order and without "." and "..". A folder that is missing or cannot be read has none.
// One pass over the folder, without a path object or a status call for each entry: a photo
// folder may hold tens of thousands of files.
std::vector<std::string> folderEntryNames(const std::filesystem::path& folder);

} // namespace movrik
