#include "CardFileSections.h"

#include "CardFormat.h"
#include "platform/LineCursor.h"

namespace movrik {

CardFileSections::CardFileSections(std::string text)
    : text_(std::move(text)), codePage_(detectCodePage(text_)) {
    CardFormat::forEachHeader(text_, [this](const CardFormat::Header& header) {
        if (header.firstOfItsName)
            listed_.push_back(header.name);
        // A person is found by a line equal to "[" + name + "]".
        if (header.line.size() >= 2 && header.line.back() == ']')
            firstBody_.emplace(header.name, header.bodyStart);
    });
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
