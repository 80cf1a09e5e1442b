/*
 * Finds a key's text in a language file's text, and lists the language files of one or more
 * folders: each name once, sorted without regard to case, cut to a maximum count. GetLangText
 * reads the whole file on every call and passes its text to langTextIn.
 */
#include "LangFile.h"

#include "platform/KeyValueLine.h"
#include "platform/LineCursor.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>

namespace movrik {

namespace {

bool hasLanguageExtension(const std::string& name) {
    constexpr std::string_view Extension = ".lng";
    // A name no longer than ".lng" has nothing before the extension and is refused; the check also
    // keeps name.end() minus four inside the string.
    if (name.size() <= Extension.size())
        return false;
    return std::equal(Extension.begin(), Extension.end(), name.end() - Extension.size(),
                      [](char wanted, char actual) {
                          // Only the file's letter is lowered, so "A.LNG" and "a.Lng" both match
                          // the lowercase extension.
                          return wanted == std::tolower(static_cast<unsigned char>(actual));
                      });
}

} // namespace

std::string langTextIn(std::string_view languageText, std::string_view key) {
    LineCursor cursor(languageText);
    std::string_view line;
    while (cursor.next(line)) {
        if (const auto value = valueForKey(line, key))
            return std::string(*value);
    }
    return std::string(NotFoundText);
}

std::string GetLangText(const std::filesystem::path& languageFile, std::string_view key) {
    return langTextIn(readTextFile(languageFile), key);
}

std::vector<std::string> findLanguageFiles(const std::filesystem::path& programDir,
                                           std::size_t maxCount) {
    return findLanguageFiles(std::vector<std::filesystem::path>{programDir}, maxCount);
}

std::vector<std::string> findLanguageFiles(const std::vector<std::filesystem::path>& folders,
                                           std::size_t maxCount) {
    std::vector<std::string> names;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // With the error_code form, a folder that cannot be opened adds no names instead of
        // throwing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (hasLanguageExtension(name) && fileExists(entry.path()) &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    // Sorted as a Windows folder listing gives them: by name without regard to case, so
    // the menu keeps its order.
    auto folded = [](const std::string& name) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string foldedA = folded(a), foldedB = folded(b);
        // Names equal after folding fall back to a plain comparison, so "Eng.lng" sorts before
        // "eng.lng" and the order stays strict.
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    if (names.size() > maxCount)
        names.resize(maxCount);
    return names;
}

} // namespace movrik
