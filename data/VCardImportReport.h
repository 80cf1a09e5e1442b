#pragma once

#include "VCardNotKept.h"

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
    int sameAgain = 0;   // cards the card file holds already, unchanged: not taken twice
    int unreadableCards = 0;
    int namesNotHeld = 0; // cards whose whole name the code page cannot hold
    int withoutName = 0;  // cards that give no name at all
    int leftOut = 0;      // persons beyond the limit of the store
    // The names (in the code page) of the persons not replaced.
    std::vector<std::string> notReplacedNames;
    // The names given to persons taken in beside another person of their name.
    std::vector<std::string> renamed;
    // What else tells the cards without a (held) name apart: the first e-mail address,
    // phone or web address the code page holds, where a card has one.
    std::vector<std::string> namesNotHeldCards;
    std::vector<std::string> withoutNameCards;
    // The persons whose names lost letters the code page cannot hold, in UTF-8: the name as
    // the card gives it, an arrow, and the name the person now has.
    std::vector<std::string> namesCut;
    // The photo folder's entries of the pictures written for the persons taken in.
    std::vector<std::string> photosAdded;
    // What the persons taken in had in their cards that could not be kept.
    VCardNotKept notKept;

    bool changedAnything() const { return imported > 0 || replaced > 0; }

    // The summary in the code page, lines ended by CR LF: the counts, the persons not
    // replaced and those renamed, then what could not be kept, by kind and for whom. It ends
    // with the heading of namesCut, which is shown after it as it is.
    std::string summary(const LangTexts& texts, const TextEncoding& encoding) const;
};

} // namespace movrik
