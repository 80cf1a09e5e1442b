#include "CardFileSections.h"

#include "CardFormat.h"
#include "platform/LineCursor.h"

namespace movrik {

CardFileSections::CardFileSections(std::string text) : text_(std::move(text)) {
    LineCursor cursor(text_);
    std::string_view line;
    while (cursor.next(line)) {
        lines_.push_back(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            firstBodyLine_.emplace(CardFormat::listedName(line), lines_.size());
    }
}

bool CardFileSections::hasPerson(std::string_view name) const {
    return firstBodyLine_.find(name) != firstBodyLine_.end();
}

bool CardFileSections::readPerson(std::string_view name, TMovrik& person) const {
    const auto found = firstBodyLine_.find(name);
    if (found == firstBodyLine_.end())
        return false;
    for (std::size_t i = found->second; i < lines_.size(); ++i) {
        if (CardFormat::isHeaderLine(lines_[i]))
            break;
        CardFormat::readValueLine(lines_[i], person);
    }
    return true;
}

} // namespace movrik
