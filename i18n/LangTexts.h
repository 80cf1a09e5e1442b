#pragma once

#include <map>
#include <string>
#include <string_view>

namespace movrik {

// The message and dialog texts of the applied language file, kept by their language keys
// for the moment they are shown. Until a language file has been applied every text is
// empty.
//
// A few messages exist only in this program's own language files (the limit of the
// person store, for example); for those a language file that lacks the key leaves the
// built-in English text in place.
class LangTexts {
public:
    // The kept text of key; the built-in text for the program's own keys; empty otherwise.
    std::string text(std::string_view key) const;

    void set(std::string_view key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// Keys of the program's own messages.
namespace OwnText {
// "%1" stands for the number of persons that were not loaded.
inline constexpr std::string_view PersonsNotLoaded = "PersonsNotLoaded";
// The new-person command when the store is full.
inline constexpr std::string_view StoreFull = "StoreFull";
// A library file's line lies more than one level below the line before it: "%1" stands
// for its depth, "%2" for its text.
inline constexpr std::string_view LibraryLevelJump = "LibraryLevelJump";

inline constexpr std::string_view All[] = {PersonsNotLoaded, StoreFull, LibraryLevelJump};
} // namespace OwnText

} // namespace movrik
