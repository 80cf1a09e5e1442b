#include "VCardCodePage.h"

#include "VCardReader.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace movrik {

namespace {

bool needsUtf8(std::string_view utf8, const TextEncoding& singleByte) {
    // Only the characters beyond ASCII are looked at: ASCII is the same in every code page,
    // and its control characters are left out in every card file.
    std::string beyondAscii;
    std::copy_if(utf8.begin(), utf8.end(), std::back_inserter(beyondAscii),
                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (beyondAscii.empty())
        return false;
    bool lost = false;
    singleByte.fromUtf8(beyondAscii, lost);
    return lost;
}

} // namespace

bool vcardsNeedUtf8(const VCardFile& file, const TextEncoding& singleByte) {
    const auto anyNeeds = [&](const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return needsUtf8(text, singleByte); });
    };
    return std::any_of(file.contacts.begin(), file.contacts.end(), [&](const VCardContact& c) {
        return needsUtf8(c.name, singleByte) || anyNeeds(c.addressLines) || anyNeeds(c.phones) ||
               anyNeeds(c.emails) || anyNeeds(c.webAddresses);
    });
}

} // namespace movrik
