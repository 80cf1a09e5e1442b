#include "SyncMerge.h"

#include "PersonHash.h"
#include "VCardRawLines.h"
#include "data/VCardConversion.h"
#include "data/VCardProperty.h"
#include "data/VCardReader.h"
#include "data/VCardWriter.h"

#include <algorithm>
#include <array>
#include <map>

namespace movrik {

namespace {

// The properties the card file holds, each its own kind; every other line is Other.
enum class Kind { Other, Version, End, Fn, N, Adr, Tel, Email, Url, Bday, Photo, Uid };

constexpr std::array<std::pair<std::string_view, Kind>, 11> KindNames{{
    {"VERSION", Kind::Version},
    {"END", Kind::End},
    {"FN", Kind::Fn},
    {"N", Kind::N},
    {"ADR", Kind::Adr},
    {"TEL", Kind::Tel},
    {"EMAIL", Kind::Email},
    {"URL", Kind::Url},
    {"BDAY", Kind::Bday},
    {"PHOTO", Kind::Photo},
    {"UID", Kind::Uid},
}};

Kind kindOf(std::string_view logical) {
    VCardProperty property;
    if (!property.parse(logical))
        return Kind::Other;
    for (const auto& [name, kind] : KindNames) {
        if (property.isNamed(name))
            return kind;
    }
    return Kind::Other;
}

std::string_view valueOf(std::string_view logical) {
    VCardProperty property;
    return property.parse(logical) ? property.value : std::string_view();
}

// A card's lines with what is to become of each: replaced (or removed, when empty), and
// lines to add after it.
class CardLines {
public:
    explicit CardLines(std::string_view text) : lines_(vcardRawLines(text)) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            kinds_.push_back(kindOf(lines_[i].logical));
            written_.push_back(lines_[i].raw);
            if (kinds_.back() == Kind::Version && version_.empty())
                version_ = valueOf(lines_[i].logical);
            if (kinds_.back() == Kind::End && end_ == NoEnd)
                end_ = i;
        }
        after_.resize(lines_.size());
    }

    bool isCard() const { return end_ != NoEnd; }
    std::size_t size() const { return lines_.size(); }
    Kind kind(std::size_t i) const { return kinds_[i]; }
    const VCardRawLine& line(std::size_t i) const { return lines_[i]; }
    std::vector<std::size_t> linesOf(Kind kind) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < end_; ++i) {
            if (kinds_[i] == kind)
                found.push_back(i);
        }
        return found;
    }

    void replace(std::size_t i, std::string raw) { written_[i] = std::move(raw); }
    void remove(std::size_t i) { written_[i].clear(); }
    // After the last line of the kind, or before the card's end when it has none.
    void add(Kind kind, std::string raw) {
        const std::vector<std::size_t> found = linesOf(kind);
        if (found.empty())
            beforeEnd_.push_back(std::move(raw));
        else
            after_[found.back()].push_back(std::move(raw));
    }

    // The card read from one of its lines alone, in the card file's code page.
    ServerCard readAlone(std::size_t i, const TextEncoding& encoding) const {
        std::string card =
            "BEGIN:VCARD\r\nVERSION:" + std::string(version_.empty() ? "3.0" : version_) + "\r\n" +
            lines_[i].raw;
        if (!card.ends_with('\n'))
            card += "\r\n";
        card += "END:VCARD\r\n";
        return SyncMerge::readCard(card, encoding);
    }

    std::string text() const {
        std::string text;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i == end_) {
                for (const std::string& raw : beforeEnd_)
                    text.append(raw);
            }
            text.append(written_[i]);
            if (!written_[i].empty() && !written_[i].ends_with('\n'))
                text.append("\r\n");
            for (const std::string& raw : after_[i])
                text.append(raw);
        }
        return text;
    }

private:
    std::vector<VCardRawLine> lines_;
    std::vector<Kind> kinds_;
    std::vector<std::string> written_;
    std::vector<std::vector<std::string>> after_;
    std::vector<std::string> beforeEnd_;
    std::string_view version_;
    static constexpr std::size_t NoEnd = static_cast<std::size_t>(-1);
    std::size_t end_ = NoEnd;
};

// The lines the program writes for the person, by kind, in the order it writes them.
std::map<Kind, std::vector<VCardRawLine>> linesByKind(std::string_view text) {
    std::map<Kind, std::vector<VCardRawLine>> lines;
    for (VCardRawLine& line : vcardRawLines(text))
        lines[kindOf(line.logical)].push_back(std::move(line));
    return lines;
}

