/*
 * Splits a vCard's text into logical lines while keeping each line's exact bytes. Every physical
 * line is appended unchanged to raw, and its content without CR and LF either starts a new logical
 * line or is joined to the one before. softBreak carries from one pass to the next whether the
 * logical line so far ends in a quoted-printable soft break.
 */
#include "VCardRawLines.h"

#include "data/VCardProperty.h"

namespace movrik {

std::vector<VCardRawLine> vcardRawLines(std::string_view text) {
    std::vector<VCardRawLine> lines;
    bool softBreak = false;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::size_t length = lf == std::string_view::npos ? text.size() : lf + 1;
        const std::string_view physical = text.substr(0, length);
        text.remove_prefix(length);
        std::string_view content = physical;
        if (content.ends_with('\n'))
            content.remove_suffix(1);
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        // A fold's leading space or tab is dropped from logical: "NOTE:ab" followed by " cd" gives
        // "NOTE:abcd".
        const bool folded = !content.empty() && (content.front() == ' ' || content.front() == '\t');
        if (!lines.empty() && (folded || softBreak)) {
            VCardRawLine& line = lines.back();
            line.raw.append(physical);
            if (softBreak)
                line.logical.pop_back(); // the "=" of the soft line break
            line.logical.append(softBreak ? content : content.substr(1));
        } else {
            lines.push_back(VCardRawLine{std::string(physical), std::string(content)});
        }
        const std::string& logical = lines.back().logical;
        // Checked on the whole logical line so far, so a soft break also counts when it ends a
        // folded part.
        softBreak = logical.ends_with('=') && lineIsQuotedPrintable(logical);
    }
    return lines;
}

} // namespace movrik
