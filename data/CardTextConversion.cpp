#include "CardTextConversion.h"

#include "PersonFields.h"
#include "PersonStore.h"
#include "TMovrik.h"
#include "Utf8.h"
#include "platform/TextEncoding.h"

#include <vector>

namespace movrik {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The character U+0080 to U+00FF as UTF-8.
std::string latinCharacter(unsigned char byte) {
    return {static_cast<char>(0xC0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
}

} // namespace

std::string CardTextConversion::toUtf8(std::string_view text) const {
    std::string utf8 = singleByte_.toUtf8(text);
    if (utf8.find(ReplacementCharacter) == std::string::npos)
        return utf8;
    // A byte the code page leaves undefined (0x98 of Windows-1251) stays recoverable as the
    // character of the same number, never a replacement character.
    utf8.clear();
    for (const char c : text) {
        const std::string one = singleByte_.toUtf8(std::string_view(&c, 1));
        utf8 += one == ReplacementCharacter ? latinCharacter(static_cast<unsigned char>(c)) : one;
    }
    return utf8;
}

std::string CardTextConversion::convert(std::string_view text, bool& lost) const {
    lost = false;
    if (from_ == to_)
        return std::string(text);
    if (to_ == CardCodePage::Utf8)
        return toUtf8(text);
    return singleByte_.fromUtf8(text, lost);
}

bool CardTextConversion::convert(TMovrik& person) const {
    bool lost = false;
    person.Name = convert(person.Name, lost);
    return convertData(person) && !lost;
}

bool CardTextConversion::convertData(TMovrik& person) const {
    bool keptAll = true;
    const auto convertText = [&](std::string& text) {
        bool lost = false;
        text = convert(text, lost);
        keptAll = keptAll && !lost;
    };
    for (const PersonFieldInfo& field : PersonFields) {
        if (field.field == PersonField::Name)
            continue;
        if (field.values == nullptr) {
            convertText(person.*field.text);
            continue;
        }
        for (std::string& text : person.*field.values) {
            if (field.kind == FieldKind::Pictures)
                text = convertPath(text);
            else
                convertText(text);
        }
    }
    // Lines the program does not read are text of the file too.
    for (KeptLine& kept : person.KeptLines)
        convertText(kept.line);
    return keptAll;
}

std::string CardTextConversion::convertPath(std::string_view path) const {
    if (from_ == to_)
        return std::string(path);
    bool lost = false;
    std::string inSingleByte = singleByte_.fromUtf8(path, lost);
    // UTF-8 that the single-byte code page cannot hold is the file system's own name of the
    // file, which stays as it is in either code page.
    if (isUtf8(path) && lost)
        return std::string(path);
    return to_ == CardCodePage::Utf8 ? toUtf8(path) : std::move(inSingleByte);
}

std::string CardTextConversion::convertCardFile(std::string_view text, bool& lost) const {
    lost = false;
    std::string converted;
    converted.reserve(text.size() + text.size() / 4);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, length);
        text.remove_prefix(length);
        if (line.starts_with("Picture=")) {
            converted += convertPath(line);
            continue;
        }
        bool lineLost = false;
        converted += convert(line, lineLost);
        lost = lost || lineLost;
    }
    return converted;
}

int CardTextConversion::convert(PersonStore& store) const {
    int losing = 0;
    for (int number = 1; number <= store.PersonCount(); ++number) {
        bool lost = false;
        std::string name = convert(store.person(number).Name, lost);
        lost = !convertData(store.person(number)) || lost;
        // Through the store, so that the name box follows.
        store.renamePerson(number, std::move(name));
        losing += lost ? 1 : 0;
    }
    return losing;
}

} // namespace movrik
