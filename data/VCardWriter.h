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
    // Appends one card: FN (the name exactly), N (split only at a comma, "Family, Given"),
    // one ADR with every address line in its street part, TEL, EMAIL, URL (as it is, no
    // text escapes), BDAY, one PHOTO for each picture, and UID.
    void add(const VCardContact& contact);

    const std::string& text() const { return text_; }

    // Appends the line "name:value" folded as every line is; value is written as it is
    // given.
    static void appendLine(std::string& out, std::string_view name, std::string_view value);

private:
    void line(std::string_view name, std::string_view value) { appendLine(text_, name, value); }

    std::string text_;
};

} // namespace movrik
