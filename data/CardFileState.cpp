#include "CardFileState.h"

#include "CardFileSections.h"
#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace movrik {

CardCodePage detectCodePage(std::string_view bytes, CardCodePage asciiOnly) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return CardCodePage::Utf8;
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        // Most of a card file is ASCII: eight bytes of it are passed over at once.
        if (std::uint64_t word = 0; at + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                at += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8CharacterLength(bytes, at);
        if (length == 0)
            return CardCodePage::SingleByte;
        beyondAscii = true;
        at += length;
    }
    return beyondAscii ? CardCodePage::Utf8 : asciiOnly;
}

CardCodePage detectCodePage(const TextFileParts& file, CardCodePage asciiOnly) {
    return file.byteOrderMark ? CardCodePage::Utf8 : detectCodePage(file.text, asciiOnly);
}

CardFileState CardFileState::read(const TextFileParts& parts, const CardFileSections& sections) {
    CardFileState state;
    state.byteOrderMark = parts.byteOrderMark;
    state.lineEnding = sections.lineEnding();
    state.preamble = sections.preamble();
    state.afterEndMark = parts.afterEndMark;
    state.onDisk = parts.snapshot;
    state.codePage = parts.byteOrderMark ? CardCodePage::Utf8 : sections.codePage();
    // A file that holds more than blank lines but no person is not a card file the program
    // can read: a file chosen by mistake, or one damaged.
    state.unreadable = sections.listedNames().empty() &&
                       (parts.text.find_first_not_of(" \t\r\n") != std::string::npos ||
                        !parts.afterEndMark.empty());
    return state;
}

std::string CardFileState::fileBytes(std::string_view sectionsText) const {
    TextFileParts parts;
    parts.byteOrderMark = byteOrderMark;
    parts.afterEndMark = afterEndMark;
    std::string text;
    text.reserve(preamble.size() + 2 + sectionsText.size());
    text.append(preamble);
    if (!sectionsText.empty() && !endsWithLineEnd(text, lineEnding))
        text.append(lineBreak(lineEnding));
    text.append(sectionsText);
    return parts.bytesWith(text);
}

bool CardFileState::changedOnDisk(const FileSnapshot& now) const {
    // A file never read or written, or one removed since, loses nothing when written.
    if (!onDisk.exists || !now.exists)
        return false;
    // Touching a file changes its time but not what it holds.
    return now.size != onDisk.size || now.hash != onDisk.hash;
}

} // namespace movrik
