#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movrik {

// Why a value of a card could not be kept in the card file.
enum class VCardProblem {
    BirthdayWithoutYear, // the card file stores a birthday only with its year
    BirthdayUnreadable,
    PhotoLink,         // a photo given by an address on the net or the disk, not the picture itself
    PhotoDamaged,      // the picture's data could not be decoded
    PhotoTooLarge,     // larger than MaxImportedPhotoBytes
    PhotoNotSaved,     // the photo folder refused the picture
    NotUtf8,           // text that is no UTF-8 was read in the card file's code page
    ValueTooLong,      // a text longer than MaxTextValueBytes
    CharactersDropped, // characters the code page cannot hold, or control characters
    PropertyNotKept,   // a property the card file has no place for; detail names it
    PictureNotRead,    // export: the picture file is missing, unreadable or of no known type
    PictureTooLarge,   // export: larger than MaxExportedPhotoBytes
};

struct VCardNote {
    VCardProblem problem;
    std::string detail; // UTF-8: the value concerned, where showing it helps
};

struct VCardPhoto {
    std::string bytes;
    std::string type; // upper case, as vCards name it: "JPEG", "PNG", "GIF", "BMP", ...
};

// A person as a vCard gives or takes it. Every text is UTF-8 and holds no line break: an
// address of several lines is a list of lines.
struct VCardContact {
    std::string name;
    std::string birthday; // YYYYMMDD, or empty
    std::vector<std::string> addressLines;
    std::vector<std::string> phones;
    std::vector<std::string> emails;
    std::vector<std::string> webAddresses;
    std::vector<VCardPhoto> photos;
    std::string uid; // the card's UID, or empty
    // What the card held but the contact does not.
    std::vector<VCardNote> notes;
};

// Limits that keep a damaged or hostile file from filling memory and the card file.
inline constexpr std::size_t MaxTextValueBytes = 64 * 1024;
inline constexpr std::size_t MaxImportedPhotoBytes = 10 * 1024 * 1024;
inline constexpr std::size_t MaxVCardFileBytes = 100 * 1024 * 1024;

} // namespace movrik
