#pragma once

#include "VCardContact.h"

#include <string>
#include <vector>

namespace movrik {

class LangTexts;
class TextEncoding;

// What an import of vCards did, for the summary the user sees.
struct VCardImportReport {
    int imported = 0;    // new persons
    int replaced = 0;    // persons of the same name replaced after the user agreed
    int notReplaced = 0; // persons of a name already there, kept as they were
    int unreadableCards = 0;
    int namesNotHeld = 0; // cards whose whole name the code page cannot hold
    int leftOut = 0;      // persons beyond the limit of the store
    // The names (in the code page) of the persons not replaced.
    std::vector<std::string> notReplacedNames;
    // What else tells the cards without a name apart: the first e-mail address, phone or
    // web address the code page holds, where a card has one.
    std::vector<std::string> namesNotHeldCards;

    struct PersonNotes {
        std::string name; // in the code page
        std::vector<VCardNote> notes;
    };
    // The persons taken in whose cards held values that could not be kept.
    std::vector<PersonNotes> notKept;

    bool changedAnything() const { return imported > 0 || replaced > 0; }

    // The summary in the code page, lines ended by CR LF: the counts, then every person
    // whose values could not be kept with what and why.
    std::string summary(const LangTexts& texts, const TextEncoding& encoding) const;
};

} // namespace movrik
