/*
 * Builds what a card file's link needs to reach its server, and the texts that sync messages show:
 * the login from the link and password, the server's name, the plain-HTTP check and a fingerprint
 * people can read.
 */
#include "SyncLogin.h"

#include "sync/SyncState.h"

namespace movrik {

namespace {

QUrl urlOf(const std::string& address) {
    QString text = QString::fromStdString(address).trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    return QUrl(text);
}

} // namespace

DavLogin syncLogin(const SyncState& link, const std::string& password) {
    DavLogin login;
    login.user = QString::fromStdString(link.user);
    login.password = QString::fromStdString(password);
    login.trustedCertificate = QByteArray::fromStdString(link.trustedCertificate);
    login.plainHttpAllowed = link.plainHttpAllowed;
    return login;
}

std::string syncServerName(const std::string& address) {
    return DavConnection::serverName(urlOf(address)).toStdString();
}

bool isPlainHttpAway(const std::string& address) {
    const QUrl url = urlOf(address);
    return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
           !DavConnection::isLocal(url);
}

// The hex is upper-cased and split into pairs joined by colons: "a1b2c3" gives "A1:B2:C3"; an odd
// length leaves a last group of one digit.
std::string fingerprintShown(const QByteArray& hex) {
    std::string shown;
    const QByteArray upper = hex.toUpper();
    for (qsizetype i = 0; i < upper.size(); i += 2) {
        if (!shown.empty())
            shown += ':';
        shown += upper.mid(i, 2).toStdString();
    }
    return shown;
}

} // namespace movrik
