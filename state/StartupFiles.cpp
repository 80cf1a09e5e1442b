/*
 * Picks the files the program starts with: a command-line name ending in .kvl in any letter case
 * becomes the library, any other non-empty name the card file, and an empty card path then falls
 * back to DefaultCardFile.
 */
#include "StartupFiles.h"

#include "Settings.h"

#include <cctype>

namespace movrik {

bool isLibraryFile(std::string_view path) {
    constexpr std::string_view Extension = ".kvl";
    if (path.size() < Extension.size())
        return false;
    const std::string_view ending = path.substr(path.size() - Extension.size());
    for (std::size_t i = 0; i < Extension.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(ending[i])) != Extension[i])
            return false;
    }
    return true;
}

void settleStartupFiles(Settings& settings, const std::string& startupFile) {
    if (!startupFile.empty()) {
        if (isLibraryFile(startupFile))
            settings.LibraryPath = startupFile;
        else
            settings.CardFilePath = startupFile;
    }
    if (settings.CardFilePath.empty())
        settings.CardFilePath = DefaultCardFile;
}

} // namespace movrik
