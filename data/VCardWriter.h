#pragma once

#include "VCardContact.h"

#include <string>
#include <string_view>

namespace movrik {

// Writes contacts as vCard 3.0, the version that phones, web mail and desktop programs all
// import: UTF-8, lines ended by CR LF and folded at 75 octets without splitting a
// character, text values escaped, the photo inline in base64.
class VCardWriter {
public:
    // Appends one card: FN, N (the name split at its last space into given and family
    // name), one ADR with every address line in its street part, TEL, EMAIL, URL, BDAY and
    // PHOTO.
    void add(const VCardContact& contact);

    const std::string& text() const { return text_; }

private:
    // Writes "name:value" folded; value is written as it is given.
    void line(std::string_view name, std::string_view value);

    std::string text_;
};

} // namespace movrik
