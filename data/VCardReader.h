#pragma once

#include "VCardContact.h"

#include <string_view>
#include <vector>

namespace movrik {

class TextEncoding;

// What a vCard file holds.
struct VCardFile {
    std::vector<VCardContact> contacts;
    // Cards that were skipped: without END:VCARD, or cut short by another BEGIN:VCARD. (A
    // card without a name is a contact without one, told apart by its other values.)
    int unreadableCards = 0;
};

// Reads vCards 2.1, 3.0 and 4.0 as real programs write them: folded lines, property
// groups, parameters in any letter case with or without "TYPE=", quoted-printable values
// in any character set, base64 and data: photos, UTF-16 files with a byte-order mark, and
// the nested card of a vCard 2.1 AGENT (passed over). A property the card file has no place
// for is noted by its name; a damaged card is skipped and counted, and the cards around it
// are still read. Never throws on bad text.
class VCardReader {
public:
    // The encoding reads values of other character sets, and text that is no UTF-8 (which
    // old programs wrote in their own code page).
    explicit VCardReader(const TextEncoding& encoding) : encoding_(encoding) {}

    VCardFile read(std::string_view text) const;

private:
    const TextEncoding& encoding_;
};

// Whether a file's bytes are what an export may write over: nothing at all, or a vCard
// file, which begins (after a byte-order mark, in UTF-8 or UTF-16, and blank lines) with
// BEGIN:VCARD in any letter case.
bool mayBeReplacedByVCards(std::string_view bytes);

} // namespace movrik
