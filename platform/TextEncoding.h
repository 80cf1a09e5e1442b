#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace movrik {

// Moves text between UTF-8 (vCards) and the card file's 8-bit code page, which the core
// cannot do on its own: the core uses this interface and the Qt layer supplies it.
class TextEncoding {
public:
    virtual ~TextEncoding() = default;

    // The UTF-8 text in the code page. Characters the code page cannot hold are left out,
    // never replaced by a stand-in byte; lost tells whether any was.
    virtual std::string fromUtf8(std::string_view utf8, bool& lost) const = 0;
    // The same in place, for a value of a card file: control characters and DEL, which would
    // break the file's lines, are left out too (and count as lost). The bytes before from are
    // printable ASCII that the code page keeps as they are (0 when keepsAscii() is false).
    // An encoding that never needs more bytes than the UTF-8 text spares a new string and
    // converts in one pass.
    virtual void fromUtf8InPlace(std::string& text, std::size_t from, bool& lost) const {
        const auto control = [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        };
        const auto rest = text.begin() + static_cast<std::ptrdiff_t>(from);
        const auto end = std::remove_if(rest, text.end(), control);
        const bool controls = end != text.end();
        text.erase(end, text.end());
        text.replace(from, std::string::npos, fromUtf8(std::string_view(text).substr(from), lost));
        lost = lost || controls;
    }

    // Whether printable ASCII is the same bytes in the code page, and so needs no conversion.
    virtual bool keepsAscii() const = 0;

    // Text in the code page as UTF-8.
    virtual std::string toUtf8(std::string_view codePageText) const = 0;

    // Text in the named character set ("windows-1251", "KOI8-R", ...) as UTF-8; nothing
    // when the character set is unknown.
    virtual std::optional<std::string> charsetToUtf8(std::string_view charset,
                                                     std::string_view bytes) const = 0;
};

} // namespace movrik
