#pragma once

#include <string>
#include <string_view>

namespace movrik {

// The text of the program's English language file, built into the program: the texts
// shown where no language file gives one, so that no caption, hint or message is empty.
std::string_view builtInEnglishText();

// The built-in English text of key; empty when the English language file has no such key.
std::string builtInEnglish(std::string_view key);

} // namespace movrik
