#pragma once

#include <cstddef>
#include <string_view>

namespace movrik {

// How the lines of a text file end. The program writes CR LF; a file that holds no CR at
// all but does hold a LF (as a Linux editor saves it) has LF line ends, and is written back
// with them.
enum class LineEnding { CrLf, Lf };

// The line ending of a text file's whole contents.
LineEnding lineEndingOf(std::string_view text);

// The bytes that end a line.
std::string_view lineBreak(LineEnding ending);

// Whether text added at the end of this text starts a line of its own: it is empty, or its
// last line is ended.
bool endsWithLineEnd(std::string_view text, LineEnding ending);

// Walks the lines of a text file's contents by the rules all of the program's text files
// share. With CR LF line ends, a line ends at CR, one LF right after that CR belongs to the
// line end, and a LF on its own is an ordinary character; with LF line ends, a line ends at
// LF. A last line without a line end still counts. (Byte 26 has already cut the text where
// it ends; see readTextFile.)
class LineCursor {
public:
    // The line ending is that of text, which must then be the file's whole contents.
    explicit LineCursor(std::string_view text) : LineCursor(text, lineEndingOf(text)) {}
    // For a part of a file's contents: the line ending is the whole file's.
    LineCursor(std::string_view text, LineEnding ending) : text_(text), ending_(ending) {}

    // Sets line to the next line; false when the text has no more lines.
    bool next(std::string_view& line);
    // Where the next line starts: just past the line end of the line last read.
    std::size_t position() const { return pos_; }

private:
    std::string_view text_;
    LineEnding ending_;
    std::size_t pos_ = 0;
};

} // namespace movrik
