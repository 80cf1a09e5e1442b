#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace movrik {

namespace printable_ascii {

// Eight bytes of text looked at as one word.
inline constexpr std::uint64_t Ones = 0x0101010101010101;
inline constexpr std::uint64_t Highs = 0x8080808080808080;

inline std::uint64_t wordAt(std::string_view text, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}
// Whether any byte of word is 0: never true for a word without one, whatever its other
// bytes. The lowest byte marked is always a 0; bytes above it may be marked wrongly.
inline std::uint64_t anyZero(std::uint64_t word) {
    return (word - Ones) & ~word & Highs;
}
// Whether any byte of word is a control character, as exact as anyZero.
inline std::uint64_t anyControl(std::uint64_t word) {
    return (word - Ones * 0x20) & ~word & Highs;
}
inline std::uint64_t anyEqual(std::uint64_t word, unsigned char byte) {
    return anyZero(word ^ (Ones * byte));
}
// Whether any byte of word is no printable ASCII character (a control character, DEL or a
// byte beyond ASCII), as exact as anyZero: a sum carries into the next byte only from a
// byte beyond ASCII, which is marked itself.
inline std::uint64_t anyNonPrintable(std::uint64_t word) {
    return (word | (word + Ones) | ~(word + Ones * 0x60)) & Highs;
}
// The place in its word of the lowest byte marked by the tests above.
inline std::size_t firstMarkedByte(std::uint64_t marks) {
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

} // namespace printable_ascii

// The place of the first byte at or after from that is no printable ASCII character (a
// control character, DEL or a byte above it) or is stop, or the text's end. Most of the
// values a card holds are plain ASCII: they are passed over eight bytes at a time, and
// their last bytes as the word that ends the text.
inline std::size_t printableAsciiEnd(std::string_view text, std::size_t from = 0,
                                     char stop = '\x7F') {
    using namespace printable_ascii;
    constexpr std::size_t Word = sizeof(std::uint64_t);
    const auto marks = [&](std::size_t at) {
        const std::uint64_t word = wordAt(text, at);
        return anyNonPrintable(word) | anyEqual(word, static_cast<unsigned char>(stop));
    };
    std::size_t at = from;
    // Fewer than eight bytes: one at a time.
    if (text.size() < from + Word) {
        while (at < text.size() && text[at] >= 0x20 && text[at] < 0x7F && text[at] != stop)
            ++at;
        return at;
    }
    for (; at + Word <= text.size(); at += Word) {
        if (const std::uint64_t found = marks(at))
            return at + firstMarkedByte(found);
    }
    // The bytes of the last word that were passed already are marked by none of the tests,
    // so its lowest mark is right.
    if (at < text.size()) {
        const std::size_t last = text.size() - Word;
        if (const std::uint64_t found = marks(last))
            return last + firstMarkedByte(found);
    }
    return text.size();
}

// The place of the first control character (a byte below the space) at or after from, or
// the text's end; bytes beyond ASCII are passed over with the rest, eight at a time. The
// bytes looked at are added to seen (by "or"): its high bits are all 0 when none of the
// bytes before the place returned is beyond ASCII (bytes after it may count too).
inline std::size_t controlCharacterAt(std::string_view text, std::size_t from,
                                      std::uint64_t& seen) {
    using namespace printable_ascii;
    std::size_t at = from;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t word = wordAt(text, at);
        seen |= word;
        if (const std::uint64_t controls = anyControl(word))
            return at + firstMarkedByte(controls);
    }
    for (; at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20; ++at)
        seen |= static_cast<unsigned char>(text[at]);
    return at;
}

inline std::size_t controlCharacterAt(std::string_view text, std::size_t from = 0) {
    std::uint64_t seen = 0;
    return controlCharacterAt(text, from, seen);
}

} // namespace movrik
