#pragma once

#include "data/TMovrik.h"
#include "data/VCardContact.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class TextEncoding;

// A card of the address book as the card file would hold it.
struct ServerCard {
    // The card's values in the card file's code page, as an import reads them; no pictures
    // (they are photos until the photo folder holds them). Its name is empty when the card
    // gives none the code page can hold.
    TMovrik person;
    std::vector<VCardPhoto> photos;
    // What the card file cannot keep of the card.
    std::vector<VCardNote> notes;
    // Whether letters of the card are left out because the code page cannot hold them.
    bool lettersLost() const;
};

// The merge of a person of the card file and a card of the address book, each way. Each
// side keeps what the other has no place for.
namespace SyncMerge {

// Reads a card's text (UTF-8) in the card file's code page.
ServerCard readCard(std::string_view vcard, const TextEncoding& encoding);

// A hash of what the card gives the card file: its values and its photos. Two texts of one
// card that differ only in what the card file does not hold (another order, a property
// the server added) hash alike.
std::string cardHash(const ServerCard& card);

// The card to store on the server for the person. mine is the person as a contact to
// write (contactFromPerson: UTF-8, its pictures read). Without a last server text it is
// the card the program writes (vCard 3.0). With one, that text is kept and only the
// properties whose values in the person differ from what the text gives the card file
// change: FN and N, ADR, BDAY, TEL, EMAIL, URL, PHOTO and UID. Every other property, the
// parameters (TYPE) of phones and e-mail addresses, photos the person cannot carry and
// values the card file's code page cannot hold stay, in their order.
std::string cardForServer(const TMovrik& person, const VCardContact& mine,
                          std::string_view lastServerText, const TextEncoding& encoding);

// Takes the server's values into the person: name (unless the card gives none), birthday,
// addresses, phones, e-mail and web addresses and UID (when the card gives one). The
// person keeps its kept lines and the bytes it was read from, and its pictures, which
// matchPhotos decides on.
void takeServerValues(TMovrik& person, const TMovrik& fromServer);

// Which pictures a person keeps when a card with these photos comes in, and which photos
// are new to it. pictureBytes holds the bytes of each picture, or nothing when its file
// cannot be read (it is kept: nothing says it is gone).
struct PhotoMatch {
    std::vector<std::string> keptPictures;
    std::vector<std::size_t> newPhotos; // indexes into the card's photos
};
PhotoMatch matchPhotos(const std::vector<std::string>& pictures,
                       const std::vector<std::optional<std::string>>& pictureBytes,
                       const std::vector<VCardPhoto>& photos);

} // namespace SyncMerge

} // namespace movrik
