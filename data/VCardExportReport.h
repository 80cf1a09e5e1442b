#pragma once

#include "VCardNotKept.h"

#include <string>

namespace movrik {

class LangTexts;
class TextEncoding;

// What an export of persons as vCards did, for the summary the user sees.
struct VCardExportReport {
    int exported = 0;
    // What the persons held that their cards do not carry.
    VCardNotKept notCarried;

    // The summary in the code page, lines ended by CR LF: how many persons, then what was
    // not carried, by kind and for whom.
    std::string summary(const LangTexts& texts, const TextEncoding& encoding) const;
};

} // namespace movrik
