#pragma once

#include "TMovrik.h"
#include "platform/LineCursor.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// The text of a card file: one section per person, a header line "[" + name + "]" and
// value lines key="value", every line ended by CR LF (or by LF in a file that has LF line
// ends only).
namespace CardFormat {

// Any line whose first character is "[" ends the values of a section.
bool isHeaderLine(std::string_view line);

// A header line that can head a person: "[" + name + "]" with no line break in the name.
// (With CR LF line ends a lone LF is part of a line; it never becomes part of a name.)
bool isPersonHeader(std::string_view line);

// The name a header line lists: the line without its first and its last character.
std::string_view listedName(std::string_view headerLine);

// A person's section in a card file's text. Lines that cannot head a person (a header
// line with a line break in it, or a second section of a name listed before) and the lines
// after them belong, unread, to the section before them; before the first section they
// belong to the lines at the top of the file.
struct Section {
    std::string_view name;
    std::size_t start;     // where its header line begins
    std::size_t bodyStart; // where the lines after the header begin
    std::size_t end;       // where the next section begins, or the text's end
};

// The sections of a card file's text, in file order, each name once; the views point
// into text.
std::vector<Section> sections(std::string_view text, LineEnding ending);

// The names of a card file's text, in file order, each name once. The views point into
// text.
std::vector<std::string_view> listedNames(std::string_view text);

// Whether text added at the end of this card file text starts a line of its own, by the
// text's own line ending.
bool endsWithLineEnd(std::string_view text);

// Reads the lines of a section after its header into the person (already cleared): the
// known keys (compared exactly) into its values, every other line into its kept lines.
// Values are read only up to the first line that begins with "["; every line from there
// on is kept.
void readSectionBody(std::string_view body, LineEnding ending, TMovrik& person);

// Appends the person's whole section: the bytes it was read from when its data are still
// what they say and the line ending is the same, otherwise its header, its values in the
// order the program writes them and its kept lines in their places.
void appendSection(std::string& out, const TMovrik& person, LineEnding ending = LineEnding::CrLf);
// About the number of bytes appendSection appends for the person.
std::size_t sectionSize(const TMovrik& person);

} // namespace CardFormat

} // namespace movrik
