/*
 * Carries file names between raw bytes and QString so that the bytes come back unchanged.
 * nativeNameText decodes each maximal run of well-formed UTF-8 in one piece and turns every other
 * byte into a lone low surrogate. nativeNameBytes splits the text at those surrogates, encodes the
 * runs between them as UTF-8 and writes each surrogate back as its byte.
 */
#include "NativeName.h"

#include "data/Utf8.h"

#include <QStringDecoder>

namespace movrik {

namespace {

// A stray byte b stands as EscapeBase + b; for example, a lone 0xE9 becomes U+DCE9.
constexpr char16_t EscapeBase = 0xDC00;

// Only U+DC80..U+DCFF count as escapes, so only bytes 0x80..0xFF are turned back into raw bytes.
bool isEscape(QChar c) {
    return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF;
}

} // namespace

QString nativeNameText(std::string_view bytes) {
    QString text;
    std::size_t runStart = 0;
    std::size_t at = 0;
    // A byte-order mark is a character of the name, also at its start.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    auto endRun = [&] {
        text += utf8.decode(
            QByteArrayView(bytes.data() + runStart, static_cast<qsizetype>(at - runStart)));
    };
    // Valid characters only widen the current run; decoding waits until a stray byte or the end
    // closes the run.
    while (at < bytes.size()) {
        if (const std::size_t length = utf8CharacterLength(bytes, at); length > 0) {
            at += length;
            continue;
        }
        endRun();
        text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    endRun();
    return text;
}

std::string nativeNameBytes(const QString& text) {
    std::string bytes;
    qsizetype runStart = 0;
    auto endRun = [&](qsizetype end) {
        bytes += QStringView(text).sliced(runStart, end - runStart).toUtf8().toStdString();
    };
    // U+10080, for example, is the pair D800 DC80, and that DC80 must stay part of the character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape follows no high surrogate: a pair is one character of its own.
        if (!isEscape(text[i]) || (i > 0 && text[i - 1].isHighSurrogate()))
            continue;
        endRun(i);
        bytes += static_cast<char>(text[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    endRun(text.size());
    return bytes;
}

bool isUtf8Name(std::string_view bytes) {
    return isUtf8(bytes);
}

} // namespace movrik
