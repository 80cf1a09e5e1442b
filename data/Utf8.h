#pragma once

#include "PrintableAscii.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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

namespace utf8_blocks {

// Sixteen bytes looked at at once (GCC and Clang vector extensions), as signed numbers:
// bytes beyond ASCII are below 0.
typedef signed char Bytes __attribute__((vector_size(16)));
typedef unsigned char UnsignedBytes __attribute__((vector_size(16)));
typedef std::uint64_t Words __attribute__((vector_size(16)));
inline constexpr std::size_t Size = sizeof(Bytes);

inline Bytes blockAt(std::string_view text, std::size_t at) {
    Bytes block;
    std::memcpy(&block, text.data() + at, Size);
    return block;
}
// The first bytes of two-byte characters: 0xC2 to 0xDF become the only bytes above 97
// when 0xA0 is added.
inline Bytes leadBytes(Bytes block) {
    return reinterpret_cast<Bytes>(reinterpret_cast<UnsignedBytes>(block) + 0xA0) > 97;
}
inline bool anySet(Bytes marks) {
    const Words words = reinterpret_cast<Words>(marks);
    return (words[0] | words[1]) != 0;
}

// From at (not the text's start: the byte before it is looked at too) on, sixteen bytes at
// a time while they hold only plain ASCII and well-formed two-byte characters (Cyrillic,
// Greek, accented Latin), the text before at being well-formed; the place of the first
// block that holds anything else or is short.
inline std::size_t twoByteTextEnd(std::string_view text, std::size_t at) {
    for (; at + Size <= text.size(); at += Size) {
        const Bytes block = blockAt(text, at);
        const Bytes continuation = block < -64; // 0x80 to 0xBF
        const Bytes lead = leadBytes(block);
        // Bytes beyond ASCII that are neither.
        const Bytes other = (block < 0) ^ continuation ^ lead;
        // Each continuation byte follows a lead byte, and only those do.
        const Bytes follows = leadBytes(blockAt(text, at - 1));
        if (anySet(other | (continuation ^ follows)))
            break;
    }
    return at;
}

// Whether byte, standing after well-formed text, is a lead byte that waits for the byte it
// leads (0xC2 to 0xDF).
inline bool leadsACharacter(char byte) {
    return static_cast<unsigned char>(byte - '\xC2') < 0x1E;
}

} // namespace utf8_blocks

// Whether every byte of text belongs to a well-formed UTF-8 character. Plain ASCII and
// two-byte characters are looked at sixteen bytes at a time; a block with any other byte
// is checked eight bytes at a time, a word with three- or four-byte characters character by
// character.
inline bool isUtf8(std::string_view text) {
    using namespace printable_ascii;
    // Characters one by one from at up to at least to; false at a byte that starts none.
    const auto checkEach = [&text](std::size_t& at, std::size_t to) {
        for (std::size_t length; at < to; at += length) {
            if ((length = utf8CharacterLength(text, at)) == 0)
                return false;
        }
        return true;
    };
    constexpr std::size_t Word = sizeof(std::uint64_t);
    std::size_t at = 0;
    // Whether the byte before at is the first byte of a two-byte character.
    bool leadPending = false;
    while (at + Word <= text.size()) {
        if (at > 0) {
            using namespace utf8_blocks;
            at = twoByteTextEnd(text, at);
            // The last bytes, in a block that ends with the text: bytes looked at twice tell
            // the same.
            if (at < text.size() && at + Size > text.size() && text.size() > Size &&
                twoByteTextEnd(text, text.size() - Size) == text.size())
                return !leadsACharacter(text.back());
            leadPending = leadsACharacter(text[at - 1]);
            if (at + Word > text.size())
                break;
        }
        const std::uint64_t word = wordAt(text, at);
        const std::uint64_t high = word & Highs;
        // Each byte's bits 6 and 5, moved to its high bit.
        const std::uint64_t bit6 = (word << 1) & Highs;
        const std::uint64_t bit5 = (word << 2) & Highs;
        const std::uint64_t lead = high & bit6 & ~bit5;  // 0xC0 to 0xDF
        const std::uint64_t longer = high & bit6 & bit5; // 0xE0 and above
        const std::uint64_t continuation = high & ~bit6; // 0x80 to 0xBF
        const std::uint64_t notOverlong =
            ((word & (Ones * 0x1E)) + Ones * 0x7F) & Highs; // no 0xC0, 0xC1
        const std::uint64_t continued = (lead << 8) | (leadPending ? 0x80 : 0);
        if (longer == 0 && (lead & ~notOverlong) == 0 && continuation == continued) {
            leadPending = (lead >> 63) != 0;
            at += Word;
            continue;
        }
        // From the start of the character at hand, up to the next one after this word.
        const std::size_t wordEnd = at + Word;
        at -= leadPending ? 1 : 0;
        if (!checkEach(at, wordEnd))
            return false;
        leadPending = false;
    }
    at -= leadPending ? 1 : 0;
    return checkEach(at, text.size());
}

// The longest start of a UTF-8 text of at most bytes octets that does not end inside a
// character.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes);

// A text in UTF-16 that begins with its byte-order mark (little or big endian) as UTF-8,
// without the mark; a lone surrogate becomes U+FFFD. Nothing when the text has no such mark.
std::optional<std::string> utf16ToUtf8(std::string_view bytes);

} // namespace movrik
