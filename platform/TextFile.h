#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

// File access for the program's text files. Every function throws FileError, naming the
// file, when the system refuses.

// The whole readable text of a file: its bytes up to, not including, the first byte 26.
std::string readTextFile(const std::filesystem::path& path);

// Replaces the file's contents with bytes: the new text is written completely into a new
// file beside it, which is then renamed over the old one, so a failure at any point
// leaves the old file whole. An existing file's access rights are kept.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

// Appends bytes to a text file, creating it empty first when it does not exist. When the
// last 128 bytes of the file hold a byte 26, the file is cut at the first of them, so the
// new text follows the readable text; when its last line has no line end, CR LF is
// written first. With no bytes to append only the creation happens.
void appendTextFile(const std::filesystem::path& path, std::string_view bytes);

// Creates an empty file; an existing file is left as it is.
void createFileIfMissing(const std::filesystem::path& path);

// True when path names something other than a directory (what the program calls a file).
bool fileExists(const std::filesystem::path& path);

} // namespace movrik
