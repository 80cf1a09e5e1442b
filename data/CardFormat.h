#pragma once

#include "TMovrik.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// The text of a card file: one section per person, a header line "[" + name + "]" and
// value lines key="value", every line ended by CR LF.
namespace CardFormat {

// Any line whose first character is "[" starts a new section.
bool isHeaderLine(std::string_view line);

// The name a header line lists: the line without its first and its last character.
std::string_view listedName(std::string_view headerLine);

// A header line of a card file's text, as forEachHeader finds it.
struct Header {
    std::string_view line; // the whole header line
    std::string_view name; // the name it lists
    std::size_t bodyStart; // where the lines of its section begin in the text
    bool firstOfItsName;   // no header line before it lists the same name
};

// Calls each(header) for every header line of text, in file order. A name is listed once,
// by its first header: a later section of the same name can never be read, as the first
// one always answers for the name.
void forEachHeader(std::string_view text, const std::function<void(const Header&)>& each);

// The names the header lines of a card file's text list, in file order, each name once.
// The views point into text.
std::vector<std::string_view> listedNames(std::string_view text);

// Whether text added at the end of this text starts a line of its own: it is empty, or
// its last line is ended (a CR ends a line, as the readers take it).
bool endsWithLineEnd(std::string_view text);

// Adds one value line of a section to the person; lines without a known key (compared
// exactly) are ignored.
void readValueLine(std::string_view line, TMovrik& person);

// Appends the person's whole section, in the order the program writes it.
void appendSection(std::string& out, const TMovrik& person);
// The number of bytes appendSection appends for the person.
std::size_t sectionSize(const TMovrik& person);

} // namespace CardFormat

} // namespace movrik
