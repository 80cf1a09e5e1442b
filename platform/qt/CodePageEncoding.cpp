#include "CodePageEncoding.h"

#include "CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace movrik {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";
// A code page of one byte per character defines nearly every byte; a few gaps are usual
// (0x98 of Windows-1251), a page of gaps means a code page of several bytes per character.
constexpr int MaxUndefinedBytes = 16;

// A U+FEFF at the start is a character of the text, not a byte-order mark to drop.
QString fromBytes(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The code point of the UTF-8 sequence at i, moving i past it; nothing for an invalid one
// (i then moves one byte, or past an overlong sequence).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(i);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return std::nullopt;
    }
    char32_t point = first & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        point = point << 6 | (byte(i + k) & 0x3F);
    }
    i += length;
    // A character written with more bytes than it takes (overlong) is no UTF-8.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Smallest[length])
        return std::nullopt;
    return point;
}

} // namespace

CodePageEncoding::CodePageEncoding(const CodePage& codePage) : codePage_(codePage) {
    int undefined = 0;
    bool asciiCompatible = true;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const QString character = codePage_.decode(byte);
        if (value < 0x80 && (character.size() != 1 || character[0].unicode() != value))
            asciiCompatible = false;
        // The code page decides which of its characters a file may hold.
        const bool defined = character.size() == 1 && codePage_.holds(character[0].unicode()) &&
                             codePage_.encode(character) == byte;
        // Control characters and DEL are never held, printable ASCII always.
        if (value >= 0x20 && value < 0x7F && !defined)
            asciiCompatible = false;
        if (!defined) {
            undefined += value >= 0x80 ? 1 : 0;
            toUtf8_[static_cast<std::size_t>(value)] = ReplacementCharacter;
            continue;
        }
        toUtf8_[static_cast<std::size_t>(value)] = toBytes(character);
        if (value >= 0x80) {
            toByte_.resize(0x10000);
            toByte_[character[0].unicode()] = static_cast<unsigned char>(value);
        }
    }
    keepsAscii_ = asciiCompatible;
    if (!asciiCompatible || undefined > MaxUndefinedBytes) {
        toByte_.clear();
        return;
    }
    twoByteChars_.resize(0x20 * 0x100);
    // From U+0080 on; an overlong ASCII character (0xC0, 0xC1) is none.
    for (unsigned first = 0xC2; first < 0xE0; ++first) {
        for (unsigned second = 0x80; second < 0xC0; ++second)
            twoByteChars_[(first - 0xC0) << 8 | second] =
                byteOf((first & 0x1Fu) << 6 | (second & 0x3Fu));
    }
}

std::string CodePageEncoding::fromUtf8(std::string_view utf8, bool& lost) const {
    if (!singleByte())
        return fromUtf8ThroughQt(utf8, lost);
    std::string text(utf8);
    fromUtf8InPlace(text, 0, lost);
    return text;
}

void CodePageEncoding::fromUtf8InPlace(std::string& text, std::size_t from, bool& lost) const {
    if (!singleByte()) {
        text.replace(from, std::string::npos,
                     fromUtf8ThroughQt(std::string_view(text).substr(from), lost));
        return;
    }
    // Never more bytes than the UTF-8 text has: each byte is written where it was read or
    // before.
    const std::string_view utf8 = text;
    const auto* const in = reinterpret_cast<const unsigned char*>(utf8.data());
    char* const out = text.data();
    const unsigned char* const twoByteChars = twoByteChars_.data();
    bool dropped = false;
    std::size_t kept = from;
    for (std::size_t i = from; i < utf8.size();) {
        // Printable ASCII is the same in every code page this table serves.
        const unsigned first = in[i];
        if (first - 0x20u < 0x7Fu - 0x20u) {
            out[kept++] = static_cast<char>(first);
            ++i;
            continue;
        }
        // Two bytes, as every Cyrillic or Greek letter takes, for a whole run of such
        // letters. The byte after the last is the string's terminating zero, which is no
        // second byte and starts none.
        if (first - 0xC0u < 0x20u) {
            unsigned lead = first;
            unsigned char byte = 0;
            while ((byte = twoByteChars[(lead - 0xC0u) << 8 | in[i + 1]]) != 0) {
                out[kept++] = static_cast<char>(byte);
                i += 2;
                if ((lead = in[i]) - 0xC0u >= 0x20u)
                    break;
            }
            if (byte != 0)
                continue;
        }
        // Control characters and DEL are no characters the code page holds.
        const std::optional<char32_t> point = nextCodePoint(utf8, i);
        const unsigned char byte = point ? byteOf(*point) : 0;
        if (byte == 0)
            dropped = true;
        else
            out[kept++] = static_cast<char>(byte);
    }
    lost = dropped;
    text.resize(kept);
}

std::string CodePageEncoding::fromUtf8ThroughQt(std::string_view utf8, bool& lost) const {
    // Bytes that are no UTF-8 came in as replacement characters: they are lost too.
    QString text = fromBytes(utf8);
    const qsizetype received = text.size();
    text.remove(QChar(QChar::ReplacementCharacter));
    const QString kept = codePage_.keepHeld(text);
    lost = kept.size() != received;
    return codePage_.encode(kept);
}

std::string CodePageEncoding::toUtf8(std::string_view codePageText) const {
    if (!singleByte())
        return toBytes(codePage_.decode(codePageText));
    std::string text;
    text.reserve(codePageText.size() * 2);
    std::size_t from = 0;
    for (std::size_t i = 0; i < codePageText.size(); ++i) {
        const auto byte = static_cast<unsigned char>(codePageText[i]);
        if (byte < 0x80)
            continue;
        text.append(codePageText.substr(from, i - from));
        text.append(toUtf8_[byte]);
        from = i + 1;
    }
    text.append(codePageText.substr(from));
    return text;
}

std::optional<std::string> CodePageEncoding::charsetToUtf8(std::string_view charset,
                                                           std::string_view bytes) const {
    QStringDecoder decoder(QByteArray(charset.data(), static_cast<qsizetype>(charset.size())));
    if (!decoder.isValid())
        return std::nullopt;
    return toBytes(
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

} // namespace movrik
