/*
 * utf8Prefix shortens text to at most a byte count without splitting a multi-byte sequence;
 * utf16ToUtf8 turns UTF-16 bytes led by a byte-order mark into UTF-8, encoding each code point
 * through appendUtf8 and putting U+FFFD for a surrogate that has no partner.
 */
#include "Utf8.h"

namespace movrik {

std::string_view utf8Prefix(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // Backs up past continuation bytes (10xxxxxx) so the cut falls before a lead byte: for 61 C3
    // A9 and bytes 2, text[2] is A9, so the prefix is the single byte 61.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

namespace {

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf16ToUtf8(std::string_view bytes) {
    if (bytes.size() < 2)
        return std::nullopt;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    bool littleEndian = false;
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        littleEndian = true;
    else if (!(byte(0) == 0xFE && byte(1) == 0xFF))
        return std::nullopt;
    const auto unit = [&](std::size_t at) -> char32_t {
        return littleEndian ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    };
    constexpr char32_t Replacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2);
    // Starts after the byte-order mark; a last odd byte is dropped.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const char32_t first = unit(at);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        if (first >= 0xD800 && first < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t second = unit(at + 2);
            if (second >= 0xDC00 && second < 0xE000) {
                appendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                at += 2;
                continue;
            }
        }
        appendUtf8(out, first >= 0xD800 && first < 0xE000 ? Replacement : first);
    }
    return out;
}

} // namespace movrik
