#include "VCardLines.h"

#include "VCardProperty.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace movrik {

namespace {

// Which bytes a line of base64 text may hold.
constexpr std::array<bool, 256> Base64TextBytes = [] {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                                             c == '=' || c == ' ' || c == '\t';
    return bytes;
}();

bool isBase64Text(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return Base64TextBytes[static_cast<unsigned char>(c)]; });
}

} // namespace

// The place of the first c at or after from, or the text's end; found keeps the last place
// found, so that the search never passes over the same text twice.
std::size_t VCardLines::nextAfter(std::size_t from, char c, std::size_t& found) const {
    if (found == std::string_view::npos || found < from) {
        const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
        found = at == nullptr ? text_.size() : static_cast<const char*>(at) - text_.data();
    }
    return found;
}

VCardLines::VCardLines(std::string_view text) : text_(text) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text_.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text_.remove_prefix(ByteOrderMark.size());
}

bool VCardLines::peek(std::string_view& line, std::size_t& after) {
    // Each line is looked at twice: as the line that may continue another, then as the next.
    if (peekedAt_ != pos_) {
        peekedAt_ = pos_;
        if (pos_ < text_.size()) {
            const std::size_t end =
                std::min(nextAfter(pos_, '\r', nextCr_), nextAfter(pos_, '\n', nextLf_));
            peekedLine_ = text_.substr(pos_, end - pos_);
            peekedAfter_ = end;
            if (peekedAfter_ < text_.size() && text_[peekedAfter_] == '\r')
                ++peekedAfter_;
            if (peekedAfter_ < text_.size() && text_[peekedAfter_] == '\n' &&
                (peekedAfter_ == end || text_[end] == '\r'))
                ++peekedAfter_;
        }
    }
    if (pos_ >= text_.size())
        return false;
    line = peekedLine_;
    after = peekedAfter_;
    return true;
}

bool VCardLines::continuesQuotedPrintable(std::string_view current, std::string_view following) {
    if (current.empty() || current.back() != '=')
        return false;
    // A dangling "=" before the card's end is no reason to swallow the end.
    if (equalsIgnoringCase(following, "END:VCARD"))
        return false;
    if (quotedPrintable_ < 0)
        quotedPrintable_ = lineIsQuotedPrintable(current) ? 1 : 0;
    return quotedPrintable_ == 1;
}

bool VCardLines::continuesBase64(std::string_view current, std::string_view following) {
    if (following.empty() || !isBase64Text(following))
        return false;
    if (base64_ < 0)
        base64_ = lineIsBase64(current) ? 1 : 0;
    return base64_ == 1;
}

bool VCardLines::next(std::string_view& line) {
    std::string_view first;
    std::size_t after = 0;
    if (!peek(first, after))
        return false;
    pos_ = after;
    quotedPrintable_ = -1;
    base64_ = -1;
    bool joined = false;
    auto current = [&] { return joined ? std::string_view(joined_) : first; };

    std::string_view following;
    while (peek(following, after)) {
        std::string_view addition;
        bool softLineBreak = false;
        if (continuesQuotedPrintable(current(), following)) {
            addition = following;
            softLineBreak = true;
        } else if (!following.empty() && (following.front() == ' ' || following.front() == '\t')) {
            addition = following.substr(1);
        } else if (continuesBase64(current(), following)) {
            addition = following;
        } else {
            break;
        }
        if (!joined) {
            joined_.assign(first);
            joined = true;
        }
        if (softLineBreak)
            joined_.pop_back();
        joined_.append(addition);
        pos_ = after;
    }
    line = current();
    return true;
}

} // namespace movrik
