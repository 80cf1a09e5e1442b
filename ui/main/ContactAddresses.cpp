/*
 * Turns the text shown in the card's address boxes into something to hand on: a checked web or
 * mailto address, an encoded mailto address, or the bare digits to dial. The web check runs as a
 * chain, and any step can end it with nothing. The text is trimmed, control characters are
 * refused, the scheme is found, local paths without a scheme are refused, and only the listed
 * schemes pass. The result must then parse and have a host (web) or a path (mailto).
 */
#include "ContactAddresses.h"

#include <QRegularExpression>

namespace movrik {

namespace {

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// The scheme of an address, lower case; empty when it has none. "host:8080/path" is a
// host with a port, not a scheme.
QString schemeOf(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    static const QRegularExpression port(QStringLiteral("^[0-9]+([/?#]|$)"));
    const QRegularExpressionMatch found = scheme.match(address);
    if (!found.hasMatch() || port.match(address.mid(found.capturedLength())).hasMatch())
        return {};
    return found.captured(1).toLower();
}

bool isLocalPath(const QString& address) {
    return address.startsWith(QLatin1Char('/')) || address.startsWith(QLatin1Char('\\')) ||
           address.startsWith(QLatin1Char('~')) || address.startsWith(QLatin1Char('.'));
}

} // namespace

std::optional<QUrl> webAddressToOpen(const QString& shown) {
    const QString address = shown.trimmed();
    if (address.isEmpty() || hasControlCharacter(address))
        return std::nullopt;
    const QString scheme = schemeOf(address);
    if (scheme.isEmpty() && isLocalPath(address))
        return std::nullopt;
    const bool web = scheme.isEmpty() || scheme == QLatin1String("http") ||
                     scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
    if (!web && scheme != QLatin1String("mailto"))
        return std::nullopt;
    const QUrl url(scheme.isEmpty() ? QStringLiteral("http://") + address : address,
                   QUrl::TolerantMode);
    if (!url.isValid() || (web && url.host().isEmpty()) || (!web && url.path().isEmpty()))
        return std::nullopt;
    return url;
}

QUrl mailAddressToOpen(const QString& shown) {
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(shown, "@"), QUrl::StrictMode);
}

std::string dialDigits(const QString& shown) {
    std::string digits;
    for (const QChar c : shown) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += static_cast<char>(c.unicode());
    }
    return digits;
}

} // namespace movrik
