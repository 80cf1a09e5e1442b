#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace movrik {

// The length of the well-formed UTF-8 character that starts at text[at], 0 when none does
// there: no stray continuation byte, no overlong form, no surrogate and nothing above
// U+10FFFF.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0)
            low = 0xA0; // no overlong forms
        if (first == 0xED)
            high = 0x9F; // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0)
            low = 0x90;
        if (first == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    }
    return length;
}

// Whether every byte of text belongs to a well-formed UTF-8 character.
inline bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The longest start of a UTF-8 text of at most bytes octets that does not end inside a
// character.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes);

// A text in UTF-16 that begins with its byte-order mark (little or big endian) as UTF-8,
// without the mark; a lone surrogate becomes U+FFFD. Nothing when the text has no such mark.
std::optional<std::string> utf16ToUtf8(std::string_view bytes);

} // namespace movrik
