/*
 * Sends CardDAV requests one at a time, blocking on a local event loop. send() checks each
 * address, follows up to five redirects itself and turns a 401 into an authentication error.
 * sendOnce() builds the request, lets a TLS error pass only for the trusted certificate
 * fingerprint, waits in waitFor() and turns failures into CardDavError. The network manager is
 * made on first use, and the byte counters add up estimated sizes of every request and answer.
 */
#include "DavConnection.h"

#include "platform/CardDavServer.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace movrik {

namespace {

constexpr int maxRedirects = 5;

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

CardDavError error(CardDavError::Kind kind, const QString& text) {
    return CardDavError(kind, text.toStdString());
}

// A connection failure in Qt's words: refused, closed, timed out, TLS, proxy (below 200);
// the codes from 200 on stand for an HTTP status, which the caller reads.
bool failedToConnect(QNetworkReply::NetworkError code) {
    return code != QNetworkReply::NoError && code < QNetworkReply::ContentAccessDenied;
}

// An answer whose connection closed before the length it announced: Qt takes it as whole.
bool cutShort(const QNetworkReply& reply, const QByteArray& body) {
    // A missing Content-Length header gives an invalid variant, so an answer without one is never
    // taken as cut short.
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && body.size() < length.toLongLong();
}

} // namespace

DavConnection::DavConnection(DavLogin login) : login_(std::move(login)) {}

DavConnection::~DavConnection() = default;

QString DavConnection::serverName(const QUrl& url) {
    // Port -1 means the URL gave none, so only an explicit port shows, as in host:8443.
    return url.port() == -1 ? url.host()
                            : url.host() + QLatin1Char(':') + QString::number(url.port());
}

