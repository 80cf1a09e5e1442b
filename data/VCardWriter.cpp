#include "VCardWriter.h"

#include "Base64.h"

#include <algorithm>
#include <vector>

namespace movrik {

namespace {

constexpr std::size_t FoldAt = 75;
constexpr std::string_view LineEnd = "\r\n";

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
        case ',':
        case ';':
            out += '\\';
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The octets of the UTF-8 character that starts with this byte.
std::size_t characterLength(unsigned char first) {
    if (first >= 0xF0)
        return 4;
    if (first >= 0xE0)
        return 3;
    if (first >= 0xC0)
        return 2;
    return 1;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

} // namespace

void VCardWriter::line(std::string_view name, std::string_view value) {
    text_.append(name);
    text_ += ':';
    std::size_t octets = name.size() + 1;
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(value[i])), value.size() - i);
        if (octets + length > FoldAt) {
            text_.append(LineEnd);
            text_ += ' ';
            octets = 1;
        }
        text_.append(value.substr(i, length));
        octets += length;
        i += length;
    }
    text_.append(LineEnd);
}

void VCardWriter::add(const VCardContact& contact) {
    line("BEGIN", "VCARD");
    line("VERSION", "3.0");
    line("FN", escaped(contact.name));
    const std::size_t lastSpace = contact.name.rfind(' ');
    const std::string_view name = contact.name;
    const std::string_view given =
        lastSpace == std::string::npos ? name : name.substr(0, lastSpace);
    const std::string_view family =
        lastSpace == std::string::npos ? std::string_view() : name.substr(lastSpace + 1);
    line("N", escaped(family) + ";" + escaped(given) + ";;;");
    if (!contact.addressLines.empty())
        line("ADR", ";;" + escaped(joinedLines(contact.addressLines)) + ";;;;");
    const std::pair<std::string_view, const std::vector<std::string>*> lists[] = {
        {"TEL", &contact.phones}, {"EMAIL", &contact.emails}, {"URL", &contact.webAddresses}};
    for (const auto& [property, values] : lists) {
        for (const std::string& value : *values) {
            if (!value.empty())
                line(property, escaped(value));
        }
    }
    if (contact.birthday.size() == 8) {
        const std::string_view date = contact.birthday;
        line("BDAY", std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
                         std::string(date.substr(6, 2)));
    }
    if (contact.photo)
        line("PHOTO;ENCODING=b;TYPE=" + contact.photo->type, encodeBase64(contact.photo->bytes));
    line("END", "VCARD");
}

} // namespace movrik
