#include "CodePage.h"

#include "NativeName.h"

#include <QByteArray>
#include <QtGlobal>

namespace movrik {

namespace {

bool isControl(char32_t character) {
    return character < 0x20 || character == 0x7f || (character >= 0x80 && character < 0xa0);
}

// What a decoder shows for bytes it could not read: never written back as a character.
constexpr char32_t ReplacementCharacter = 0xFFFD;

} // namespace

const char* CodePage::DefaultName = "windows-1251";

// A U+FEFF at the start of a text is a character of it (a name may begin with one): the
// decoder keeps it instead of taking it for a byte-order mark.
constexpr QStringConverter::Flags DecoderFlags = QStringConverter::Flag::ConvertInitialBom;

CodePage::CodePage(const char* name)
    : name_(QString::fromLatin1(name)), decoder_(name, DecoderFlags), encoder_(name) {
    if (!decoder_.isValid() || !encoder_.isValid()) {
        qWarning("Unknown code page %s; using %s", name, DefaultName);
        name_ = QString::fromLatin1(DefaultName);
        decoder_ = QStringDecoder(DefaultName, DecoderFlags);
        encoder_ = QStringEncoder(DefaultName);
    }
}

QString CodePage::decode(std::string_view bytes) const {
    decoder_.resetState();
    return decoder_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool CodePage::holds(char32_t character) const {
    if (isControl(character) || character == ReplacementCharacter || character > 0x10FFFF ||
        (character >= 0xD800 && character < 0xE000))
        return false;
    const auto known = held_.find(character);
    if (known != held_.end())
        return known->second;
    const QString alone = QString::fromUcs4(&character, 1);
    encoder_.resetState();
    const QByteArray bytes = encoder_.encode(alone);
    // The encoder's error flag outlives resetState(); reading the bytes back decides.
    const bool held = !bytes.contains('\x1a') && !bytes.contains('\r') && !bytes.contains('\n') &&
                      !bytes.contains('\0') &&
                      decode(std::string_view(bytes.constData(), bytes.size())) == alone;
    held_.emplace(character, held);
    return held;
}

QString CodePage::unheld(const QString& text) const {
    QString found;
    forEachCharacter(text, [&](qsizetype start, qsizetype length, char32_t character) {
        if (holds(character))
            return;
        const QStringView piece = QStringView(text).sliced(start, length);
        if (!found.contains(piece))
            found.append(piece);
    });
    return found;
}

QString CodePage::keepHeld(const QString& text) const {
    QString kept;
    bool dropped = false;
    forEachCharacter(text, [&](qsizetype start, qsizetype length, char32_t character) {
        if (holds(character)) {
            if (dropped)
                kept.append(text.constData() + start, length);
            return;
        }
        if (!dropped) {
            // The first character left out: what came before it is kept whole.
            dropped = true;
            kept.reserve(text.size());
            kept.append(text.constData(), start);
        }
    });
    return dropped ? kept : text;
}

std::string CodePage::encode(const QString& text) const {
    encoder_.resetState();
    const QByteArray bytes = encoder_.encode(keepHeld(text));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string CodePage::encodePath(const QString& path) const {
    if (unheld(path).isEmpty())
        return encode(path);
    return nativeNameBytes(path);
}

QString CodePage::decodePath(std::string_view bytes) const {
    // Kept as the file system's own bytes when they read as a name that the code page could
    // not have held.
    if (isUtf8Name(bytes)) {
        QString native = nativeNameText(bytes);
        if (!unheld(native).isEmpty())
            return native;
    }
    // Otherwise in the code page, as long as storing the path again gives the same bytes;
    // bytes it would change stand for themselves.
    QString inCodePage = decode(bytes);
    if (encodePath(inCodePage) == bytes)
        return inCodePage;
    return nativeNameText(bytes);
}

} // namespace movrik
