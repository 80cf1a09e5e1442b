#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace movrik {

// Card, settings and language files hold values as lines of the form key="value". The
// value is read by position, not by looking for quotes: it starts two characters after
// the "=" and stops before the line's last character, so for key="value" it is exactly
// value, and for key=value the first and last characters are lost.
std::string_view quotedValue(std::string_view line, std::size_t equalsPos);

// The value of line when it begins with key directly followed by "="; nothing otherwise.
std::optional<std::string_view> valueForKey(std::string_view line, std::string_view key);

} // namespace movrik
