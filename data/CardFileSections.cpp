/*
 * Indexes a card file's text once: the constructor finds every person's section and maps each name
 * to it, and readPerson then parses only that section's slice. All names and sections are views
 * into text_, which the object owns.
 */
#include "CardFileSections.h"

namespace movrik {

CardFileSections::CardFileSections(std::string text)
    : text_(std::move(text)), ending_(lineEndingOf(text_)),
      sections_(CardFormat::sections(text_, ending_)), codePage_(detectCodePage(text_)) {
    // sections() keeps only the first section of a name, so each emplace adds a new key.
    listed_.reserve(sections_.size());
    byName_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        listed_.push_back(sections_[i].name);
        byName_.emplace(sections_[i].name, i);
    }
}

std::string_view CardFileSections::preamble() const {
    // With no sections, the whole text is preamble.
    return std::string_view(text_).substr(0, sections_.empty() ? text_.size()
                                                               : sections_.front().start);
}

bool CardFileSections::hasPerson(std::string_view name) const {
    return byName_.find(name) != byName_.end();
}

bool CardFileSections::readPerson(std::string_view name, TMovrik& person) const {
    const auto found = byName_.find(name);
    if (found == byName_.end())
        return false;
    const CardFormat::Section& section = sections_[found->second];
    const std::string_view text(text_);
    CardFormat::readSectionBody(text.substr(section.bodyStart, section.end - section.bodyStart),
                                ending_, person);
    // The kept bytes include the header line, because they run from start rather than bodyStart.
    person.AsRead.bytes.assign(text.substr(section.start, section.end - section.start));
    person.AsRead.lineEnding = ending_;
    return true;
}

} // namespace movrik
