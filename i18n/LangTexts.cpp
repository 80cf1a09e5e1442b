#include "LangTexts.h"

#include "BuiltInEnglish.h"

#include <utility>

namespace movrik {

std::string LangTexts::text(std::string_view key) const {
    if (const auto kept = texts_.find(key); kept != texts_.end())
        return kept->second;
    return builtInEnglish(key);
}

std::string LangTexts::text(std::string_view key,
                            std::initializer_list<std::string_view> values) const {
    const std::string pattern = text(key);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            filled.append(values.begin()[index]);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

void LangTexts::forget(std::string_view key) {
    if (const auto kept = texts_.find(key); kept != texts_.end())
        texts_.erase(kept);
}

void LangTexts::set(std::string_view key, std::string text) {
    texts_.insert_or_assign(std::string(key), std::move(text));
}

} // namespace movrik
