#include "LangTexts.h"

#include <array>
#include <utility>

namespace movrik {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> BuiltInTexts{{
    {OwnText::PersonsNotLoaded,
     "A card file holds at most 1000 persons; %1 persons of this file were not loaded."},
    {OwnText::StoreFull, "The card file already holds 1000 persons; no more can be added."},
    {OwnText::LibraryLevelJump,
     "The library file is damaged at the line \"%2\": it lies %1 levels deep, more than one "
     "level below the line before it. Only the lines above it were read."},
}};

} // namespace

std::string LangTexts::text(std::string_view key) const {
    if (const auto kept = texts_.find(key); kept != texts_.end())
        return kept->second;
    for (const auto& [ownKey, builtIn] : BuiltInTexts) {
        if (ownKey == key)
            return std::string(builtIn);
    }
    return {};
}

void LangTexts::set(std::string_view key, std::string text) {
    texts_.insert_or_assign(std::string(key), std::move(text));
}

} // namespace movrik
