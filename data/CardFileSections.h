#pragma once

#include "CardFormat.h"
#include "CardFileState.h"
#include "TMovrik.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace movrik {

// A card file's text read once, with the place of every person's section, so that a
// transfer loads many persons without reading the file again for each of them. A name
// stands for the first section whose header line is exactly "[" + name + "]"; a later
// section of the same name belongs, unread, to the section before it.
class CardFileSections {
public:
    explicit CardFileSections(std::string text);
    CardFileSections(const CardFileSections&) = delete;
    CardFileSections& operator=(const CardFileSections&) = delete;

    // Fills person (already cleared) from the section of name, with the lines the program
    // does not read and the section's bytes; false when the file has no such section.
    bool readPerson(std::string_view name, TMovrik& person) const;
    bool hasPerson(std::string_view name) const;

    // The name of every section, in file order, each name once: what a listing of the
    // file shows.
    const std::vector<std::string_view>& listedNames() const { return listed_; }

    LineEnding lineEnding() const { return ending_; }
    // The lines before the first section, with their line ends.
    std::string_view preamble() const;
    // The code page the file's text is in.
    CardCodePage codePage() const { return codePage_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    LineEnding ending_;
    std::vector<CardFormat::Section> sections_;
    // Where each name's section is in sections_. Only headers cost memory: a file of many
    // other lines is read without a table of them.
    std::unordered_map<std::string_view, std::size_t> byName_;
    std::vector<std::string_view> listed_;
    CardCodePage codePage_;
};

} // namespace movrik
