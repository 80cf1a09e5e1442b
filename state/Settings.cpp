/*
 * Reads and writes the settings file as key="value" lines, with one table pairing each key with a
 * Settings member, so reading and writing walk the same keys in the same order. FetchSettings
 * reads the text once and fills each member through GetSetting. settingsText rebuilds the text and
 * StoreSettings passes it to replaceFile. settingNumber and searchMatchesCase interpret stored
 * strings.
 */
#include "Settings.h"

#include "platform/KeyValueLine.h"
#include "platform/LineCursor.h"
#include "platform/TextFile.h"

#include <array>
#include <charconv>
#include <utility>

namespace movrik {

namespace {

using Field = std::string Settings::*;

// The lines of the settings file, in the order they are written.
constexpr std::array<std::pair<std::string_view, Field>, 6> Lines{{
    {"Movrik", &Settings::CardFilePath},
    {"Language", &Settings::LanguagePath},
    {"Library", &Settings::LibraryPath},
    {"Dialmode", &Settings::DialModeSetting},
    {"ModemPort", &Settings::ModemPortSetting},
    {"MatchCase", &Settings::MatchCaseSetting},
}};

// Lines written only when they hold a value, so that a file of the five classic lines
// stays as it is until the user makes a choice they keep.
bool writtenWhenEmpty(Field field) {
    // Only MatchCase is left out when empty; the other five lines are written even with no value.
    return field != &Settings::MatchCaseSetting;
}

} // namespace

int settingNumber(std::string_view setting) {
    while (!setting.empty() && setting.front() == ' ')
        setting.remove_prefix(1);
    while (!setting.empty() && setting.back() == ' ')
        setting.remove_suffix(1);
    // from_chars takes no plus sign, so one is dropped first, except before '-', where "+-5" must
    // still fail: " +42 " reads as 42.
    if (setting.size() > 1 && setting.front() == '+' && setting[1] != '-')
        setting.remove_prefix(1);
    int number = 0;
    const auto [end, error] =
        std::from_chars(setting.data(), setting.data() + setting.size(), number);
    // A partial parse such as "12x", an empty text or an out-of-range number all give 0.
    return error == std::errc() && end == setting.data() + setting.size() ? number : 0;
}

bool searchMatchesCase(const Settings& settings) {
    return settings.MatchCaseSetting != "0";
}

std::string GetSetting(std::string_view settingsText, std::string_view key) {
    LineCursor cursor(settingsText);
    std::string_view line;
    while (cursor.next(line)) {
        if (const auto value = valueForKey(line, key))
            return std::string(*value);
    }
    return {};
}

void FetchSettings(const std::filesystem::path& settingsPath, Settings& settings) {
    std::error_code missing;
    // A failed check reports through missing rather than throwing and counts as no file, leaving
    // settings untouched.
    if (!std::filesystem::exists(settingsPath, missing))
        return;
    const std::string text = readTextFile(settingsPath);
    for (const auto& [key, field] : Lines)
        settings.*field = GetSetting(text, key);
}

std::string settingsText(const Settings& settings) {
    std::string text;
    for (const auto& [key, field] : Lines) {
        if ((settings.*field).empty() && !writtenWhenEmpty(field))
            continue;
        text.append(key).append("=\"").append(settings.*field).append("\"\r\n");
    }
    return text;
}

void StoreSettings(const std::filesystem::path& settingsPath, const Settings& settings) {
    replaceFile(settingsPath, settingsText(settings));
}

} // namespace movrik
