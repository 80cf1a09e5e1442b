#pragma once

#include "VCardImportReport.h"
#include "VCardReader.h"

#include <string>
#include <string_view>

namespace movrik {

class Dialogs;
class LangTexts;
class PersonStore;
class PhotoFolder;
class TextEncoding;

// Brings the persons of a vCard file into the store or into a card file's text. A card
// whose name the code page cannot hold at all, or that has none, is skipped; the photos of
// a card are written into the photo folder for each person taken in and become the
// person's pictures.
//
// A card whose person the destination holds already (the same UID, or every value the
// same) is not taken twice. A card of another person of a name the destination holds is
// taken in under a name of its own, "Name (2)", "Name (3)", ...; a card of the same UID
// whose values changed replaces the person only where the user agrees.
class VCardImport {
public:
    // cardFilePath names the card file the persons go into; the persons in it without a
    // UID of their own are known by the UID an export would give them.
    VCardImport(const TextEncoding& encoding, PhotoFolder& photos, std::string_view cardFilePath)
        : encoding_(encoding), photos_(photos), cardFilePath_(cardFilePath) {}

    // Adds each person at the end of the store. A changed card of a person the store holds
    // asks the user, as importing a card file does, and replaces the person only on Yes
    // (in its place). When the store is full the rest are left out. No person is current
    // afterwards when one was replaced.
    VCardImportReport intoStore(VCardFile file, PersonStore& store, Dialogs& dialogs,
                                const LangTexts& texts) const;

    // Appends a section to the card file's text for each person taken in, up to the limit
    // of persons a card file loads; a person it holds already is not replaced. Every byte
    // the text had stays.
    VCardImportReport intoCardFile(VCardFile file, std::string& cardFileText) const;

    // Where a person of the file goes.
    class Destination;

private:
    VCardImportReport importAll(VCardFile& file, Destination& destination) const;

    const TextEncoding& encoding_;
    PhotoFolder& photos_;
    std::string cardFilePath_;
};

} // namespace movrik