bool DavConnection::isLocal(const QUrl& url) {
    const QString host = url.host();
    // A host name other than localhost is not resolved here: QHostAddress only recognises
    // written-out loopback addresses.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

void DavConnection::checkAllowed(const QUrl& url) const {
    const QString scheme = url.scheme().toLower();
    // A URL with any other scheme, or with no host, is a protocol error. The address shown drops
    // its user info, so a password written in it is not repeated.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw error(CardDavError::Kind::Protocol,
                    QStringLiteral("\"%1\" is not the address of a CardDAV server.")
                        .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    // Plain http is allowed only to this machine, or when the login explicitly allows it.
    if (scheme == QLatin1String("http") && !isLocal(url) && !login_.plainHttpAllowed)
        throw error(CardDavError::Kind::Unencrypted,
                    QStringLiteral("The server %1 would be reached without encryption (http).")
                        .arg(serverName(url)));
}

DavReply DavConnection::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                             const DavHeaders& headers) {
    QUrl target = url;
    // redirects counts the redirects followed. With maxRedirects at 5, a sixth redirect in a row
    // throws.
    for (int redirects = 0;; ++redirects) {
        // Each hop is checked again, so a redirect to a remote plain-http server or to another
        // scheme is refused just as the first address would be.
        checkAllowed(target);
        // Credentials go only to the scheme, host and port of the first address, never to another
        // server that a redirect points to.
        DavReply reply = sendOnce(method, target, body, headers, sameServer(target, url));
        if (reply.status == 401)
            throw error(CardDavError::Kind::Authentication,
                        QStringLiteral("The server %1 did not accept the user name and password.")
                            .arg(serverName(target)));
        // A redirect status without a Location header is returned to the caller as it is.
        if (!isRedirect(reply.status) || reply.location.isEmpty())
            return reply;
        if (redirects == maxRedirects)
            throw error(
                CardDavError::Kind::Protocol,
                QStringLiteral("The server %1 redirects without end.").arg(serverName(target)));
        // Location may be relative, so it is resolved against the address just asked.
        const QUrl next = target.resolved(QUrl::fromEncoded(reply.location));
        // Encryption once begun is never left, not even for this machine.
        if (target.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
            throw error(CardDavError::Kind::Unencrypted,
                        QStringLiteral("The server %1 redirects to an address without encryption.")
                            .arg(serverName(target)));
        target = next;
    }
}

DavReply DavConnection::sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                 const DavHeaders& headers, bool withCredentials) {
    // The manager is made on the first request and then reused. Its manual redirect policy lets
    // send() see every redirect itself.
    if (!manager_) {
        manager_ = std::make_unique<QNetworkAccessManager>();
        manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkRequest request(url);
    // Each request repeats the manual policy and turns off the cache, cookie storage and
    // credential reuse, so every call acts only on what is set here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setRawHeader("User-Agent", "Movrik");
    // Uncompressed, so that an answer cut short shows against its announced length: Qt
    // takes a compressed stream that breaks off as whole.
    request.setRawHeader("Accept-Encoding", "identity");
    // Basic authentication is sent up front, without waiting for a challenge. With an empty user
    // name, no Authorization header is sent.
    if (withCredentials && !login_.user.isEmpty())
        request.setRawHeader(
            "Authorization",
            "Basic " + (login_.user + QLatin1Char(':') + login_.password).toUtf8().toBase64());
    // Caller headers come last and replace any header of the same name set above, Content-Type
    // included.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");

    // These counts are estimates of the bytes on the wire, with a fixed extra per line, not the
    // exact bytes Qt sends.
    bytesSent_ += method.size() + url.toEncoded().size() + body.size() + 12;
    for (const QByteArray& name : request.rawHeaderList())
        bytesSent_ += name.size() + request.rawHeader(name).size() + 4;

    QNetworkReply* reply = manager_->sendCustomRequest(request, method, body);
    // On a TLS error, the peer certificate's SHA-256 fingerprint in lowercase hex is compared with
    // the lowered trusted one. Only a match lets the handshake go on; otherwise the fingerprint is
    // kept in refusedCertificate_ and the handshake fails.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [this, reply](const QList<QSslError>& errors) {
                         const QByteArray fingerprint = reply->sslConfiguration()
                                                            .peerCertificate()
                                                            .digest(QCryptographicHash::Sha256)
                                                            .toHex();
                         if (!login_.trustedCertificate.isEmpty() &&
                             fingerprint == login_.trustedCertificate.toLower())
                             reply->ignoreSslErrors(errors);
                         else
                             refusedCertificate_ = fingerprint;
                     });
    bool timedOut = false;
    waitFor(reply, timedOut);
    // The reply is deleted later, through the event loop, on every way out of this function, the
    // throws below included.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });

    DavReply answer;
    answer.url = url;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply that is no longer open, such as an aborted one, gives an empty body.
    answer.body = reply->isOpen() ? reply->readAll() : QByteArray();
    answer.etag = reply->rawHeader("ETag");
    answer.location = reply->rawHeader("Location");
    bytesReceived_ += answer.body.size();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        bytesReceived_ += name.size() + value.size() + 4;

    const QString server = serverName(url);
    // The timeout is checked first because abort() also leaves an error that would otherwise read
    // as an unreachable server. The limit shows in seconds, so 30000 ms reads as 30.
    if (timedOut)
        throw error(CardDavError::Kind::Network,
                    QStringLiteral("The server %1 did not answer within %2 seconds.")
                        .arg(server)
                        .arg(login_.timeout.count() / 1000.0));
    // A certificate that was not accepted ends as a handshake failure, reported apart from other
    // network errors.
    if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        throw error(
            CardDavError::Kind::Certificate,
            QStringLiteral("The certificate of the server %1 could not be verified.").arg(server));
    // Status 0 means no HTTP answer arrived at all, even when no error code is set.
    if (failedToConnect(reply->error()) || answer.status == 0)
        throw error(CardDavError::Kind::Network,
                    QStringLiteral("The server %1 could not be reached: %2")
                        .arg(server, reply->errorString()));
    // Checked last, on an answer that otherwise looks whole.
    if (cutShort(*reply, answer.body))
        throw error(CardDavError::Kind::Network,
                    QStringLiteral("The connection to the server %1 broke off.").arg(server));
    return answer;
}

// The timer limits silence, not the whole request: each upload or download progress and each
// header change restarts it, so a slow but steady transfer never times out.
void DavConnection::waitFor(QNetworkReply* reply, bool& timedOut) {
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(login_.timeout);
    QObject::connect(&silence, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    const auto heard = [&silence] { silence.start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &silence, heard);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &silence, heard);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &silence, heard);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    // A reply that is already finished would never signal the loop, so the loop runs only while
    // the reply is pending. User input is held back during the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace movrik
