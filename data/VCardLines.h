#pragma once

#include "PrintableAscii.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace movrik {

// Walks the logical lines of a vCard file's text. A line ends at CR LF, LF or CR. A line
// that begins with a space or a tab continues the one before (without that character); a
// quoted-printable line that ends in "=" (a soft line break) continues on the next line;
// and, as old programs write vCard 2.1, the lines of a base64 value may follow unindented
// up to an empty line. Work is linear in the text's length, however long a line is.
class VCardLines {
public:
    explicit VCardLines(std::string_view text);

    // Sets line to the next logical line, valid until the next call; false at the end.
    // Inline, with what it does for every line.
    inline bool next(std::string_view& line);
    // Whether the line last given may hold a control character (a tab): false only when it
    // holds none, found while its end was looked for.
    bool lineHoldsControl() const { return lineHoldsControl_; }
    // Whether the line last given may hold a byte beyond ASCII: false only when it holds
    // none, and so is UTF-8.
    bool lineBeyondAscii() const { return lineBeyondAscii_; }
    // How many bytes of the text the lines given so far took, line ends included.
    std::size_t bytesRead() const {
        return hasAhead_ ? static_cast<std::size_t>(ahead_.data() - text_.data()) : text_.size();
    }

private:
    // Splits off the physical line at pos_ as the one ahead, and moves past it.
    inline void readAhead();
    // Whether the line ahead may continue line: false when it plainly begins a property of
    // its own.
    inline bool aheadMayContinue(std::string_view line) const;
    // Whether a line may be one of base64 text that continues a base64 value; most lines
    // are told at once.
    static inline bool isBase64Text(std::string_view line);
    static bool allBase64Text(std::string_view line);
    // The logical line that begins with first and goes on in the lines ahead, moving past
    // them.
    std::string_view unfold(std::string_view first);
    // Whether the current logical line's parameters say its value is quoted-printable or
    // base64; worked out once per line, when first asked.
    bool isQuotedPrintable(std::string_view current);
    bool isBase64(std::string_view current);

    std::string_view text_;
    // Where the physical line after the one ahead begins.
    std::size_t pos_ = 0;
    // The next physical line, not yet part of a logical one; none at the text's end.
    std::string_view ahead_;
    bool hasAhead_ = false;
    bool aheadHoldsControl_ = false;
    bool aheadBeyondAscii_ = false;
    bool lineHoldsControl_ = false;
    bool lineBeyondAscii_ = false;
    std::string joined_;
    // -1 while not yet worked out.
    int quotedPrintable_ = -1;
    int base64_ = -1;
};

inline void VCardLines::readAhead() {
    hasAhead_ = pos_ < text_.size();
    if (!hasAhead_)
        return;
    // The line ends at the first CR or LF: one pass over it, stopping at control
    // characters only (a tab is passed over), that also tells whether it may hold bytes
    // beyond ASCII.
    std::size_t end = pos_;
    aheadHoldsControl_ = false;
    std::uint64_t seen = 0;
    while ((end = controlCharacterAt(text_, end, seen)) < text_.size() && text_[end] != '\r' &&
           text_[end] != '\n') {
        aheadHoldsControl_ = true;
        ++end;
    }
    aheadBeyondAscii_ = (seen & printable_ascii::Highs) != 0;
    ahead_ = text_.substr(pos_, end - pos_);
    pos_ = end;
    // CR LF, LF or CR.
    if (pos_ < text_.size() && text_[pos_] == '\r')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
}

inline bool VCardLines::isBase64Text(std::string_view line) {
    // Most lines are properties, with a ":" (no base64 character) in their first eight bytes.
    if (line.size() >= sizeof(std::uint64_t) &&
        printable_ascii::anyEqual(printable_ascii::wordAt(line, 0), ':'))
        return false;
    return allBase64Text(line);
}

inline bool VCardLines::aheadMayContinue(std::string_view line) const {
    return line.ends_with('=') ||
           (!ahead_.empty() &&
            (ahead_.front() == ' ' || ahead_.front() == '\t' || isBase64Text(ahead_)));
}

inline bool VCardLines::next(std::string_view& line) {
    if (!hasAhead_)
        return false;
    line = ahead_;
    lineHoldsControl_ = aheadHoldsControl_;
    lineBeyondAscii_ = aheadBeyondAscii_;
    readAhead();
    // Most lines stand alone: the line after them begins a property of its own.
    if (hasAhead_ && aheadMayContinue(line))
        line = unfold(line);
    return true;
}

} // namespace movrik
