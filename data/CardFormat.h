#pragma once

#include "TMovrik.h"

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

// The names the header lines of a card file's text list, in file order, each name once
// (a later section of the same name is never read). The views point into text.
std::vector<std::string_view> listedNames(std::string_view text);

// The header line of a person; a person is found again by a line equal to it.
std::string headerLine(std::string_view name);

// Adds one value line of a section to the person; lines without a known key (compared
// exactly) are ignored.
void readValueLine(std::string_view line, TMovrik& person);

// Appends the person's whole section, in the order the program writes it.
void appendSection(std::string& out, const TMovrik& person);

} // namespace CardFormat

} // namespace movrik
