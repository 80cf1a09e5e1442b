#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace movrik {

// The place of the first byte at or after from that is no printable ASCII character (a
// control character, DEL or a byte above it) or is stop, or the text's end. Most of the
// values a card holds are plain ASCII: they are passed over eight bytes at a time.
inline std::size_t printableAsciiEnd(std::string_view text, std::size_t from = 0,
                                     char stop = '\x7F') {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    // Whether any byte of word is 0 (exactly, where no byte has its high bit set).
    const auto anyZero = [](std::uint64_t word) { return (word - Ones) & ~word & Highs; };
    const std::uint64_t stops = Ones * static_cast<unsigned char>(stop);
    std::size_t at = from;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t below = (word - Ones * 0x20) & ~word & Highs;
        if ((word & Highs) | below | anyZero(word ^ (Ones * 0x7F)) | anyZero(word ^ stops))
            break;
    }
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < 0x20 || c >= 0x7F || c == stop)
            break;
    }
    return at;
}

// Whether the text holds a control character or DEL at or after from; eight bytes at a time
// too.
inline bool holdsControl(std::string_view text, std::size_t from = 0) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::size_t at = from;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t below = (word - Ones * 0x20) & ~word & Highs;
        const std::uint64_t del = word ^ (Ones * 0x7F);
        if (below | ((del - Ones) & ~del & Highs))
            break;
    }
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace movrik
