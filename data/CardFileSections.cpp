#include "CardFileSections.h"

#include "CardFormat.h"
#include "platform/LineCursor.h"

#include <unordered_set>

namespace movrik {

CardFileSections::CardFileSections(std::string text) : text_(std::move(text)) {
    LineCursor cursor(text_);
    std::string_view line;
    // A name is listed once: a later section of the same name can never be read, as the
    // first one always answers for the name.
    std::unordered_set<std::string_view> seen;
    while (cursor.next(line)) {
        if (!CardFormat::isHeaderLine(line))
            continue;
        const std::string_view name = CardFormat::listedName(line);
        if (seen.insert(name).second)
            listed_.push_back(name);
        if (line.size() >= 2 && line.back() == ']')
            firstBody_.emplace(name, cursor.position());
    }
}

bool CardFileSections::hasPerson(std::string_view name) const {
    return firstBody_.find(name) != firstBody_.end();
}

bool CardFileSections::readPerson(std::string_view name, TMovrik& person) const {
    const auto found = firstBody_.find(name);
    if (found == firstBody_.end())
        return false;
    LineCursor cursor(std::string_view(text_).substr(found->second));
    std::string_view line;
    while (cursor.next(line) && !CardFormat::isHeaderLine(line))
        CardFormat::readValueLine(line, person);
    return true;
}

} // namespace movrik
