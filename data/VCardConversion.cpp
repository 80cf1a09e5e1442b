#include "VCardConversion.h"

#include "Birthday.h"
#include "PictureType.h"
#include "TextEncoding.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"

#include <algorithm>

namespace movrik {

namespace {

// Line breaks, byte 26 and the other control characters would break the card file's
// lines; none of them is kept, whatever the encoding says.
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isPrintableAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

// Converts the texts of one contact, remembering whether any character was lost.
class ToCodePage {
public:
    explicit ToCodePage(const TextEncoding& encoding) : encoding_(encoding) {}

    // The UTF-8 text becomes the code page's, in its place.
    void operator()(std::string& text) {
        // Printable ASCII, most of every card, is kept as it is.
        if (encoding_.keepsAscii() && std::all_of(text.begin(), text.end(), isPrintableAscii))
            return;
        if (std::any_of(text.begin(), text.end(), isControl)) {
            std::erase_if(text, isControl);
            lost_ = true;
        }
        bool lost = false;
        encoding_.fromUtf8InPlace(text, lost);
        lost_ = lost_ || lost;
    }

    // A value that lost every character is no value; an empty one stays (an address may
    // hold empty lines).
    void operator()(std::vector<std::string>& texts) {
        std::erase_if(texts, [this](std::string& each) {
            const bool given = !each.empty();
            (*this)(each);
            return each.empty() && given;
        });
    }

    bool lostAny() const { return lost_; }

private:
    const TextEncoding& encoding_;
    bool lost_ = false;
};

std::optional<VCardPhoto> firstPicture(const std::vector<std::string>& pictures,
                                       const PathResolver& paths) {
    for (const std::string& picture : pictures) {
        try {
            std::string bytes = readFileBytes(paths.resolve(picture), MaxExportedPhotoBytes);
            std::string type(sniffedPictureType(bytes));
            if (type.empty())
                type = pictureTypeOfFileName(picture);
            if (!bytes.empty() && !type.empty())
                return VCardPhoto{std::move(bytes), std::move(type)};
        } catch (const FileError&) {
            // Missing, unreadable or too large: the next picture may serve.
        }
    }
    return std::nullopt;
}

} // namespace

TMovrik personFromContact(VCardContact contact, const TextEncoding& encoding,
                          std::vector<VCardNote>& notes) {
    ToCodePage convert(encoding);
    TMovrik person;
    std::string name = std::move(contact.name);
    convert(name);
    // What is left of a name that lost characters does not start or end in a space.
    name.erase(name.find_last_not_of(' ') + 1);
    name.erase(0, name.find_first_not_of(' '));
    person.clear(std::move(name));
    person.Birthday = contact.birthday;
    person.AddressLines = std::move(contact.addressLines);
    person.Phones = std::move(contact.phones);
    person.EMails = std::move(contact.emails);
    person.WebAddresses = std::move(contact.webAddresses);
    for (std::vector<std::string>* texts :
         {&person.AddressLines, &person.Phones, &person.EMails, &person.WebAddresses})
        convert(*texts);
    if (convert.lostAny())
        notes.push_back({VCardProblem::CharactersDropped, {}});
    return person;
}

VCardContact contactFromPerson(const TMovrik& person, const TextEncoding& encoding,
                               const PathResolver& paths) {
    const auto toUtf8 = [&](const std::vector<std::string>& texts) {
        std::vector<std::string> converted;
        converted.reserve(texts.size());
        for (const std::string& text : texts)
            converted.push_back(encoding.toUtf8(text));
        return converted;
    };
    VCardContact contact;
    contact.name = encoding.toUtf8(person.Name);
    if (storedBirthdayDate(person.Birthday))
        contact.birthday = person.Birthday;
    contact.addressLines = toUtf8(person.AddressLines);
    contact.phones = toUtf8(person.Phones);
    contact.emails = toUtf8(person.EMails);
    contact.webAddresses = toUtf8(person.WebAddresses);
    contact.photo = firstPicture(person.Pictures, paths);
    return contact;
}

} // namespace movrik
