/*
 * Turns a library file's text into a list of nodes with depths, and back. parseLibrary reads the
 * text one line at a time through nextLine, and libraryText writes each node as tabs, its text and
 * CR LF. The two file functions wrap these around reading the file and replacing it.
 */
#include "LibraryFile.h"

#include "platform/BinaryFile.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace movrik {

namespace {

constexpr char EndMark = 26;

// The next line of text from pos on, and pos moved past its line end.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    const std::string_view line = text.substr(pos, end - pos);
    // A CR LF pair counts as one line end. At the text's end pos moves one past its size, which
    // ends the caller's loop.
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n')
        ++pos;
    return line;
}

} // namespace

LibraryReading parseLibrary(std::string_view text) {
    LibraryReading reading;
    // Files are usually far shorter; the guess only saves reallocations.
    reading.nodes.reserve(text.size() / 24);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = nextLine(text, pos);
        // A line of only tabs or spaces has no other character, so find gives npos: its depth is
        // then its whole length and its text is empty.
        const std::size_t indent = std::min(line.find_first_not_of(" \t"), line.size());
        const std::string_view nodeText = line.substr(indent);
        if (reading.nodes.empty()) {
            reading.nodes.push_back({0, std::string(nodeText)});
            continue;
        }
        // For example, after a node at depth 1 a line with three leading tabs is a fault; reading
        // stops there and keeps only the nodes before it.
        if (indent > reading.nodes.back().depth + 1) {
            reading.complete = false;
            reading.faultDepth = indent;
            reading.faultText = std::string(nodeText);
            break;
        }
        reading.nodes.push_back({indent, std::string(nodeText)});
    }
    return reading;
}

std::string libraryText(const LibraryLines& nodes) {
    std::size_t size = 0;
    for (const LibraryLine& node : nodes)
        size += node.depth + node.text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const LibraryLine& node : nodes) {
        text.append(node.depth, '\t');
        text += node.text;
        text += "\r\n";
    }
    return text;
}

LibraryReading readLibraryFile(const std::filesystem::path& path) {
    const std::string text = readTextFile(path);
    LibraryReading reading = parseLibrary(text);
    // The text ends at an end mark; an end mark alone at the end of the file loses nothing.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // For example, with 100 bytes of text a 101-byte file holds only the end mark and is not read
    // again. A 103-byte file is read whole, and stays complete only if bytes 100 to 102 are all
    // end marks.
    if (!error && size > text.size() + 1) {
        const std::string bytes = readFileBytes(path, size);
        if (bytes.find_first_not_of(EndMark, text.size()) != std::string::npos) {
            reading.complete = false;
            reading.textAfterEndMark = true;
        }
    }
    return reading;
}

void writeLibraryFile(const std::filesystem::path& path, const LibraryLines& nodes) {
    replaceFile(path, libraryText(nodes));
}

} // namespace movrik
