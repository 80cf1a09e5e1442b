#pragma once

#include <cstddef>
#include <string_view>

namespace movrik {

// Walks the lines of a text file's contents by the rules all of the program's text files
// share: a line ends at CR, one LF right after that CR belongs to the line end, a LF on
// its own is an ordinary character, and a last line without a line end still counts.
// (Byte 26 has already cut the text where it ends; see readTextFile.)
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Sets line to the next line; false when the text has no more lines.
    bool next(std::string_view& line);
    // Where the next line starts: just past the line end of the line last read.
    std::size_t position() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace movrik
