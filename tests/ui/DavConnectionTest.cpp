// Where the connection to a CardDAV server may go: this machine's addresses, and redirects,
// which keep the password only within the same server and never leave encryption.
#include "platform/qt/DavConnection.h"
#include "i18n/LangTexts.h"
#include "platform/CardDavServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempDir.h"
#include "ui/main/SyncErrorText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <stdexcept>
#include <vector>

namespace movrik {
namespace {

// A tiny HTTP server on 127.0.0.1, served in the test's own thread while the connection waits
// for its answer: each path gets its scripted answer, any other "200 ok"; every request is
// recorded. With a certificate it speaks TLS.
class TinyServer : public QObject {
public:
    // Fields left empty when the request has no such header, e.g. authorization after credentials
    // were dropped.
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray host;
        QByteArray authorization;
    };

    // With a certificate, a QSslServer presents it with its EC private key; otherwise plain TCP is
    // used. The constructor throws if the key cannot be read or no loopback port can be bound.
    explicit TinyServer(const test::SelfSignedCertificate* tls = nullptr) {
        if (tls) {
            auto* server = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(
                QSslCertificate::fromPath(QString::fromStdString(tls->certificate.string()))
                    .value(0));
            QFile key(QString::fromStdString(tls->key.string()));
            if (!key.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + tls->key.string());
            config.setPrivateKey(QSslKey(&key, QSsl::Ec));
            server->setSslConfiguration(config);
            server_ = server;
        } else {
            server_ = new QTcpServer(this);
        }
        if (!server_->listen(QHostAddress::LocalHost))
            throw std::runtime_error("a tiny server found no port");
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, &TinyServer::accept);
    }

    int port() const { return server_->serverPort(); }
    QByteArray url(const char* scheme, const char* host, const char* path) const {
        return QByteArray(scheme) + "://" + host + ":" + QByteArray::number(port()) + path;
    }
    // A 307 keeps the method and body, so the follow-up request is again a PROPFIND.
    void redirect(const QByteArray& path, const QByteArray& location) {
        answers_[path] = "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + location +
                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    std::vector<Request> requests;

private:
    // Drains every pending connection and reads at once, in case data arrived before readyRead was
    // connected.
    void accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(*socket); });
            read(*socket);
        }
    }

    // Bytes accumulate per socket until the blank line after the headers, then until
    // Content-Length more have come. One request is answered per connection, since every answer
    // closes it.
    void read(QTcpSocket& socket) {
        QByteArray& buffer = buffers_[&socket];
        buffer += socket.readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        qsizetype length = 0;
        // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "host")
                request.host = value;
            else if (name == "authorization")
                request.authorization = value;
            else if (name == "content-length")
                length = value.toLongLong();
        }
        // E.g. headers ending at 100 with Content-Length 48 need 152 bytes before the request is
        // complete.
        if (buffer.size() < headEnd + 4 + length)
            return; // the body is still coming
        buffer.clear();
        requests.push_back(request);
        // Paths without a scripted answer get 200 with the two-byte body "ok".
        socket.write(answers_.value(
            request.path, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"));
        socket.disconnectFromHost();
    }

    QTcpServer* server_ = nullptr;
    QMap<QByteArray, QByteArray> answers_;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

const QByteArray propfind = "<?xml version=\"1.0\"?><D:propfind xmlns:D=\"DAV:\"/>";
// The Authorization value the login below must produce: "Basic " plus the base64 of user and
// password.
const QByteArray credentials = "Basic " + QByteArray("anna:secret").toBase64();

DavLogin annasLogin() {
    DavLogin login;
    login.user = QStringLiteral("anna");
    login.password = QStringLiteral("secret");
    // Bounds each wait for the tiny servers, which answer in this same thread.
    login.timeout = std::chrono::seconds(10);
    return login;
}

TEST(DavConnection, ThisMachineIsLoopbackAndLocalhostOnly) {
    struct Case {
        const char* url;
        bool local;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:5232/", true}, Case{"http://127.8.9.10/", true},
          Case{"http://localhost/dav/", true}, Case{"http://LocalHost:8080/", true},
          Case{"http://[::1]:5232/", true}, Case{"http://192.168.1.2/", false},
          Case{"http://10.0.0.1/", false}, Case{"http://0.0.0.0/", false},
          Case{"http://192.0.2.1/", false}, Case{"http://example.org/", false},
          Case{"http://localhost.example.org/", false},
          Case{"http://127.0.0.1.example.org/", false}, Case{"http://[::ffff:c000:201]/", false}})
        EXPECT_EQ(DavConnection::isLocal(QUrl(QString::fromLatin1(c.url))), c.local) << c.url;
}

