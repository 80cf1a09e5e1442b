#pragma once

#include <filesystem>

namespace movrik {

// A user's folder by the XDG base directory standard: the value of variable when it is an
// absolute path, otherwise underHome inside $HOME; empty when neither is known.
std::filesystem::path xdgFolder(const char* variable, const char* underHome);

// $XDG_DATA_HOME, by default ~/.local/share.
std::filesystem::path xdgDataHome();
// $XDG_CONFIG_HOME, by default ~/.config.
std::filesystem::path xdgConfigHome();

} // namespace movrik
