#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace movrik {

// File names as the file system holds them: bytes, read as UTF-8. A byte that is no part of
// a UTF-8 character stands in the text as the lone surrogate U+DC00 + byte, so that every
// name, also one another system wrote in its own code page, comes back byte for byte.
QString nativeNameText(std::string_view bytes);
// The bytes of a name nativeNameText() gave, or of any text as a UTF-8 file name.
std::string nativeNameBytes(const QString& text);
// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8Name(std::string_view bytes);

} // namespace movrik
