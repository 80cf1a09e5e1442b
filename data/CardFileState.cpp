#include "CardFileState.h"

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

} // namespace movrik
