/*
 * Implements the parts of the vCard line walker that are not inline: the table of base64 text
 * bytes, the skipping of a UTF-8 byte order mark, the per-line check of the value's encoding, and
 * the joining of physical lines into one logical line. next() hands a line to unfold() only when
 * the line ahead may continue it. unfold() then takes in lines through readAhead() until one
 * cannot continue, caching the encoding answers for that logical line.
 */
#include "VCardLines.h"

#include "VCardProperty.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace movrik {

namespace {

// Which bytes a line of base64 text may hold.
constexpr std::array<bool, 256> Base64TextBytes = [] {
    // Space and tab pass as base64 text, so padded base64 lines still join.
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                                             c == '=' || c == ' ' || c == '\t';
    return bytes;
}();

} // namespace

bool VCardLines::allBase64Text(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return Base64TextBytes[static_cast<unsigned char>(c)]; });
}

VCardLines::VCardLines(std::string_view text) : text_(text) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Only a byte order mark at the very start is dropped, and bytesRead counts from after it.
    if (text_.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text_.remove_prefix(ByteOrderMark.size());
    readAhead();
}

bool VCardLines::isQuotedPrintable(std::string_view current) {
    if (quotedPrintable_ < 0)
        quotedPrintable_ = lineIsQuotedPrintable(current) ? 1 : 0;
    return quotedPrintable_ == 1;
}

bool VCardLines::isBase64(std::string_view current) {
    if (base64_ < 0)
        base64_ = lineIsBase64(current) ? 1 : 0;
    return base64_ == 1;
}

std::string_view VCardLines::unfold(std::string_view first) {
    // The cached answers belong to the previous logical line. Resetting them lets each be parsed
    // at most once for this one.
    quotedPrintable_ = -1;
    base64_ = -1;
    std::string_view current = first;
    bool joined = false;
    while (hasAhead_) {
        std::string_view addition = ahead_;
        // A quoted-printable line that ends in "=" continues; but a dangling "=" before the
        // card's end is no reason to swallow the end.
        const bool softLineBreak = current.ends_with('=') &&
                                   !equalsIgnoringCase(ahead_, "END:VCARD") &&
                                   isQuotedPrintable(current);
        // A line that is neither indented nor bare base64 text after a base64 value ends the
        // logical line, and so does an empty line. For example, after "PHOTO;ENCODING=BASE64:..."
        // a line "AbCd==" joins, but "" stops.
        if (!softLineBreak) {
            if (!ahead_.empty() && (ahead_.front() == ' ' || ahead_.front() == '\t'))
                addition.remove_prefix(1);
            else if (ahead_.empty() || !isBase64Text(ahead_) || !isBase64(current))
                break;
        }
        // The first line is copied into joined_ only once a second one is really added, so a line
        // that stands alone stays a view into the text.
        if (!joined) {
            joined_.assign(first);
            joined = true;
        }
        // The "=" of the soft line break is not part of the value.
        if (softLineBreak)
            joined_.pop_back();
        joined_.append(addition);
        current = joined_;
        // The flags become true when any of the joined lines had a control or high byte.
        lineHoldsControl_ = lineHoldsControl_ || aheadHoldsControl_;
        lineBeyondAscii_ = lineBeyondAscii_ || aheadBeyondAscii_;
        readAhead();
    }
    return current;
}

} // namespace movrik
