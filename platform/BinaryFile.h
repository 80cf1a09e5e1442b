#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

// Files read and written byte for byte (vCards, pictures), unlike the program's text
// files. Both throw FileError, naming the file, when the system refuses.

// The whole contents of a regular file. A file larger than maxBytes is not read: it
// fails with "File too large".
std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Writes bytes into a new file. Returns false, and writes nothing, when something of that
// name exists already: an existing file is never overwritten. A file that could not be
// written completely is removed again.
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace movrik
