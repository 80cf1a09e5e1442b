#pragma once

#include "PrintableAscii.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// Letter case does not count in vCard names, parameters and most keywords. Inline: every
// line of a vCard is held against several names.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes that differ only in the bit of letter case are the same letter when either
        // one is a letter.
        if (const char differs = static_cast<char>(a[i] ^ b[i]); differs != 0) {
            const char lower = static_cast<char>(a[i] | 0x20);
            if (differs != 0x20 || lower < 'a' || lower > 'z')
                return false;
        }
    }
    return true;
}

// One logical line of a vCard: [group "."] name *(";" parameter) ":" value. The views
// point into the line.
struct VCardProperty {
    struct Parameter {
        std::string_view name;  // empty for a bare value ("TEL;HOME;VOICE:" of vCard 2.1)
        std::string_view value; // without surrounding double quotes
    };

    std::string_view name; // without its group
    std::vector<Parameter> parameters;
    std::string_view value;

    // Splits a line; false when it has no ":" outside quotes and so is no property. Inline:
    // it runs for every line of a vCard.
    inline bool parse(std::string_view line);

    bool isNamed(std::string_view wanted) const { return equalsIgnoringCase(name, wanted); }
    // The value of the first parameter of this name (any letter case).
    std::optional<std::string_view> parameter(std::string_view wanted) const;
    // Whether the value is given in this encoding: ENCODING=..., or the bare value of
    // vCard 2.1. "BASE64" also matches the "b" of vCard 3.0.
    bool isEncoded(std::string_view encoding) const;

private:
    // Reads the parameters from the ";" at i on; returns the place of the ":" after them,
    // or the line's end when there is none.
    std::size_t parseParameters(std::string_view line, std::size_t i);
};

inline bool VCardProperty::parse(std::string_view line) {
    parameters.clear();
    // The name ends at the first ";" or ":"; a group before it ends at its last ".".
    std::size_t i = 0;
    std::size_t nameStart = 0;
    // Most names and the byte after them fit in the first eight bytes: the first of these
    // bytes is found in them at once.
    if (line.size() >= sizeof(std::uint64_t)) {
        using namespace printable_ascii;
        const std::uint64_t word = wordAt(line, 0);
        const std::uint64_t ends = anyEqual(word, ';') | anyEqual(word, ':') | anyEqual(word, '.');
        i = ends != 0 ? firstMarkedByte(ends) : sizeof word;
    }
    for (; i < line.size() && line[i] != ';' && line[i] != ':'; ++i) {
        if (line[i] == '.')
            nameStart = i + 1;
    }
    if (i == line.size())
        return false;
    name = std::string_view(line.data() + nameStart, i - nameStart);
    // Most lines have no parameters.
    if (line[i] == ';' && (i = parseParameters(line, i)) == line.size())
        return false;
    value = std::string_view(line.data() + i + 1, line.size() - i - 1);
    return true;
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Whether the line's value is quoted-printable or base64, judged from its parameters only
// (its value may still be incomplete).
bool lineIsQuotedPrintable(std::string_view line);
bool lineIsBase64(std::string_view line);

// The bytes of a quoted-printable value: "=XX" is the byte XX, a soft line break "="
// + line end is nothing, and a "=" that starts nothing valid is dropped.
std::string decodeQuotedPrintable(std::string_view value);

// The parts of a structured value (N, ADR) between the ";" that no backslash escapes, put
// into parts; returns parts.
std::vector<std::string_view>& splitComponents(std::string_view value,
                                               std::vector<std::string_view>& parts);

// A text value with its escapes undone, put into text (whose room serves again): "\n" or
// "\N" is a line break, and so is "\r" (or "\r\n" together); "\," "\;" "\:" and "\\" are
// the character itself. Returns text.
std::string& unescapeText(std::string_view value, std::string& text);

} // namespace movrik
