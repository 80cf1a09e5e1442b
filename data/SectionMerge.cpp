#include "SectionMerge.h"

#include "CardFormat.h"
#include "platform/LineCursor.h"

#include <unordered_map>

namespace movrik {

std::string mergeSections(std::string_view existing, const std::vector<SavedSection>& saved,
                          LineEnding ending) {
    // The last section saved for a name counts, as it would if the file were written anew.
    std::unordered_map<std::string_view, const SavedSection*> byName;
    for (const SavedSection& section : saved)
        byName[section.name] = &section;

    std::string merged;
    merged.reserve(existing.size() + saved.size() * 128);
    LineCursor lines(existing, ending);
    std::string_view line;
    std::size_t lineStart = 0;
    bool skippingReplaced = false;
    for (; lines.next(line); lineStart = lines.position()) {
        if (CardFormat::isHeaderLine(line)) {
            skippingReplaced = false;
            if (CardFormat::isPersonHeader(line)) {
                const auto found = byName.find(CardFormat::listedName(line));
                if (found != byName.end() && found->second != nullptr) {
                    merged.append(found->second->text);
                    found->second = nullptr; // later sections of that name stay as they are
                    skippingReplaced = true;
                    continue;
                }
            }
        }
        // The line with its own line end, byte for byte.
        if (!skippingReplaced)
            merged.append(existing.substr(lineStart, lines.position() - lineStart));
    }

    for (const SavedSection& section : saved) {
        const auto found = byName.find(section.name);
        if (found->second != &section)
            continue;
        if (!endsWithLineEnd(merged, ending))
            merged.append(lineBreak(ending));
        merged.append(section.text);
        found->second = nullptr;
    }
    return merged;
}

} // namespace movrik
