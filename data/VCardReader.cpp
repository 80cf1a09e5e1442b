#include "VCardReader.h"

#include "Base64.h"
#include "Birthday.h"
#include "PictureType.h"
#include "PrintableAscii.h"
#include "Utf8.h"
#include "VCardLines.h"
#include "VCardProperty.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace movrik {

namespace {

// The parts of an ADR value, in the order the vCard gives them.
enum AddressPart { PostOfficeBox, ExtendedAddress, Street, Locality, Region, PostalCode, Country };
// The parts of an N value.
enum NamePart { FamilyName, GivenName };

constexpr std::size_t ShownDetailBytes = 100;

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool isBlankOrLineBreak(char c) {
    return isSpaceOrTab(c) || c == '\r' || c == '\n';
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// The text without the characters at either end for which Blank holds. Inline: most
// values are trimmed, and most have nothing to trim.
template <bool (*Blank)(char) = isSpaceOrTab>
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool hasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// Calls take with each line of a text broken by CR LF, LF or CR.
template <typename Take> void forEachLine(std::string_view text, Take take) {
    // The next CR and LF, each searched for once.
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    for (std::size_t start = 0;;) {
        if (cr < start)
            cr = text.find('\r', start);
        if (lf < start)
            lf = text.find('\n', start);
        const std::size_t end = std::min({cr, lf, text.size()});
        take(text.substr(start, end - start));
        if (end == text.size())
            return;
        start = end + (text[end] == '\r' && end + 1 == lf ? 2 : 1);
    }
}

// What a value's bytes hold that needs work, found in one pass over them.
struct ValueLook {
    bool utf8 = true;
    bool tab = false;
    bool backslash = false;
    bool lineBreak = false;

    // Of plain ASCII only the control characters and the backslash need a second look.
    void see(char c) {
        tab = tab || c == '\t';
        backslash = backslash || c == '\\';
        lineBreak = lineBreak || c == '\r' || c == '\n';
    }
};

// The look at a value whose bytes are known to be UTF-8: only control characters and
// backslashes are looked for, eight bytes at a time.
ValueLook lookAtUtf8(std::string_view bytes) {
    using namespace printable_ascii;
    ValueLook look;
    constexpr std::size_t Word = sizeof(std::uint64_t);
    if (bytes.size() < Word) {
        for (const char c : bytes)
            look.see(c);
        return look;
    }
    std::uint64_t backslashes = 0;
    const auto lookAtWord = [&](std::size_t at) {
        const std::uint64_t word = wordAt(bytes, at);
        backslashes |= anyEqual(word, '\\');
        if (anyControl(word)) {
            for (std::size_t k = 0; k < Word; ++k)
                look.see(bytes[at + k]);
        }
    };
    for (std::size_t at = 0; at + Word <= bytes.size(); at += Word)
        lookAtWord(at);
    // The last bytes, in a word that ends with the value: a byte looked at twice tells the same.
    if (bytes.size() % Word != 0)
        lookAtWord(bytes.size() - Word);
    look.backslash = look.backslash || backslashes != 0;
    return look;
}

ValueLook lookAt(std::string_view bytes) {
    ValueLook look;
    for (std::size_t i = 0; (i = printableAsciiEnd(bytes, i, '\\')) < bytes.size();) {
        // A word of characters beyond ASCII, as a whole.
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80) {
            // A byte that starts no character is passed over alone.
            const std::size_t length = utf8CharacterLength(bytes, i);
            look.utf8 = look.utf8 && length != 0;
            i += std::max<std::size_t>(length, 1);
        }
        if (i == bytes.size())
            break;
        look.see(bytes[i]);
        ++i;
    }
    return look;
}

// A text value (or a part of one), its escapes still in place, with what the look at the
// whole value found: a part holds no more than the whole.
struct EscapedText {
    std::string_view bytes;
    bool backslash = false;
    bool lineBreak = false;

