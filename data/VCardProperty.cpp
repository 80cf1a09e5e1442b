/*
 * Implements the parsing and decoding helpers for one vCard property line. They split the
 * parameters after the name, look up parameters and the value's encoding, decode quoted-printable,
 * split structured values at semicolons no backslash escapes, and undo text escapes. parse, inline
 * in the header, calls parseParameters. lineIsQuotedPrintable and lineIsBase64 parse a whole line
 * and answer from its parameters alone. The views these give point into the caller's line or value
 * and are valid only while it lives.
 */
#include "VCardProperty.h"

#include "PrintableAscii.h"

#include <algorithm>
#include <cstring>

namespace movrik {

namespace {

// The value of a hexadecimal digit in either letter case, or -1 for any other byte.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Quotes are removed only when they stand at both ends: "\"a\"" gives a, while a single quote
// stays as it is.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// bare is true for a parameter without a name, as in the vCard 2.1 form "TEL;QUOTED-PRINTABLE:".
bool matchesEncoding(std::string_view value, std::string_view encoding, bool bare) {
    if (equalsIgnoringCase(value, encoding))
        return true;
    // vCard 3.0 and 4.0 call base64 "b"; a bare "B" of vCard 2.1 means nothing.
    return !bare && equalsIgnoringCase(encoding, "BASE64") && equalsIgnoringCase(value, "B");
}

} // namespace

std::size_t VCardProperty::parseParameters(std::string_view line, std::size_t i) {
    // The caller passes the index of a ";". Each round reads one parameter up to the next ";" or
    // ":" outside double quotes, so a quoted value may hold either.
    while (line[i] == ';') {
        const std::size_t start = i + 1;
        bool quoted = false;
        for (i = start; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (!quoted && (line[i] == ';' || line[i] == ':'))
                break;
        }
        // Running out of line means no ":" ends the parameters, and the line is no property.
        if (i == line.size())
            return i;
        const std::string_view text = line.substr(start, i - start);
        // An empty parameter, as in "TEL;;HOME:", is skipped.
        if (text.empty())
            continue;
        const std::size_t equals = text.find('=');
        // A parameter without "=" is a bare value and is stored with an empty name.
        if (equals == std::string_view::npos)
            parameters.push_back({{}, unquoted(text)});
        else
            parameters.push_back({text.substr(0, equals), unquoted(text.substr(equals + 1))});
    }
    return i;
}

// The first match wins, so a repeated parameter answers with its first value.
std::optional<std::string_view> VCardProperty::parameter(std::string_view wanted) const {
    for (const Parameter& each : parameters) {
        if (equalsIgnoringCase(each.name, wanted))
            return each.value;
    }
    return std::nullopt;
}

bool VCardProperty::isEncoded(std::string_view encoding) const {
    for (const Parameter& each : parameters) {
        const bool bare = each.name.empty();
        // A bare parameter counts only by its value. "PHOTO;BASE64:" matches "BASE64" and so does
        // "PHOTO;ENCODING=b:", but "PHOTO;B:" matches nothing.
        if ((bare || equalsIgnoringCase(each.name, "ENCODING")) &&
            matchesEncoding(each.value, encoding, bare))
            return true;
    }
    return false;
}

bool lineIsQuotedPrintable(std::string_view line) {
    VCardProperty property;
    return property.parse(line) && property.isEncoded("QUOTED-PRINTABLE");
}

bool lineIsBase64(std::string_view line) {
    VCardProperty property;
    return property.parse(line) && property.isEncoded("BASE64");
}

std::string decodeQuotedPrintable(std::string_view value) {
    std::string bytes;
    bytes.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '=') {
            bytes += value[i];
            continue;
        }
        // "=" needs two hex digits after it. For example, "=C3=A9" gives the bytes 0xC3 and 0xA9.
        if (i + 2 < value.size()) {
            const int high = hexDigit(value[i + 1]);
            const int low = hexDigit(value[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        // A soft line break, or a "=" that starts nothing: no byte.
        if (i + 1 < value.size() && value[i + 1] == '\r')
            ++i;
        // A CR, an LF or CR LF after "=" is skipped with it. After "=ZZ" only the "=" is dropped,
        // and ZZ is copied by the next rounds.
        if (i + 1 < value.size() && value[i + 1] == '\n')
            ++i;
    }
    return bytes;
}

std::vector<std::string_view>& splitComponents(std::string_view value,
                                               std::vector<std::string_view>& components) {
    // The vector is cleared and refilled, so its room serves again across calls.
    components.clear();
    std::size_t start = 0;
    // Most structured values hold empty parts: the next ";" is looked for right after the
    // last one first.
    const auto nextSemicolon = [value](std::size_t after) {
        // In "a;;;b", for example, the second and third ";" are found by the shortcut without a
        // search.
        return after + 1 < value.size() && value[after + 1] == ';' ? after + 1
                                                                   : value.find(';', after + 1);
    };
    for (std::size_t at = value.find(';'); at != std::string_view::npos; at = nextSemicolon(at)) {
        // Each backslash escapes the character after it, a backslash too: a ";" after an odd
        // number of them is escaped.
        std::size_t backslashes = 0;
        // Counts the backslashes right before the ";". With one backslash the ";" stays in the
        // part; with two, the backslashes escape each other and the ";" splits.
        while (backslashes < at && value[at - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            continue;
        components.push_back(value.substr(start, at - start));
        start = at + 1;
    }
    // The part after the last unescaped ";" is always added, so n separators give n+1 parts and an
    // empty value gives one empty part.
    components.push_back(value.substr(start));
    return components;
}

std::string& unescapeText(std::string_view value, std::string& text) {
    using namespace printable_ascii;
    // Undoing escapes never lengthens a text: it is written into room of the value's size,
    // eight plain bytes at a time.
    text.resize(value.size());
    // Writing through data() needs no size checks: to never passes from, so the value's size is
    // always room enough.
    char* const out = text.data();
    std::size_t to = 0;
    for (std::size_t from = 0; from < value.size();) {
        // Whole eight-byte words are copied while no backslash is among them. On a backslash only
        // the bytes before it count as written; the rest of that word is written over later.
        while (from + sizeof(std::uint64_t) <= value.size()) {
            const std::uint64_t word = wordAt(value, from);
            std::memcpy(out + to, &word, sizeof word);
            if (const std::uint64_t backslash = anyEqual(word, '\\')) {
                const std::size_t plain = firstMarkedByte(backslash);
                from += plain;
                to += plain;
                break;
            }
            from += sizeof word;
            to += sizeof word;
        }
        // Copies the tail shorter than a word, or stops at the backslash found above.
        while (from < value.size() && value[from] != '\\')
            out[to++] = value[from++];
        // A backslash at the very end stands for itself.
        if (from + 1 >= value.size()) {
            if (from < value.size())
                out[to++] = value[from++];
            break;
        }
        const char escaped = value[from + 1];
        from += 2;
        // For example, "a\r\nb" gives "a", one line break, then "b": the "\r" writes nothing
        // because "\n" follows. A "\r" alone gives a line break.
        if (escaped == 'r' || escaped == 'R') {
            // "\r" is part of a line break: before "\n" the break is the "\n" alone.
            const std::string_view rest = value.substr(from);
            if (!(rest.starts_with("\\n") || rest.starts_with("\\N")))
                out[to++] = '\n';
            continue;
        }
        // Any other escaped byte stands for itself, so "\," gives ",".
        out[to++] = escaped == 'n' || escaped == 'N' ? '\n' : escaped;
    }
    // Shrinks the text to the bytes written.
    text.resize(to);
    return text;
}

} // namespace movrik
