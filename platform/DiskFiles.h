#pragma once

#include <filesystem>

namespace movrik {

// File access for files the program does not read as text: pictures it shows, copies and
// deletes. Every function throws FileError, naming the file, when the system refuses.

// Opens a file for reading and returns its descriptor, which the caller closes. Only a
// regular file is opened, and opening does not wait for the writer of a named pipe, so a
// pipe or a device named as a picture cannot make the program hang.
int openRegularFile(const std::filesystem::path& path);

// Copies a regular file into a new file; a file already named to is never overwritten. A
// copy that fails halfway, on a full disk for example, is removed again.
void copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file, never a folder; a file that is already gone counts as deleted.
void deleteFile(const std::filesystem::path& path);

} // namespace movrik
