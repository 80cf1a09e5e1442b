#pragma once

#include "VCardImportReport.h"
#include "VCardReader.h"

#include <string>

namespace movrik {

class Dialogs;
class LangTexts;
class PersonStore;
class PhotoFolder;
class TextEncoding;

// Brings the persons of a vCard file into the store or into a card file's text. A card
// whose name the code page cannot hold at all is skipped; a photo is written into the
// photo folder for each person taken in and becomes the person's picture.
class VCardImport {
public:
    VCardImport(const TextEncoding& encoding, const PhotoFolder& photos)
        : encoding_(encoding), photos_(photos) {}

    // Adds each person at the end of the store. A name the store holds already asks the
    // user, as importing a card file does, and is replaced only on Yes (in its place).
    // When the store is full the rest are left out. No person is current afterwards when
    // one was replaced.
    VCardImportReport intoStore(VCardFile file, PersonStore& store, Dialogs& dialogs,
                                const LangTexts& texts) const;

    // Appends a section to the card file's text for each person whose name it does not
    // hold yet, up to the limit of persons a card file loads; a name it holds already is
    // not replaced. Every byte the text had stays.
    VCardImportReport intoCardFile(VCardFile file, std::string& cardFileText) const;

    // Where a person of the file goes.
    class Destination;

private:
    VCardImportReport importAll(VCardFile& file, Destination& destination) const;

    const TextEncoding& encoding_;
    const PhotoFolder& photos_;
};

} // namespace movrik
