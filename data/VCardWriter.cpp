#include "VCardWriter.h"

#include "Base64.h"
#include "Utf8.h"

#include <algorithm>
#include <vector>

namespace movrik {

namespace {

constexpr std::size_t FoldAt = 75;
constexpr std::string_view LineEnd = "\r\n";

bool needsEscape(char c) {
    return c == '\\' || c == ',' || c == ';' || c == '\n';
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text[i]))
            continue;
        out.append(text.substr(from, i - from));
        out += '\\';
        out += text[i] == '\n' ? 'n' : text[i];
        from = i + 1;
    }
    out.append(text.substr(from));
    return out;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return joined;
}

// The N value of a name: "Family, Given" is split at its comma; any other name stands
// whole as the given name, as no rule tells where in it a family name begins.
std::string structuredName(std::string_view name) {
    const std::size_t comma = name.find(',');
    if (comma == std::string_view::npos)
        return ";" + escaped(name) + ";;;";
    const auto blankless = [](std::string_view part) {
        const std::size_t first = part.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return std::string_view();
        return part.substr(first, part.find_last_not_of(' ') + 1 - first);
    };
    return escaped(blankless(name.substr(0, comma))) + ";" +
           escaped(blankless(name.substr(comma + 1))) + ";;;";
}

} // namespace

void VCardWriter::appendLine(std::string& out, std::string_view name, std::string_view value) {
    out.append(name);
    out += ':';
    // A name longer than a line (a group and many parameters) is followed by a fold at once.
    std::size_t room = name.size() + 1 < FoldAt ? FoldAt - name.size() - 1 : 0;
    while (value.size() > room) {
        // A fold never falls inside a character.
        const std::string_view piece = utf8Prefix(value, room);
        if (piece.empty() && room == FoldAt - 1)
            break; // no character fits: written unfolded rather than not at all
        out.append(piece);
        out.append(LineEnd);
        out += ' ';
        value.remove_prefix(piece.size());
        room = FoldAt - 1;
    }
    out.append(value);
    out.append(LineEnd);
}

void VCardWriter::add(const VCardContact& contact) {
    line("BEGIN", "VCARD");
    line("VERSION", "3.0");
    line("FN", escaped(contact.name));
    line("N", structuredName(contact.name));
    if (!contact.addressLines.empty())
        line("ADR", ";;" + escaped(joinedLines(contact.addressLines)) + ";;;;");
    const std::pair<std::string_view, const std::vector<std::string>*> texts[] = {
        {"TEL", &contact.phones}, {"EMAIL", &contact.emails}};
    for (const auto& [property, values] : texts) {
        for (const std::string& value : *values) {
            if (!value.empty())
                line(property, escaped(value));
        }
    }
    // A URL is no text: its commas and semicolons are its own.
    for (const std::string& value : contact.webAddresses) {
        if (!value.empty())
            line("URL", value);
    }
    if (contact.birthday.size() == 8) {
        const std::string_view date = contact.birthday;
        line("BDAY", std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
                         std::string(date.substr(6, 2)));
    }
    for (const VCardPhoto& photo : contact.photos)
        line("PHOTO;ENCODING=b;TYPE=" + photo.type, encodeBase64(photo.bytes));
    if (!contact.uid.empty())
        line("UID", escaped(contact.uid));
    line("END", "VCARD");
}

} // namespace movrik
