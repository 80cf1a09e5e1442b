#include "VCardConversion.h"

#include "Birthday.h"
#include "PersonFields.h"
#include "PictureType.h"
#include "PrintableAscii.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace movrik {

namespace {

// Blanks at either end of a list's value are no part of it.
void trimBlanks(std::string& text) {
    if (text.empty() || (text.front() != ' ' && text.back() != ' '))
        return;
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
}

// Converts the texts of one contact, remembering whether any character was lost.
class ToCodePage {
public:
    explicit ToCodePage(const TextEncoding& encoding)
        : encoding_(encoding), keepsAscii_(encoding.keepsAscii()) {}

    // The UTF-8 text becomes the code page's, in its place. Line breaks, byte 26 and the
    // other control characters would break the card file's lines: the conversion keeps none.
    void operator()(std::string& text) {
        // Printable ASCII, most of every card, is kept as it is.
        const std::size_t plain = keepsAscii_ ? printableAsciiEnd(text) : 0;
        if (keepsAscii_ && plain == text.size())
            return;
        bool lost = false;
        encoding_.fromUtf8InPlace(text, plain, lost);
        lost_ = lost_ || lost;
    }

    // The lines of an address or the values of a list. A value that lost every character
    // is no value; an empty line of an address stays. What is left of a phone, e-mail or
    // web address once characters are dropped is read back the same after an export: the
    // blanks at its ends go, and an empty one goes too.
    void operator()(std::vector<std::string>& texts, FieldKind kind) {
        std::erase_if(texts, [this, kind](std::string& each) {
            const bool given = !each.empty();
            (*this)(each);
            if (kind != FieldKind::List)
                return each.empty() && given;
            trimBlanks(each);
            return each.empty();
        });
    }

    bool lostAny() const { return lost_; }

private:
    const TextEncoding& encoding_;
    const bool keepsAscii_;
    bool lost_ = false;
};

// Every picture of the person that can be read, each as one photo; the others are noted.
std::vector<VCardPhoto> readablePictures(const std::vector<std::string>& pictures,
                                         const PathResolver& paths, const TextEncoding& encoding,
                                         std::vector<VCardNote>& notes) {
    std::vector<VCardPhoto> photos;
    for (const std::string& picture : pictures) {
        const std::string shown = encoding.toUtf8(picture);
        try {
            std::string bytes = readFileBytes(paths.resolve(picture), MaxExportedPhotoBytes);
            std::string type(sniffedPictureType(bytes));
            if (type.empty())
                type = pictureTypeOfFileName(picture);
            if (!bytes.empty() && !type.empty())
                photos.push_back(VCardPhoto{std::move(bytes), std::move(type)});
            else
                notes.push_back({VCardProblem::PictureNotRead, shown});
        } catch (const FileError& error) {
            notes.push_back({error.errorNumber() == EFBIG ? VCardProblem::PictureTooLarge
                                                          : VCardProblem::PictureNotRead,
                             shown});
        }
    }
    return photos;
}

// Where a contact holds the value of a vCard property that carries a person's field: one
// text or a list. The pictures travel as photos.
struct ContactPlace {
    std::string_view property;
    std::string VCardContact::*text = nullptr;
    std::vector<std::string> VCardContact::*values = nullptr;
};

constexpr ContactPlace ContactPlaces[] = {
    {"FN", &VCardContact::name},
    {"ADR", nullptr, &VCardContact::addressLines},
    {"BDAY", &VCardContact::birthday},
    {"TEL", nullptr, &VCardContact::phones},
    {"EMAIL", nullptr, &VCardContact::emails},
    {"URL", nullptr, &VCardContact::webAddresses},
    {"UID", &VCardContact::uid},
};

static_assert(std::ranges::all_of(PersonFields,
                                  [](const PersonFieldInfo& field) {
                                      return field.kind == FieldKind::Pictures ||
                                             std::ranges::count(ContactPlaces, field.vCardProperty,
                                                                &ContactPlace::property) == 1;
                                  }),
              "a contact holds every field's property but the pictures'");

// Each field's place, looked up once.
constexpr auto ContactPlaceOfField = [] {
    std::array<const ContactPlace*, PersonFields.size()> places{};
    for (const PersonFieldInfo& field : PersonFields) {
        const auto found =
            std::ranges::find(ContactPlaces, field.vCardProperty, &ContactPlace::property);
        places[static_cast<std::size_t>(field.field)] =
            found != std::ranges::end(ContactPlaces) ? &*found : nullptr;
    }
    return places;
}();

const ContactPlace& contactPlace(const PersonFieldInfo& field) {
    return *ContactPlaceOfField[static_cast<std::size_t>(field.field)];
}

} // namespace

TMovrik personFromContact(VCardContact&& contact, const TextEncoding& encoding,
                          std::vector<VCardNote>& notes) {
    TMovrik person;
    personFromContact(std::move(contact), encoding, notes, person);
    return person;
}

void personFromContact(VCardContact&& contact, const TextEncoding& encoding,
                       std::vector<VCardNote>& notes, TMovrik& person) {
    ToCodePage convert(encoding);
    person.forgetSection();
    person.Name = std::move(contact.name);
    convert(person.Name);
    // What is left of a name that lost characters does not start or end in a space; any
    // other name stays exactly as the card gives it, blanks too, so that the same card read
    // again names the same person.
    if (convert.lostAny())
        trimBlanks(person.Name);
    for (const PersonFieldInfo& field : PersonFields) {
        if (field.field == PersonField::Name)
            continue;
        switch (field.kind) {
        case FieldKind::Text:
            person.*field.text = std::move(contact.*contactPlace(field).text);
            convert(person.*field.text);
            break;
        case FieldKind::Birthday:
            person.*field.text = std::move(contact.*contactPlace(field).text);
            break;
        case FieldKind::Lines:
        case FieldKind::List:
            person.*field.values = std::move(contact.*contactPlace(field).values);
            convert(person.*field.values, field.kind);
            break;
        case FieldKind::Pictures:
            // Written only for persons that are kept.
            (person.*field.values).clear();
            break;
        }
    }
    if (convert.lostAny())
        notes.push_back({VCardProblem::CharactersDropped, {}});
}

VCardContact contactFromPerson(const TMovrik& person, const TextEncoding& encoding,
                               const PathResolver& paths, std::string_view uid) {
    const auto toUtf8 = [&](const std::vector<std::string>& texts) {
        std::vector<std::string> converted;
        converted.reserve(texts.size());
        for (const std::string& text : texts)
            converted.push_back(encoding.toUtf8(text));
        return converted;
    };
    VCardContact contact;
    for (const PersonFieldInfo& field : PersonFields) {
        switch (field.kind) {
        case FieldKind::Text:
            contact.*contactPlace(field).text = encoding.toUtf8(person.*field.text);
            break;
        case FieldKind::Birthday:
            if (const std::string& birthday = person.*field.text; storedBirthdayDate(birthday))
                contact.*contactPlace(field).text = birthday;
            else if (!birthday.empty())
                contact.notes.push_back(
                    {VCardProblem::BirthdayUnreadable, encoding.toUtf8(birthday)});
            break;
        case FieldKind::Lines:
        case FieldKind::List:
            contact.*contactPlace(field).values = toUtf8(person.*field.values);
            break;
        case FieldKind::Pictures:
            contact.photos = readablePictures(person.*field.values, paths, encoding, contact.notes);
            break;
        }
    }
    // A person never imported is known by the identifier given.
    if (person.Uid.empty())
        contact.uid = uid;
    return contact;
}

} // namespace movrik
