#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// One node of a library tree as the library file holds it: its depth (0 for a top-level
// node, 1 for a child of one, and so on) and its text, in the file's code page.
struct LibraryLine {
    std::size_t depth = 0;
    std::string text;

    bool operator==(const LibraryLine&) const = default;
};

// A whole tree: its nodes in depth-first order, the first top-level node first. The first
// node is at depth 0 and no node is more than one level deeper than the node before it.
using LibraryLines = std::vector<LibraryLine>;

// What reading a library file gives: every node, or the nodes before the first line that
// lies two or more levels deeper than the node before it.
struct LibraryReading {
    LibraryLines nodes;
    bool complete = true;
    // The line the reading stopped at: its depth and its text.
    std::size_t faultDepth = 0;
    std::string faultText;
    // The file's text ended at an end mark (byte 26) with more text after it.
    bool textAfterEndMark = false;
};

// Reads a library file's text: lines end at CR, at LF and at CR LF; a byte 0 is an ordinary
// byte of its line, so that nothing after it is lost; each leading tab or space counts one level
// and the rest of the line is the text. The first line is the first top-level node whatever its
// depth.
LibraryReading parseLibrary(std::string_view text);

// The file's text for a tree: per node its depth in tabs, its text and CR LF.
std::string libraryText(const LibraryLines& nodes);

// The tree of a library file; FileError when it cannot be read. Text after an end mark is
// not read, and makes the reading incomplete.
LibraryReading readLibraryFile(const std::filesystem::path& path);

// Writes a tree as the library file at path, replacing the old file only once the new
// one is complete; FileError when it cannot be written.
void writeLibraryFile(const std::filesystem::path& path, const LibraryLines& nodes);

} // namespace movrik
