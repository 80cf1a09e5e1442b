/*
 * Resolves the user's data and config folders: an absolute path in the variable wins, otherwise a
 * folder under a non-empty $HOME, otherwise an empty path.
 */
#include "XdgFolders.h"

#include <cstdlib>

namespace movrik {

std::filesystem::path xdgFolder(const char* variable, const char* underHome) {
    if (const char* given = std::getenv(variable); given != nullptr) {
        const std::filesystem::path folder(given);
        // A relative value, an empty one included, is ignored and falls through to $HOME.
        if (folder.is_absolute())
            return folder;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / underHome;
    return {};
}

std::filesystem::path xdgDataHome() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path xdgConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

} // namespace movrik
