#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace movrik {

// How the program may reach a CardDAV server: who it is, and what it trusts.
struct DavLogin {
    QString user;
    QString password;
    // The SHA-256 fingerprint (hex) of one certificate the user chose to trust although it
    // fails verification, or empty.
    QByteArray trustedCertificate;
    // Plain HTTP to an address outside this machine, after the user was warned.
    bool plainHttpAllowed = false;
    // How long the server may stay silent before the request is given up.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

struct DavReply {
    int status = 0;
    QByteArray body;
    QUrl url; // where the answer came from, after redirects
    QByteArray etag;
    QByteArray location;
};

using DavHeaders = QList<QPair<QByteArray, QByteArray>>;

// HTTP requests to one CardDAV server, each waited for: Basic authentication, redirects
// that keep the credentials only within the same host, HTTPS with the system's certificates
// (or the one trusted by its fingerprint), plain HTTP only to this machine unless allowed,
// and a time limit on silence. Every failure to get an answer, and a refused login, throws
// CardDavError naming the server; any other answer is returned with its status.
// Used in the thread that sent its first request.
class DavConnection {
public:
    explicit DavConnection(DavLogin login);
    ~DavConnection();
    DavConnection(const DavConnection&) = delete;
    DavConnection& operator=(const DavConnection&) = delete;

    DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                  const DavHeaders& headers = {});

    // The bytes exchanged so far, headers included.
    quint64 bytesSent() const { return bytesSent_; }
    quint64 bytesReceived() const { return bytesReceived_; }
    // The fingerprint of the last certificate that failed verification, to offer trusting it.
    const QByteArray& refusedCertificate() const { return refusedCertificate_; }

    // "host" or "host:port", as messages name a server.
    static QString serverName(const QUrl& url);
    // Whether the address is this machine's, which plain HTTP may reach.
    static bool isLocal(const QUrl& url);

private:
    void checkAllowed(const QUrl& url) const;
    DavReply sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                      const DavHeaders& headers, bool withCredentials);
    void waitFor(QNetworkReply* reply, bool& timedOut);

    DavLogin login_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    quint64 bytesSent_ = 0;
    quint64 bytesReceived_ = 0;
    QByteArray refusedCertificate_;
};

} // namespace movrik