// The new value in the old line's place, keeping its group and parameters (TYPE=CELL)
// unless they describe the old value's encoding.
std::string withOldParameters(const VCardRawLine& old, const VCardRawLine& mine) {
    VCardProperty property;
    if (!property.parse(old.logical) || property.isEncoded("QUOTED-PRINTABLE") ||
        property.isEncoded("BASE64") || property.parameter("CHARSET") ||
        property.parameter("VALUE"))
        return mine.raw;
    const std::string_view logical = old.logical;
    const std::size_t colon = static_cast<std::size_t>(property.value.data() - logical.data()) - 1;
    std::string raw;
    VCardWriter::appendLine(raw, logical.substr(0, colon), valueOf(mine.logical));
    return raw;
}

// The one value of a list the line alone gives, or nothing.
const std::string* firstValue(const std::vector<std::string>& values) {
    return values.empty() ? nullptr : &values.front();
}

using ListField = std::vector<std::string> TMovrik::*;

// Phones, e-mail and web addresses: a line whose value the person still has stays as it
// is; a line whose value the person no longer has takes a new value of the person, in
// order, keeping its parameters, or goes; the person's other new values are added after the
// kind's last line. A line whose value the card file cannot hold at all stays.
void mergeList(CardLines& card, Kind kind, ListField field, const TMovrik& person,
               const std::vector<VCardRawLine>& mine, const TextEncoding& encoding) {
    std::vector<std::string> values;
    for (const std::string& value : person.*field) {
        if (!value.empty())
            values.push_back(value);
    }
    if (values.size() != mine.size())
        return; // not the lines written for these values: nothing is changed
    std::vector<bool> taken(values.size(), false);
    std::vector<std::size_t> changed;
    for (const std::size_t i : card.linesOf(kind)) {
        const ServerCard alone = card.readAlone(i, encoding);
        const std::string* value = firstValue(alone.person.*field);
        if (value == nullptr)
            continue;
        std::size_t j = 0;
        while (j < values.size() && (taken[j] || values[j] != *value))
            ++j;
        if (j < values.size())
            taken[j] = true;
        else
            changed.push_back(i);
    }
    std::size_t next = 0;
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (taken[j])
            continue;
        if (next < changed.size()) {
            const std::size_t line = changed[next++];
            card.replace(line, withOldParameters(card.line(line), mine[j]));
        } else {
            card.add(kind, mine[j].raw);
        }
    }
    for (; next < changed.size(); ++next)
        card.remove(changed[next]);
}

// A property of one value (BDAY, UID): replaced by the person's, or removed when the person
// has none, or added.
void replaceSingle(CardLines& card, Kind kind, const std::vector<VCardRawLine>& mine,
                   bool keepParameters = false) {
    const std::vector<std::size_t> lines = card.linesOf(kind);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == 0 && !mine.empty())
            card.replace(lines[n], keepParameters ? withOldParameters(card.line(lines[n]), mine[0])
                                                  : mine[0].raw);
        else
            card.remove(lines[n]);
    }
    if (lines.empty()) {
        for (const VCardRawLine& line : mine)
            card.add(kind, line.raw);
    }
}

bool hasNote(const VCardContact& contact, VCardProblem problem) {
    return std::any_of(contact.notes.begin(), contact.notes.end(),
                       [&](const VCardNote& note) { return note.problem == problem; });
}

// Photos: a photo the person has stays; one the person cannot carry (a link, too large, or
// while one of its pictures cannot be read) stays too; any other goes. The person's new
// photos are added.
void mergePhotos(CardLines& card, const VCardContact& mine,
                 const std::vector<VCardRawLine>& mineLines, const TextEncoding& encoding) {
    if (mine.photos.size() != mineLines.size())
        return;
    const bool pictureMissing =
        hasNote(mine, VCardProblem::PictureNotRead) || hasNote(mine, VCardProblem::PictureTooLarge);
    std::vector<bool> taken(mine.photos.size(), false);
    for (const std::size_t i : card.linesOf(Kind::Photo)) {
        const ServerCard alone = card.readAlone(i, encoding);
        if (alone.photos.empty())
            continue;
        const std::string& bytes = alone.photos.front().bytes;
        std::size_t j = 0;
        while (j < mine.photos.size() && (taken[j] || mine.photos[j].bytes != bytes))
            ++j;
        if (j < mine.photos.size())
            taken[j] = true;
        else if (!pictureMissing && bytes.size() <= MaxExportedPhotoBytes)
            card.remove(i);
    }
    for (std::size_t j = 0; j < mine.photos.size(); ++j) {
        if (!taken[j])
            card.add(Kind::Photo, mineLines[j].raw);
    }
}

} // namespace