    EscapedText part(std::string_view of) const { return {of, backslash, lineBreak}; }
    // An escape may stand for a line break.
    bool mayBreakLines() const { return lineBreak || backslash; }
};

// The text with its escapes undone: in storage (whose room serves again) when it has any.
std::string_view unescaped(const EscapedText& text, std::string& storage) {
    return text.backslash ? std::string_view(unescapeText(text.bytes, storage)) : text.bytes;
}

enum class KeepBlanks { No, Yes };

// The lines of a text as one, each line break a space.
std::string joinedLines(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    forEachLine(text, [&line, first = true](std::string_view piece) mutable {
        if (!first)
            line += ' ';
        line.append(piece);
        first = false;
    });
    return line;
}

// An escaped text value that must stay on one line: its escapes undone (in unescapeRoom,
// whose room serves again), its line breaks spaces, and no line break (nor, unless kept, a
// space or tab) at either end. Inline: most values are short and on one line already.
inline std::string oneLineText(const EscapedText& value, std::string& unescapeRoom,
                               KeepBlanks blanks = KeepBlanks::No) {
    // A line break at either end would become a space there: it goes with them.
    const std::string_view whole = unescaped(value, unescapeRoom);
    const std::string_view text = blanks == KeepBlanks::Yes ? trimmed<isLineBreak>(whole)
                                                            : trimmed<isBlankOrLineBreak>(whole);
    if (!value.mayBreakLines() || !hasLineBreak(text))
        return std::string(text);
    return joinedLines(text);
}

// A UTF-8 text shortened for a message, never inside a character.
std::string shortened(std::string_view text) {
    if (text.size() <= ShownDetailBytes)
        return std::string(text);
    return std::string(utf8Prefix(text, ShownDetailBytes)) + "...";
}

bool isUtf8Charset(std::string_view charset) {
    return equalsIgnoringCase(charset, "UTF-8") || equalsIgnoringCase(charset, "UTF8") ||
           equalsIgnoringCase(charset, "US-ASCII") || equalsIgnoringCase(charset, "ASCII");
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The properties a card is read from, and those that begin and end cards.
enum class Named { Begin, End, Agent, N, FN, Tel, Adr, Url, Uid, Org, Bday, Email, Photo, Other };

// Which of them a property name is (any letter case). A name is held against those of its
// length and first letter only.
Named named(std::string_view name) {
    const auto is = [name](std::string_view wanted, Named kind) {
        return equalsIgnoringCase(name, wanted) ? kind : Named::Other;
    };
    // The first letter in lower case (other bytes are told apart by the whole name).
    const auto first = [name] { return static_cast<char>(name.front() | 0x20); };
    switch (name.size()) {
    case 1:
        return is("N", Named::N);
    case 2:
        return is("FN", Named::FN);
    case 3:
        switch (first()) {
        case 'e':
            return is("END", Named::End);
        case 't':
            return is("TEL", Named::Tel);
        case 'a':
            return is("ADR", Named::Adr);
        case 'u':
            return (name[1] | 0x20) == 'r' ? is("URL", Named::Url) : is("UID", Named::Uid);
        case 'o':
            return is("ORG", Named::Org);
        default:
            return Named::Other;
        }
    case 4:
        return is("BDAY", Named::Bday);
    case 5:
        switch (first()) {
        case 'b':
            return is("BEGIN", Named::Begin);
        case 'a':
            return is("AGENT", Named::Agent);
        case 'e':
            return is("EMAIL", Named::Email);
        case 'p':
            return is("PHOTO", Named::Photo);
        default:
            return Named::Other;
        }
    default:
        return Named::Other;
    }
}

// Properties that tell about the card itself or repeat what other properties give: no
// value of the person is lost without them.
bool carriesNothing(const VCardProperty& property) {
    for (const std::string_view name : {"VERSION", "PRODID", "REV", "KIND", "SORT-STRING", "LABEL",
                                        "CLASS", "X-ABLABEL", "X-ABSHOWAS", "X-ABUID"}) {
        if (property.isNamed(name))
            return true;
    }
    return false;
}

// Most cards give a few phones, addresses' lines and the like: room for them at once.
// Inline: most calls find the room made.
inline void makeRoomForFew(std::vector<std::string>& list) {
    if (list.empty())
        list.reserve(4);
}

// Buffers that serve one card after another, to spare allocations for each value.
struct Scratch {
    std::vector<std::string_view> parts; // of the structured value at hand
    std::string unescaped;
};

// Collects one card's properties into a contact.
class CardBuilder {
public:
    CardBuilder(const TextEncoding& encoding, Scratch& scratch)
        : encoding_(encoding), scratch_(scratch) {}

    // The property, named as which; and what is known of the line it stands in:
    // lineHoldsControl false when it holds no control character, lineBeyondAscii false when
    // it holds no byte beyond ASCII. Inline: it runs for every line of a card.
    void add(const VCardProperty& property, Named which, bool lineHoldsControl,
             bool lineBeyondAscii);

    // Moves the contact to the end of contacts; its name is empty when the card gives none.
    void finishInto(std::vector<VCardContact>& contacts);
    // Whether a BEGIN:VCARD now starts a nested card: vCard 2.1 gives an AGENT's card in
    // place, after an AGENT property without a value.
    bool nestedCardFollows() const { return agentPending_; }
    void setAgentPending(bool pending) { agentPending_ = pending; }

private:
    // The value as UTF-8 text, its transfer encoding and character set undone but its
    // escapes still in place (in storage when it had to change); nothing when it is too long
    // to keep.
    std::optional<EscapedText> text(const VCardProperty& property, std::string& storage);
    std::optional<EscapedText> decodedText(const VCardProperty& property, std::string& storage);
    std::string oneLine(const EscapedText& value) { return oneLineText(value, scratch_.unescaped); }
    void note(VCardProblem problem, std::string_view detail = {}) {
        contact_.notes.push_back({problem, std::string(detail)});
    }
    void addToList(std::vector<std::string>& list, const VCardProperty& property,
                   std::string_view uriScheme);
    void addName(const VCardProperty& property);
    void addWebAddress(const VCardProperty& property);
    void addStructuredName(const VCardProperty& property);
    void addOrganisation(const VCardProperty& property);
    void addAddress(const VCardProperty& property);
    void addBirthday(const VCardProperty& property);
    void addPhoto(const VCardProperty& property);
    void addUid(const VCardProperty& property);
    void noteNotKept(std::string_view propertyName);

    const TextEncoding& encoding_;
    Scratch& scratch_;
    // Its name is FN's while the card is read.
    VCardContact contact_;
    std::string structuredName_;
    std::string organisation_;
    bool notUtf8Noted_ = false;
    bool lineHoldsControl_ = true;
    bool lineBeyondAscii_ = true;
    bool agentPending_ = false;
};

inline void CardBuilder::add(const VCardProperty& property, Named which, bool lineHoldsControl,
                             bool lineBeyondAscii) {
    lineHoldsControl_ = lineHoldsControl;
    lineBeyondAscii_ = lineBeyondAscii;
    switch (which) {
    case Named::N:
        return addStructuredName(property);
    case Named::FN:
        return addName(property);
    case Named::Tel:
        return addToList(contact_.phones, property, "tel:");
    case Named::Adr:
        return addAddress(property);
    case Named::Url:
        return addWebAddress(property);
    case Named::Uid:
        return addUid(property);
    case Named::Org:
        return addOrganisation(property);
    case Named::Bday:
        return addBirthday(property);
    case Named::Email:
        return addToList(contact_.emails, property, "mailto:");
    case Named::Photo:
        return addPhoto(property);
    default:
        break;
    }
    if (!carriesNothing(property))
        noteNotKept(property.name);
}

// Notes each property not kept once per card, by its name in upper case.
void CardBuilder::noteNotKept(std::string_view propertyName) {
    std::string name = upperCase(propertyName);
    const bool noted =
        std::any_of(contact_.notes.begin(), contact_.notes.end(), [&](const VCardNote& each) {
            return each.problem == VCardProblem::PropertyNotKept && each.detail == name;
        });
    if (!noted)
        note(VCardProblem::PropertyNotKept, name);
}

void CardBuilder::finishInto(std::vector<VCardContact>& contacts) {
    // N names a card without FN. The organisation names a card only when nothing else
    // does; otherwise it is a value the card file has no place for.
    if (contact_.name.empty())
        contact_.name = std::move(structuredName_);
    if (contact_.name.empty())
        contact_.name = std::move(organisation_);
    else if (!organisation_.empty())
        noteNotKept("ORG");
    contacts.push_back(std::move(contact_));
}

// Inline: most values are plain ASCII, without parameters and without control characters,
// and are taken as they stand.
inline std::optional<EscapedText> CardBuilder::text(const VCardProperty& property,
                                                    std::string& storage) {
    const std::string_view value = property.value;
    if (property.parameters.empty() && !lineBeyondAscii_ && !lineHoldsControl_ &&
        value.size() <= MaxTextValueBytes)
        return EscapedText{value, value.find('\\') != std::string_view::npos, false};
    return decodedText(property, storage);
}

std::optional<EscapedText> CardBuilder::decodedText(const VCardProperty& property,
                                                    std::string& storage) {
    // Quoted-printable takes at most three characters per byte.
    if (property.value.size() > 3 * MaxTextValueBytes) {
        note(VCardProblem::ValueTooLong, property.name);
        return std::nullopt;
    }
    std::string_view bytes = property.value;
    // Most values have no parameters that could change them.
    bool asGiven = true;
    if (!property.parameters.empty()) {
        if (property.isEncoded("QUOTED-PRINTABLE")) {
            bytes = storage = decodeQuotedPrintable(bytes);
            asGiven = false;
        }
        if (const auto charset = property.parameter("CHARSET");
            charset && !isUtf8Charset(*charset)) {
            if (auto converted = encoding_.charsetToUtf8(*charset, bytes)) {
                bytes = storage = std::move(*converted);
                asGiven = false;
            }
        }
    }
    // A value as it was given, cut from a line of ASCII only, is ASCII too; one from a line
    // with bytes beyond ASCII is checked on its own.
    const bool utf8 = asGiven && (!lineBeyondAscii_ || isUtf8(bytes));
    ValueLook look;
    if (utf8 && !lineHoldsControl_)
        // No tab and no line break: only a backslash is left to look for.
        look.backslash = bytes.find('\\') != std::string_view::npos;
    else
        look = utf8 ? lookAtUtf8(bytes) : lookAt(bytes);
    if (!look.utf8) {
        // Old programs wrote their own code page without saying so.
        bytes = storage = encoding_.toUtf8(bytes);
        look = lookAt(bytes);
        if (!notUtf8Noted_)
            note(VCardProblem::NotUtf8);
        notUtf8Noted_ = true;
    }
    if (bytes.size() > MaxTextValueBytes) {
        note(VCardProblem::ValueTooLong, property.name);
        return std::nullopt;
    }
    // The card file keeps no control character; a tab stands between words as a space does.
    if (look.tab) {
        std::string spaced(bytes);
        std::replace(spaced.begin(), spaced.end(), '\t', ' ');
        bytes = storage = std::move(spaced);
    }
    return EscapedText{bytes, look.backslash, look.lineBreak};
}

void CardBuilder::addToList(std::vector<std::string>& list, const VCardProperty& property,
                            std::string_view uriScheme) {
    std::string storage;
    const auto value = text(property, storage);
    if (!value)
        return;
    std::string entry = oneLine(*value);
    if (!uriScheme.empty() && startsWithIgnoringCase(entry, uriScheme))
        entry = std::string(trimmed(std::string_view(entry).substr(uriScheme.size())));
    if (entry.empty())
        return;
    makeRoomForFew(list);
    list.push_back(std::move(entry));
}

void CardBuilder::addName(const VCardProperty& property) {
    std::string storage;
    // The name exactly, blanks at its ends too: the same card read again names the same
    // person.
    if (const auto value = text(property, storage); value && contact_.name.empty())
        contact_.name = oneLineText(*value, scratch_.unescaped, KeepBlanks::Yes);
}

void CardBuilder::addWebAddress(const VCardProperty& property) {
    std::string storage;
    auto value = text(property, storage);
    if (!value)
        return;
    // A URL is no text: a backslash is its own, but for the escapes that programs writing
    // it as text add ("\,", "\;", "\:", "\\", "\n").
    std::string_view address = value->bytes;
    bool lineBreak = value->lineBreak;
    std::string undone;
    if (value->backslash) {
        undone.reserve(address.size());
        for (std::size_t i = 0; i < address.size(); ++i) {
            const char c = address[i];
            const char next = i + 1 < address.size() ? address[i + 1] : '\0';
            if (c != '\\' || std::string_view(",;:\\nN").find(next) == std::string_view::npos) {
                undone += c;
                continue;
            }
            ++i;
            const bool breaks = next == 'n' || next == 'N';
            undone += breaks ? '\n' : next;
            lineBreak = lineBreak || breaks;
        }
        address = undone;
    }
    std::string entry = oneLineText({address, false, lineBreak}, scratch_.unescaped);
    if (entry.empty())
        return;
    makeRoomForFew(contact_.webAddresses);
    contact_.webAddresses.push_back(std::move(entry));
}

void CardBuilder::addUid(const VCardProperty& property) {
    std::string storage;
    if (const auto value = text(property, storage); value && contact_.uid.empty())
        contact_.uid = oneLine(*value);
}

void CardBuilder::addStructuredName(const VCardProperty& property) {
    // The name from N counts only for a card without FN.
    if (!contact_.name.empty() || !structuredName_.empty())
        return;
    std::string storage;
    const auto value = text(property, storage);
    if (!value)
        return;
    const std::vector<std::string_view>& parts = splitComponents(value->bytes, scratch_.parts);
    std::string name;
    for (const NamePart part : {GivenName, FamilyName}) {
        if (part >= static_cast<int>(parts.size()))
            continue;
        const std::string piece = oneLine(value->part(parts[part]));
        if (piece.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name += piece;
    }
    structuredName_ = std::move(name);
}

void CardBuilder::addOrganisation(const VCardProperty& property) {
    std::string storage;
    if (const auto value = text(property, storage); value && organisation_.empty())
        organisation_ = oneLine(value->part(splitComponents(value->bytes, scratch_.parts).front()));
}

void CardBuilder::addAddress(const VCardProperty& property) {
    std::string storage;
    const auto value = text(property, storage);
    if (!value)
        return;
    const std::vector<std::string_view>& given = splitComponents(value->bytes, scratch_.parts);
    const auto part = [&](AddressPart which) {
        return value->part(static_cast<std::size_t>(which) < given.size() ? given[which]
                                                                          : std::string_view());
    };
    std::vector<std::string>& lines = contact_.addressLines;
    const auto thisAddress = static_cast<std::ptrdiff_t>(lines.size());
    makeRoomForFew(lines);

    // The street part line for line, as it stands: this program writes every address line
    // into it, empty ones too.
    if (const EscapedText street = part(Street); !street.bytes.empty()) {
        if (const std::string_view text = unescaped(street, scratch_.unescaped); !text.empty())
            forEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    }
    // Each other part once: programs that repeat the whole address in several parts lose
    // nothing. Most parts are empty and add nothing.
    auto addPart = [&lines, thisAddress](std::string_view part) {
        forEachLine(part, [&](std::string_view line) {
            const std::string_view text = trimmed(line);
            if (!text.empty() &&
                std::find(lines.begin() + thisAddress, lines.end(), text) == lines.end())
                lines.emplace_back(text);
        });
    };
    for (const AddressPart each : {ExtendedAddress, PostOfficeBox}) {
        if (const EscapedText text = part(each); !text.bytes.empty())
            addPart(unescaped(text, scratch_.unescaped));
    }
    if (!part(PostalCode).bytes.empty() || !part(Locality).bytes.empty()) {
        std::string postalLocality = oneLine(part(PostalCode));
        const std::string locality = oneLine(part(Locality));
        if (!postalLocality.empty() && !locality.empty())
            postalLocality += ' ';
        postalLocality += locality;
        addPart(postalLocality);
    }
    for (const AddressPart each : {Region, Country}) {
        if (const EscapedText text = part(each); !text.bytes.empty())
            addPart(oneLine(text));
    }
    // An address without any text is one empty line, as this program writes it.
    if (static_cast<std::ptrdiff_t>(lines.size()) == thisAddress)
        lines.emplace_back();
}

void CardBuilder::addBirthday(const VCardProperty& property) {
    std::string storage;
    const auto value = text(property, storage);
    if (!value)
        return;
    // Most dates have nothing to undo: they are looked at where they stand.
    std::string lineRoom;
    const std::string_view given = value->mayBreakLines()
                                       ? std::string_view(lineRoom = oneLine(*value))
                                       : trimmed<isBlankOrLineBreak>(value->bytes);
    if (given.starts_with("--")) {
        note(VCardProblem::BirthdayWithoutYear, shortened(given));
        return;
    }
    // The date, without a time of day and without "-" between its parts; one character more
    // than a date holds is enough to tell that it is none.
    std::array<char, 9> digits{};
    std::size_t count = 0;
    for (const char c : given.substr(0, given.find('T'))) {
        if (c == '-')
            continue;
        if (count == digits.size())
            break;
        digits[count++] = c;
    }
    const std::string_view date(digits.data(), count);
    if (!storedBirthdayDate(date)) {
        note(VCardProblem::BirthdayUnreadable, shortened(given));
        return;
    }
    // Apple's programs write a year of their own choosing for a birthday without one.
    if (const auto omitted = property.parameter("X-APPLE-OMIT-YEAR");
        omitted && *omitted == date.substr(0, 4)) {
        note(VCardProblem::BirthdayWithoutYear, shortened(given));
        return;
    }
    contact_.birthday = date;
}

void CardBuilder::addPhoto(const VCardProperty& property) {
    std::string_view value = trimmed(property.value);
    std::string type;
    if (const auto given = property.parameter("TYPE"))
        type = *given;
    // vCard 2.1 names the type bare: "PHOTO;JPEG;ENCODING=BASE64:".
    for (const VCardProperty::Parameter& each : property.parameters) {
        for (const std::string_view known : {"JPEG", "JPG", "PNG", "GIF", "BMP"}) {
            if (each.name.empty() && equalsIgnoringCase(each.value, known))
                type = each.value;
        }
    }

    if (startsWithIgnoringCase(value, "data:")) {
        const std::size_t comma = value.find(',');
        const std::string_view header =
            value.substr(5, comma == std::string_view::npos ? 0 : comma - 5);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        type = header.substr(0, header.find(';'));
    } else {
        const auto kind = property.parameter("VALUE");
        const bool link =
            (kind && (equalsIgnoringCase(*kind, "uri") || equalsIgnoringCase(*kind, "url"))) ||
            value.find("://") != std::string_view::npos || startsWithIgnoringCase(value, "file:") ||
            startsWithIgnoringCase(value, "cid:");
        if (link) {
            note(VCardProblem::PhotoLink, shortened(value));
            return;
        }
    }
    if (decodedBase64Size(value.size()) > MaxImportedPhotoBytes + 3) {
        note(VCardProblem::PhotoTooLarge);
        return;
    }
    std::optional<std::string> bytes = decodeBase64(value);
    if (!bytes || bytes->empty()) {
        note(VCardProblem::PhotoDamaged);
        return;
    }
    if (bytes->size() > MaxImportedPhotoBytes) {
        note(VCardProblem::PhotoTooLarge);
        return;
    }
    std::string_view shown = sniffedPictureType(*bytes);
    if (shown.empty()) {
        std::string_view named = type;
        if (const std::size_t slash = named.find('/'); slash != std::string_view::npos)
            named.remove_prefix(slash + 1);
        shown = named.empty() ? std::string_view("JPEG") : named;
    }
    contact_.photos.push_back(VCardPhoto{std::move(*bytes), upperCase(shown)});
}

// Room for as many contacts as cards of the first one's size fill the text, and some more,
// so that they are not moved while the list grows; the list grows on as usual beyond.
void makeRoomForCards(std::vector<VCardContact>& contacts, std::size_t textBytes,
                      std::size_t firstCardBytes) {
    constexpr std::size_t MostCardsAtOnce = 10000;
    const std::size_t cards = textBytes / std::max<std::size_t>(firstCardBytes, 1);
    contacts.reserve(std::min(cards + cards / 8 + 1, MostCardsAtOnce));
}

} // namespace

bool mayBeReplacedByVCards(std::string_view bytes) {
    if (bytes.empty())
        return true;
    constexpr std::string_view Begin = "BEGIN:VCARD";
    // Enough of a UTF-16 text to hold the mark, some blank lines and the first line.
    const std::optional<std::string> fromUtf16 = utf16ToUtf8(bytes.substr(0, 256));
    std::string_view text = fromUtf16 ? std::string_view(*fromUtf16) : bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    text = text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    return startsWithIgnoringCase(text, Begin);
}

VCardFile VCardReader::read(std::string_view bytes) const {
    // Some mail programs write their vCards in UTF-16, always with a byte-order mark.
    const std::optional<std::string> fromUtf16 = utf16ToUtf8(bytes);
    const std::string_view text = fromUtf16 ? std::string_view(*fromUtf16) : bytes;
    VCardFile file;
    Scratch scratch;
    std::optional<CardBuilder> card;
    // How deep inside nested cards (an AGENT's) the lines at hand are: they are passed over.
    int nested = 0;
    VCardLines lines(text);
    VCardProperty property;
    std::string_view line;
    const auto namesCard = [&property] {
        return equalsIgnoringCase(trimmed(property.value), "VCARD");
    };
    while (lines.next(line)) {
        if (!property.parse(line))
            continue;
        const Named which = named(property.name);
        const bool begins = which == Named::Begin && namesCard();
        const bool ends = which == Named::End && namesCard();
        if (nested > 0) {
            nested += begins ? 1 : ends ? -1 : 0;
            continue;
        }
        if (begins && card && card->nestedCardFollows()) {
            card->setAgentPending(false);
            nested = 1;
            continue;
        }
        if (begins) {
            // A card cut short by the next one is damaged.
            if (card)
                ++file.unreadableCards;
            card.emplace(encoding_, scratch);
            continue;
        }
        if (!card)
            continue;
        if (ends) {
            if (file.contacts.empty())
                makeRoomForCards(file.contacts, text.size(), lines.bytesRead());
            card->finishInto(file.contacts);
            card.reset();
            continue;
        }
        card->setAgentPending(which == Named::Agent && trimmed(property.value).empty());
        card->add(property, which, lines.lineHoldsControl(), lines.lineBeyondAscii());
    }
    if (card)
        ++file.unreadableCards;
    return file;
}

} // namespace movrik
