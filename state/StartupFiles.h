#pragma once

#include <string>
#include <string_view>

namespace movrik {

struct Settings;

// The card file used when neither the command line nor the settings name one.
inline constexpr std::string_view DefaultCardFile = "movrik.KVE";

// True for a library file name (extension .KVL in any letter case).
bool isLibraryFile(std::string_view path);

// Settles which files the program starts with, once the settings have been read. A card
// file named on the command line wins over the one in the settings; a library file named
// there becomes the library and is never taken for a card file. Without any card file
// the program works on DefaultCardFile in its own folder.
void settleStartupFiles(Settings& settings, const std::string& startupFile);

} // namespace movrik
