/*
 * Converts bytes to base64 text and back with one standard alphabet. Encoding turns each group of
 * three bytes into four characters and pads the last group. Decoding uses a table built at compile
 * time that maps each byte to its six-bit value, white space to Skip and everything else to
 * Invalid. It then collects bits and emits a byte whenever eight are pending.
 */
#include "Base64.h"

#include <array>

namespace movrik {

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr signed char Skip = -2;
constexpr signed char Invalid = -1;

constexpr std::array<signed char, 256> decodingTable() {
    std::array<signed char, 256> table{};
    for (auto& entry : table)
        entry = Invalid;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<signed char>(i);
    for (const char space : {' ', '\t', '\r', '\n'})
        table[static_cast<unsigned char>(space)] = Skip;
    return table;
}

constexpr std::array<signed char, 256> DecodingTable = decodingTable();

} // namespace

std::string encodeBase64(std::string_view bytes) {
    std::string text;
    // Four characters per started group of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        text += Alphabet[group >> 18];
        text += Alphabet[group >> 12 & 63];
        text += Alphabet[group >> 6 & 63];
        text += Alphabet[group & 63];
    }
    // One byte left gives two characters and "==", two bytes left give three characters and "=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += Alphabet[group >> 18];
        text += Alphabet[group >> 12 & 63];
        text += rest == 2 ? Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(decodedBase64Size(text.size()));
    unsigned group = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        // '=' is caught before the table, which marks it Invalid; any number of them is accepted,
        // but only at the end.
        if (c == '=') {
            padding = true;
            continue;
        }
        const signed char value = DecodingTable[static_cast<unsigned char>(c)];
        if (value == Skip)
            continue;
        // Data after the padding is not base64 either.
        if (value == Invalid || padding)
            return std::nullopt;
        // Only 24 bits are kept; at most 13 are still pending, the rest are already written out.
        group = (group << 6 | static_cast<unsigned>(value)) & 0xFFFFFF;
        bits += 6;
        // Six bits come in per character: after 6, 12, 18 and 24 bits the pending count runs 6, 4,
        // 2, 0, which gives three bytes per four characters.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(group >> bits & 0xFF);
        }
    }
    // Fewer than eight bits left at the end are dropped, which is how a padded last group yields
    // one or two bytes.
    return bytes;
}

} // namespace movrik
