/*
 * Builds the single-byte and UTF-8 code pages and their encodings from the requested name, answers
 * for the card file in use through the followed CardFileState, and decodes messages that mix both
 * code pages.
 */
#include "CodePages.h"

#include "data/Utf8.h"

#include <QByteArray>
#include <QtGlobal>

namespace movrik {

namespace {

bool namesUtf8(const QByteArray& requested) {
    const QByteArray name = requested.toLower();
    return name == "utf-8" || name == "utf8";
}

// UTF-8 is never taken as the single-byte page: an empty request or a UTF-8 name falls back to the
// default, and the UTF-8 request only sets the code page of new card files.
const char* singleByteName(const QByteArray& requested) {
    return requested.isEmpty() || namesUtf8(requested) ? CodePage::DefaultName
                                                       : requested.constData();
}

} // namespace

CodePages::CodePages() : CodePages(qgetenv("MOVRIK_CODEPAGE")) {}

// Members are built in their declared order, so each CodePageEncoding receives a reference to a
// code page that is already constructed.
CodePages::CodePages(const QByteArray& requested)
    : singleByte_(singleByteName(requested)), utf8_("UTF-8"), singleByteEncoding_(singleByte_),
      utf8Encoding_(utf8_),
      newCardFiles_(namesUtf8(requested) ? CardCodePage::Utf8 : CardCodePage::SingleByte) {}

const CodePage& CodePages::of(CardCodePage codePage) const {
    return codePage == CardCodePage::Utf8 ? utf8_ : singleByte_;
}

const TextEncoding& CodePages::encodingOf(CardCodePage codePage) const {
    if (codePage == CardCodePage::Utf8)
        return utf8Encoding_;
    return singleByteEncoding_;
}

QString CodePages::decodeMixed(std::string_view bytes) const {
    if (cardCodePage() != CardCodePage::Utf8)
        return singleByte_.decode(bytes);
    QString shown;
    std::size_t singleFrom = 0;
    // Decodes the pending run of bytes, from singleFrom up to to, as one piece in the single-byte
    // page.
    const auto flushSingle = [&](std::size_t to) {
        if (to > singleFrom)
            shown += singleByte_.decode(bytes.substr(singleFrom, to - singleFrom));
    };
    for (std::size_t at = 0; at < bytes.size();) {
        // An ASCII byte, or a length of 0 for a byte that begins no well-formed UTF-8 character,
        // stays in the single-byte run. For example, 'a', 0xD0 0x96, 0xFF gives 'a' single-byte,
        // then one UTF-8 character, then 0xFF single-byte.
        const std::size_t length =
            static_cast<unsigned char>(bytes[at]) < 0x80 ? 0 : utf8CharacterLength(bytes, at);
        if (length == 0) {
            ++at;
            continue;
        }
        flushSingle(at);
        shown += utf8_.decode(bytes.substr(at, length));
        at += length;
        singleFrom = at;
    }
    flushSingle(bytes.size());
    return shown;
}

} // namespace movrik