// Same server: same scheme, the same host name (in any case) and the same port.
TEST(DavConnection, ARedirectKeepsTheCredentialsOnlyOnTheSameServer) {
    TinyServer first;
    TinyServer second;
    struct Case {
        const char* name;
        QByteArray location;
        TinyServer& target;
        bool credentialsFollow;
    };
    // Credentials follow an absolute redirect to the same host and port, or a relative path. They
    // are dropped for another port, and for "localhost" even though it names the same machine as
    // 127.0.0.1.
    for (const Case& c :
         {Case{"the same host and port", first.url("http", "127.0.0.1", "/next"), first, true},
          Case{"a path on the same server", "/next", first, true},
          Case{"another port of the same host", second.url("http", "127.0.0.1", "/next"), second,
               false},
          Case{"another name of the same machine", first.url("http", "localhost", "/next"), first,
               false}}) {
        SCOPED_TRACE(c.name);
        first.requests.clear();
        second.requests.clear();
        first.redirect("/start", c.location);
        // A fresh connection per case, so no state carries over from an earlier redirect.
        DavConnection connection(annasLogin());
        const DavReply reply = connection.send(
            "PROPFIND", QUrl(QString::fromLatin1(first.url("http", "127.0.0.1", "/start"))),
            propfind, {{"Depth", "0"}});
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "ok");
        ASSERT_FALSE(first.requests.empty());
        EXPECT_EQ(first.requests.front().path, "/start");
        EXPECT_EQ(first.requests.front().authorization, credentials);
        ASSERT_FALSE(c.target.requests.empty());
        const TinyServer::Request& next = c.target.requests.back();
        EXPECT_EQ(next.path, "/next");
        EXPECT_EQ(next.method, "PROPFIND");
        // When dropped, the header is absent and so parses as empty.
        EXPECT_EQ(next.authorization, c.credentialsFollow ? credentials : QByteArray());
    }
}

TEST(DavConnection, ARedirectFromHttpsToHttpIsRefusedAndNothingGoesThere) {
    test::TempDir folder;
    const test::SelfSignedCertificate certificate(folder.path());
    TinyServer secure(&certificate);
    TinyServer plain;
    DavLogin login = annasLogin();
    // The self-signed certificate is trusted by its fingerprint, so the https server can be
    // reached at all.
    login.trustedCertificate = QByteArray::fromStdString(certificate.fingerprint);

    // Through the trusted certificate the server itself is reached.
    DavConnection connection(login);
    EXPECT_EQ(connection
                  .send("PROPFIND",
                        QUrl(QString::fromLatin1(secure.url("https", "127.0.0.1", "/"))), propfind)
                  .status,
              200);

    // Each target is plain http: another server, another name, or even the same server; all must
    // be refused before any request is sent there.
    for (const QByteArray& location :
         {plain.url("http", "127.0.0.1", "/next"), plain.url("http", "localhost", "/next"),
          secure.url("http", "127.0.0.1", "/next")}) {
        SCOPED_TRACE(location.toStdString());
        secure.redirect("/start", location);
        std::string message;
        try {
            connection.send("PROPFIND",
                            QUrl(QString::fromLatin1(secure.url("https", "127.0.0.1", "/start"))),
                            propfind);
            // Reached only if send returned instead of throwing.
            ADD_FAILURE() << "the redirect was followed";
        } catch (const CardDavError& error) {
            EXPECT_EQ(error.kind(), CardDavError::Kind::Unencrypted);
            message = error.what();
            // The window says why, not that a certificate failed.
            const LangTexts texts;
            EXPECT_EQ(syncErrorText(texts, error, "127.0.0.1"),
                      texts.text(OwnText::SyncUnencryptedError, {"127.0.0.1"}));
        }
        // The error text names the https host and port the redirect came from.
        EXPECT_NE(message.find("127.0.0.1:" + std::to_string(secure.port())), std::string::npos)
            << message;
        // The plain server must never have received a request, so neither the body nor the
        // credentials left encryption.
        EXPECT_TRUE(plain.requests.empty());
    }
}

} // namespace
} // namespace movrik
