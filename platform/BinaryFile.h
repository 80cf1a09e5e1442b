#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

// Files the program handles byte for byte, unlike its text files: pictures it shows,
// copies and deletes, and vCards. Every function throws FileError, naming the file, when
// the system refuses.

// The whole contents of a regular file. A file larger than maxBytes is not read: it
// fails, and the message gives its size.
std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Writes bytes into a new file. Returns false, and writes nothing, when something of that
// name exists already: an existing file is never overwritten. A file that could not be
// written completely is removed again.
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes);

// Copies a regular file into a new file; a file already named to is never overwritten. A
// copy that fails halfway, on a full disk for example, is removed again.
void copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file, never a folder; a file that is already gone counts as deleted.
void deleteFile(const std::filesystem::path& path);

} // namespace movrik