bool ServerCard::lettersLost() const {
    return std::any_of(notes.begin(), notes.end(), [](const VCardNote& note) {
        return note.problem == VCardProblem::CharactersDropped;
    });
}

namespace SyncMerge {

ServerCard readCard(std::string_view vcard, const TextEncoding& encoding) {
    VCardFile file = VCardReader(encoding).read(vcard);
    ServerCard card;
    if (file.contacts.empty())
        return card;
    VCardContact& contact = file.contacts.front();
    card.photos = std::move(contact.photos);
    card.notes = std::move(contact.notes);
    card.person = personFromContact(std::move(contact), encoding, card.notes);
    return card;
}

std::string cardHash(const ServerCard& card) {
    TMovrik values = card.person;
    for (const VCardPhoto& photo : card.photos)
        values.Pictures.push_back(photo.bytes);
    return personHash(values);
}

std::string cardForServer(const TMovrik& person, const VCardContact& mine,
                          std::string_view lastServerText, const TextEncoding& encoding) {
    VCardWriter writer;
    writer.add(mine);
    if (lastServerText.empty())
        return writer.text();
    CardLines card(lastServerText);
    if (!card.isCard())
        return writer.text();
    const ServerCard last = readCard(lastServerText, encoding);
    std::map<Kind, std::vector<VCardRawLine>> own = linesByKind(writer.text());

    if (last.person.Name != person.Name && !person.Name.empty()) {
        replaceSingle(card, Kind::Fn, own[Kind::Fn]);
        replaceSingle(card, Kind::N, own[Kind::N]);
    }
    if (last.person.AddressLines != person.AddressLines)
        replaceSingle(card, Kind::Adr, own[Kind::Adr], true);
    // A birthday that is no date is not written, and takes no date off the server.
    if (last.person.Birthday != person.Birthday &&
        (person.Birthday.empty() || !own[Kind::Bday].empty()))
        replaceSingle(card, Kind::Bday, own[Kind::Bday]);
    if (last.person.Uid != person.Uid && !person.Uid.empty())
        replaceSingle(card, Kind::Uid, own[Kind::Uid]);
    mergeList(card, Kind::Tel, &TMovrik::Phones, person, own[Kind::Tel], encoding);
    mergeList(card, Kind::Email, &TMovrik::EMails, person, own[Kind::Email], encoding);
    mergeList(card, Kind::Url, &TMovrik::WebAddresses, person, own[Kind::Url], encoding);
    mergePhotos(card, mine, own[Kind::Photo], encoding);
    return card.text();
}

void takeServerValues(TMovrik& person, const TMovrik& fromServer) {
    if (!fromServer.Name.empty())
        person.Name = fromServer.Name;
    person.Birthday = fromServer.Birthday;
    person.AddressLines = fromServer.AddressLines;
    person.Phones = fromServer.Phones;
    person.EMails = fromServer.EMails;
    person.WebAddresses = fromServer.WebAddresses;
    if (!fromServer.Uid.empty())
        person.Uid = fromServer.Uid;
}

PhotoMatch matchPhotos(const std::vector<std::string>& pictures,
                       const std::vector<std::optional<std::string>>& pictureBytes,
                       const std::vector<VCardPhoto>& photos) {
    PhotoMatch match;
    std::vector<bool> taken(photos.size(), false);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::optional<std::string>& bytes =
            i < pictureBytes.size() ? pictureBytes[i] : std::nullopt;
        if (!bytes || bytes->size() > MaxExportedPhotoBytes) {
            // Unreadable, or never sent: nothing says the server dropped it.
            match.keptPictures.push_back(pictures[i]);
            continue;
        }
        std::size_t j = 0;
        while (j < photos.size() && (taken[j] || photos[j].bytes != *bytes))
            ++j;
        if (j < photos.size()) {
            taken[j] = true;
            match.keptPictures.push_back(pictures[i]);
        }
    }
    for (std::size_t j = 0; j < photos.size(); ++j) {
        if (!taken[j])
            match.newPhotos.push_back(j);
    }
    return match;
}

} // namespace SyncMerge

} // namespace movrik
