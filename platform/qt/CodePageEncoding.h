#pragma once

#include "platform/TextEncoding.h"

#include <array>
#include <string>
#include <vector>

namespace movrik {

class CodePage;

// Text between UTF-8 and the program's code page, for vCards. A character the code page
// cannot hold is left out, never replaced by Qt's stand-in byte 26.
//
// For a code page of one byte per character (Windows-1251 and its kind) the conversion
// runs on a table made once from the code page; others go through Qt each time.
class CodePageEncoding : public TextEncoding {
public:
    explicit CodePageEncoding(const CodePage& codePage);

    std::string fromUtf8(std::string_view utf8, bool& lost) const override;
    void fromUtf8InPlace(std::string& text, std::size_t from, bool& lost) const override;
    bool keepsAscii() const override { return keepsAscii_; }
    std::string toUtf8(std::string_view codePageText) const override;
    std::optional<std::string> charsetToUtf8(std::string_view charset,
                                             std::string_view bytes) const override;

private:
    bool singleByte() const { return !toByte_.empty(); }
    std::string fromUtf8ThroughQt(std::string_view utf8, bool& lost) const;
    // The byte of a character above U+007F, or 0 when the code page has none.
    unsigned char byteOf(char32_t character) const {
        return character < toByte_.size() ? toByte_[character] : 0;
    }

    const CodePage& codePage_;
    // Single-byte code pages only: each byte's character as UTF-8 (U+FFFD for a byte that
    // stands for no character), and the byte of each character of the first plane.
    std::array<std::string, 256> toUtf8_;
    std::vector<unsigned char> toByte_;
    // Single-byte code pages only: the byte of each character of two bytes of UTF-8, found
    // by its first byte (0xC0 to 0xDF) less 0xC0 times 256 plus its second byte; 0 for two
    // bytes that are no such character or one the code page lacks.
    std::vector<unsigned char> twoByteChars_;
    bool keepsAscii_ = true;
};

} // namespace movrik
