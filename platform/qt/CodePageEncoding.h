#pragma once

#include "data/TextEncoding.h"

#include <array>
#include <string>
#include <unordered_map>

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
    std::string toUtf8(std::string_view codePageText) const override;
    std::optional<std::string> charsetToUtf8(std::string_view charset,
                                             std::string_view bytes) const override;

private:
    bool singleByte() const { return !toByte_.empty(); }

    const CodePage& codePage_;
    // Single-byte code pages only: each byte's character as UTF-8 (empty for a byte that
    // stands for no character), and the byte of each character above U+007F.
    std::array<std::string, 256> toUtf8_;
    std::unordered_map<char32_t, char> toByte_;
};

} // namespace movrik
