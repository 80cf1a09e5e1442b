#include "VCardConversion.h"

#include "PictureType.h"
#include "TextEncoding.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"

#include <chrono>

namespace movrik {

namespace {

// Converts the texts of one contact, remembering whether any character was lost.
class ToCodePage {
public:
    explicit ToCodePage(const TextEncoding& encoding) : encoding_(encoding) {}

    std::string operator()(std::string_view utf8) {
        std::string kept;
        bool dropped = false;
        for (const char c : utf8) {
            // Line breaks, byte 26 and the other control characters would break the
            // card file's lines; a tab is harmless.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                dropped = true;
            else
                kept += c;
        }
        bool lost = false;
        std::string text = encoding_.fromUtf8(kept, lost);
        lost_ = lost_ || lost || dropped;
        return text;
    }

    // A value with nothing left is no value.
    std::vector<std::string> operator()(const std::vector<std::string>& utf8) {
        std::vector<std::string> texts;
        texts.reserve(utf8.size());
        for (const std::string& each : utf8) {
            if (std::string text = (*this)(each); !text.empty())
                texts.push_back(std::move(text));
        }
        return texts;
    }

    bool lostAny() const { return lost_; }

private:
    const TextEncoding& encoding_;
    bool lost_ = false;
};

bool isStoredDate(std::string_view birthday) {
    if (birthday.size() != 8)
        return false;
    for (const char c : birthday) {
        if (c < '0' || c > '9')
            return false;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        return static_cast<unsigned>(std::stoi(std::string(birthday.substr(from, count))));
    };
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(number(0, 4))),
                                           std::chrono::month(number(4, 2)),
                                           std::chrono::day(number(6, 2))};
    return date.ok();
}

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

TMovrik personFromContact(const VCardContact& contact, const TextEncoding& encoding,
                          std::vector<VCardNote>& notes) {
    ToCodePage convert(encoding);
    TMovrik person;
    std::string name = convert(contact.name);
    // What is left of a name that lost characters does not start or end in a space.
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(' ') + 1 - first);
    person.clear(std::move(name));
    person.Birthday = contact.birthday;
    person.AddressLines = convert(contact.addressLines);
    person.Phones = convert(contact.phones);
    person.EMails = convert(contact.emails);
    person.WebAddresses = convert(contact.webAddresses);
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
    if (isStoredDate(person.Birthday))
        contact.birthday = person.Birthday;
    contact.addressLines = toUtf8(person.AddressLines);
    contact.phones = toUtf8(person.Phones);
    contact.emails = toUtf8(person.EMails);
    contact.webAddresses = toUtf8(person.WebAddresses);
    contact.photo = firstPicture(person.Pictures, paths);
    return contact;
}

} // namespace movrik
