#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// The text a language file gives for a key that it lacks.
inline constexpr std::string_view NotFoundText = "NotFound";

// The text of key in languageText, the text of a language file: the first line that
// begins with key directly followed by "=" counts (keys compare with regard to case).
std::string langTextIn(std::string_view languageText, std::string_view key);

// The text of key in the language file, as langTextIn() finds it. The file is read anew
// for every lookup, so a change to it counts at once. Throws FileError when it cannot be
// read.
std::string GetLangText(const std::filesystem::path& languageFile, std::string_view key);

// The language files in the program folder: the files whose names end in ".LNG" in any
// letter case and have a name before it, in name order without regard to case, at most
// maxCount of them.
std::vector<std::string> findLanguageFiles(const std::filesystem::path& programDir,
                                           std::size_t maxCount);
// The same over several folders; a name found in more than one of them counts once.
std::vector<std::string> findLanguageFiles(const std::vector<std::filesystem::path>& folders,
                                           std::size_t maxCount);

} // namespace movrik
