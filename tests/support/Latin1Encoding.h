#pragma once

#include "platform/TextEncoding.h"

#include <string>

namespace movrik::test {

// A code page for the core's tests: ISO-8859-1, whose bytes are the first 256 characters.
// It holds "é" but no Cyrillic letter, so both sides of the conversion can be seen.
class Latin1Encoding : public TextEncoding {
public:
    std::string fromUtf8(std::string_view utf8, bool& lost) const override {
        lost = false;
        std::string text;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto first = static_cast<unsigned char>(utf8[i]);
            const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
            if (length == 2 && i + 1 < utf8.size() && first < 0xC4)
                text += static_cast<char>((first & 0x1F) << 6 | (utf8[i + 1] & 0x3F));
            else if (length == 1)
                text += utf8[i];
            else
                lost = true;
            i += length;
        }
        return text;
    }

    bool keepsAscii() const override { return true; }

    std::string toUtf8(std::string_view codePageText) const override {
        std::string text;
        for (const char c : codePageText) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += c;
            } else {
                text += static_cast<char>(0xC0 | byte >> 6);
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return text;
    }

    std::optional<std::string> charsetToUtf8(std::string_view charset,
                                             std::string_view bytes) const override {
        if (charset != "ISO-8859-1")
            return std::nullopt;
        return toUtf8(bytes);
    }
};

} // namespace movrik::test
