#pragma once

#include "i18n/LangKeyTable.h"

#include <map>
#include <set>
#include <string>

namespace movrik::test {

// The text of a language file with every key: each text is its key after tag, and menu
// captions get an "&" in front. Keys in changed take the given text instead; keys in
// missing are left out.
inline std::string everyKeyLanguageFile(const std::string& tag = {},
                                        const std::map<std::string, std::string>& changed = {},
                                        const std::set<std::string>& missing = {},
                                        const std::string& languageName = "Test") {
    std::string text = "Language=\"" + languageName + "\"\r\n";
    for (const LangPlace& place : LangKeyTable) {
        const std::string key(place.key);
        if (missing.count(key) != 0)
            continue;
        const bool menu = key.rfind("M", 0) == 0 && place.target == LangTarget::Caption;
        const auto given = changed.find(key);
        text += key + "=\"" +
                (given != changed.end() ? given->second : (menu ? "&" : "") + tag + key) + "\"\r\n";
    }
    return text;
}

} // namespace movrik::test
