#pragma once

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
    // The same in place: an encoding that never needs more bytes than the UTF-8 text spares
    // a new string.
    virtual void fromUtf8InPlace(std::string& text, bool& lost) const {
        text = fromUtf8(text, lost);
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
