#pragma once

#include "CardFileState.h"
#include "TMovrik.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace movrik {

// A card file's text read once, with the place of every person's section, so that a
// transfer loads many persons without reading the file again for each of them. A name
// stands for the first section whose header line is exactly "[" + name + "]"; later
// sections of the same name are never read.
class CardFileSections {
public:
    explicit CardFileSections(std::string text);
    CardFileSections(const CardFileSections&) = delete;
    CardFileSections& operator=(const CardFileSections&) = delete;

    // Fills person (already cleared) from the section of name; false when the file has no
    // such section.
    bool readPerson(std::string_view name, TMovrik& person) const;
    bool hasPerson(std::string_view name) const;

    // The name of every header line (any line that begins with "["), in file order, each
    // name once: what a listing of the file shows.
    const std::vector<std::string_view>& listedNames() const { return listed_; }

    // The code page the file's text is in.
    CardCodePage codePage() const { return codePage_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    // Where the body of each name's first section starts in text_. Only headers cost
    // memory: a file of many other lines is read without a table of them.
    std::unordered_map<std::string_view, std::size_t> firstBody_;
    std::vector<std::string_view> listed_;
    CardCodePage codePage_;
};

} // namespace movrik
