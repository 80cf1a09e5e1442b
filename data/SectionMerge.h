#pragma once

#include "platform/LineCursor.h"

#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// One person's section as the card file writer gives it, with the name it is headed by.
struct SavedSection {
    std::string name;
    std::string text;
};

// The text of a card file after persons have been saved into it. existing is the file's
// readable text. A person whose name already heads a section takes the place of the first
// such section, which no reader could ever have seen past; every other byte of the file
// stays as it was. The remaining persons follow at the end, in their order, on a line of
// their own. The saved sections are in the file's line ending.
std::string mergeSections(std::string_view existing, const std::vector<SavedSection>& saved,
                          LineEnding ending);

} // namespace movrik
