#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// One logical line of a vCard with the bytes it was written as: its physical lines with
// their folds and line ends, so that a line nobody changes is written back exactly.
struct VCardRawLine {
    std::string raw;     // with its folds and its line end
    std::string logical; // unfolded, without a line end
};

// The logical lines of a vCard's text. A physical line ends at LF (a CR before it belongs
// to the line end); one that begins with a space or a tab continues the line before it, and
// so does the line after a quoted-printable line ending in "=".
std::vector<VCardRawLine> vcardRawLines(std::string_view text);

} // namespace movrik
