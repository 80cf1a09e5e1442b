#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

// The values that survive from one run to the next, as the settings file holds them.
struct Settings {
    std::string CardFilePath;     // key Movrik
    std::string LanguagePath;     // key Language
    std::string LibraryPath;      // key Library
    std::string DialModeSetting;  // key Dialmode
    std::string ModemPortSetting; // key ModemPort
    // key MatchCase: "0" when the search ignores case; empty (the line is then not
    // written) or anything else when case counts.
    std::string MatchCaseSetting;
};

// Whether the search compares with case counting, as the setting says.
bool searchMatchesCase(const Settings& settings);

// The value of key in the settings file's text: the first line that begins with key and
// "=" counts; empty when there is none.
std::string GetSetting(std::string_view settingsText, std::string_view key);

// A setting read as a decimal number (the dialling method, the modem port): empty, not a
// number or out of range reads as 0.
int settingNumber(std::string_view setting);

// Sets every value from the settings file when it exists (a missing key makes its value
// empty); leaves them as they are when it does not. Throws FileError when the file exists
// but cannot be read.
void FetchSettings(const std::filesystem::path& settingsPath, Settings& settings);

// The settings file's complete text: five lines key="value", each ended by CR LF, and the
// line of the search's case setting once it has been chosen.
std::string settingsText(const Settings& settings);

// Writes the settings file anew; the old file stays whole when writing fails (FileError).
void StoreSettings(const std::filesystem::path& settingsPath, const Settings& settings);

} // namespace movrik
