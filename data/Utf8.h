#pragma once

#include <cstddef>
#include <string_view>

namespace movrik {

// Whether text is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate and nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The longest start of a UTF-8 text of at most bytes octets that does not end inside a
// character.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes);

} // namespace movrik
