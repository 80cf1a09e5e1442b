// The address book over Qt Network, against a Radicale server of the test's own.
#include "platform/qt/QtCardDavServer.h"
#include "support/CuttingProxy.h"
#include "support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace movrik {
namespace {

using test::CuttingProxy;
using test::RadicaleServer;

// Builds a minimal vCard 3.0 with CRLF line ends and puts the name into both FN and the family
// part of N, so card("a", "Anna") holds "FN:Anna" and "N:Anna;;;;".
std::string card(const std::string& uid, const std::string& name) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name + "\r\nN:" + name +
           ";;;;\r\nEND:VCARD\r\n";
}

// Only user and password are taken from the test server, so every other DavLogin field, such as
// the time limit or a trusted certificate, keeps its default unless a test sets it.
DavLogin loginOf(const RadicaleServer& server) {
    return {.user = QString::fromStdString(server.user()),
            .password = QString::fromStdString(server.password())};
}

// The kind of error a call ended in, or nothing when it did not fail.
std::optional<CardDavError::Kind> failureOf(const std::function<void()>& call,
                                            std::string* message = nullptr) {
    // Only a CardDavError is caught and turned into its kind; any other exception leaves the call
    // and fails the test.
    try {
        call();
    } catch (const CardDavError& error) {
        // The message is filled in only when the caller gave a place for it and the call failed;
        // on success it stays as it was.
        if (message)
            *message = error.what();
        return error.kind();
    }
    return std::nullopt;
}

// Every one of these starting points must resolve to the same address book: the bare root with and
// without a slash, the well-known CardDAV path, the user's collection, the address book itself,
// and the address book without its trailing slash.
TEST(QtCardDavServer, FindsTheAddressBookFromTheServerAddressOrTakesItDirectly) {
    RadicaleServer server;
    for (const std::string& address :
         {server.rootUrl(), server.rootUrl() + "/", server.rootUrl() + "/.well-known/carddav",
          server.rootUrl() + "/anna/", server.addressBookUrl(),
          server.rootUrl() + "/anna/contacts"}) {
        QtCardDavServer book(address, loginOf(server));
        EXPECT_EQ(book.addressBookUrl(), server.addressBookUrl()) << address;
    }
}

TEST(QtCardDavServer, StoresListsReportsChangesFetchesAndRemovesCards) {
    RadicaleServer server;
    QtCardDavServer book(server.addressBookUrl(), loginOf(server));
    const std::string annaPath = server.addressBookPath() + "anna-1.vcf";

    // An empty token asks for a full listing, which on an empty book is marked full, lists
    // nothing, and still returns a token to ask from next time.
    const std::optional<CardDavChanges> empty = book.changesSince("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->full);
    EXPECT_TRUE(empty->changed.empty());
    EXPECT_FALSE(empty->token.empty());

    // An empty etag means "create only", so the second put of the same name is refused instead of
    // overwriting the first card.
    const CardDavPut created = book.put("anna-1.vcf", card("anna-1", "Anna Petrova"), "");
    EXPECT_TRUE(created.stored);
    // The href returned is the server path, the address book path followed by the name, not the
    // bare name that was passed in.
    EXPECT_EQ(created.href, annaPath);
    EXPECT_FALSE(created.etag.empty());
    EXPECT_FALSE(book.put("anna-1.vcf", card("anna-1", "Anna Twice"), "").stored)
        << "a new card never replaces one already there";

    const std::vector<CardDavEtag> etags = book.listEtags();
    ASSERT_EQ(etags.size(), 1u);
    EXPECT_EQ(etags[0].href, annaPath);
    EXPECT_EQ(etags[0].etag, created.etag);

    // The token from the empty listing now gives an incremental answer that is not full and holds
    // exactly the one new card with its etag.
    const std::optional<CardDavChanges> added = book.changesSince(empty->token);
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->full);
    ASSERT_EQ(added->changed.size(), 1u);
    EXPECT_EQ(added->changed[0].href, annaPath);
    EXPECT_EQ(added->changed[0].etag, created.etag);
    EXPECT_TRUE(added->removed.empty());

    // An href the server does not have is left out of the result rather than failing the fetch, so
    // one card comes back for two asked.
    const std::vector<CardDavCard> fetched =
        book.fetch({annaPath, server.addressBookPath() + "nobody.vcf"});
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].href, annaPath);
    EXPECT_EQ(fetched[0].etag, created.etag);
    EXPECT_NE(fetched[0].vcard.find("FN:Anna Petrova\r\n"), std::string::npos) << fetched[0].vcard;

    // Replacing needs the card's current etag; the server then gives the new version an etag of
    // its own.
    const CardDavPut changed = book.put(annaPath, card("anna-1", "Anna Sidorova"), created.etag);
    EXPECT_TRUE(changed.stored);
    EXPECT_NE(changed.etag, created.etag);
    EXPECT_NE(server.getCard("anna-1.vcf").body.find("FN:Anna Sidorova"), std::string::npos);

    EXPECT_TRUE(book.remove(annaPath, changed.etag));
    EXPECT_EQ(server.getCard("anna-1.vcf").status, 404);
    // A second remove of the same href still reports success, because the card is gone either way.
    EXPECT_TRUE(book.remove(annaPath, changed.etag)) << "a card already gone counts as removed";

    const std::optional<CardDavChanges> removed = book.changesSince(added->token);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->full);
    EXPECT_EQ(removed->removed, std::vector<std::string>{annaPath});
}

TEST(QtCardDavServer, AStaleEtagNeitherOverwritesNorRemovesTheServersCard) {
    RadicaleServer server;
    QtCardDavServer book(server.addressBookUrl(), loginOf(server));
    const CardDavPut created = book.put("anna-1.vcf", card("anna-1", "Anna Petrova"), "");
    // The card is changed on the server behind the book's back, so created.etag no longer matches;
    // status / 100 == 2 accepts any 2xx answer.
    ASSERT_EQ(server.putCard("anna-1.vcf", card("anna-1", "Anna on the phone")).status / 100, 2);

    // Put and remove both carry the stale etag, are refused, and leave the server's version in
    // place.
    const CardDavPut stale = book.put(created.href, card("anna-1", "Anna Sidorova"), created.etag);
    EXPECT_FALSE(stale.stored);
    EXPECT_FALSE(book.remove(created.href, created.etag));
    EXPECT_NE(server.getCard("anna-1.vcf").body.find("FN:Anna on the phone"), std::string::npos);
}

TEST(QtCardDavServer, AnUnknownSyncTokenListsEverythingOnce) {
    RadicaleServer server;
    QtCardDavServer book(server.addressBookUrl(), loginOf(server));
    ASSERT_EQ(server.putCard("a.vcf", card("a", "Anna")).status, 201);
    ASSERT_EQ(server.putCard("b.vcf", card("b", "Boris")).status, 201);

    // A token the server does not know is not an error; the book falls back to a full listing of
    // both cards and a fresh token.
    const std::optional<CardDavChanges> changes =
        book.changesSince("http://radicale.org/ns/sync/0000");
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->full);
    EXPECT_EQ(changes->changed.size(), 2u);
    EXPECT_FALSE(changes->token.empty());
}

TEST(QtCardDavServer, FetchesManyCardsInBatches) {
    RadicaleServer server;
    QtCardDavServer book(server.addressBookUrl(), loginOf(server));
    // Two full batches and a partial one of 17, so the fetch has to split the hrefs and join the
    // answers of three requests.
    const int count = 2 * QtCardDavServer::fetchBatch + 17;
    std::vector<std::string> hrefs;
    for (int i = 0; i < count; ++i) {
        const std::string uid = "person-" + std::to_string(i);
        hrefs.push_back(book.put(uid + ".vcf", card(uid, "Person " + std::to_string(i)), "").href);
    }
    const std::vector<CardDavCard> cards = book.fetch(hrefs);
    ASSERT_EQ(cards.size(), hrefs.size());
    EXPECT_TRUE(std::all_of(cards.begin(), cards.end(), [](const CardDavCard& c) {
        // Each card must begin with BEGIN:VCARD at offset 0 and carry an etag, which shows that no
        // batch answer was truncated or lost its etags.
        return c.vcard.find("BEGIN:VCARD") == 0 && !c.etag.empty();
    }));
    EXPECT_EQ(book.listEtags().size(), hrefs.size());
}

TEST(QtCardDavServer, AWrongPasswordIsAnAuthenticationErrorNamingTheServer) {
    RadicaleServer server;
    DavLogin login = loginOf(server);
    login.password = "wrong";
    // The same check runs from the root, where discovery meets the refusal first, and from the
    // address book itself.
    for (const std::string& address : {server.rootUrl(), server.addressBookUrl()}) {
        QtCardDavServer book(address, login);
        std::string message;
        EXPECT_EQ(failureOf([&] { book.listEtags(); }, &message),
                  CardDavError::Kind::Authentication);
        // The message must name the host and port and must not contain the password.
        EXPECT_NE(message.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos)
            << message;
        EXPECT_EQ(message.find("wrong"), std::string::npos) << "the password is never shown";
    }
}

TEST(QtCardDavServer, AConnectionCutAnywhereIsANetworkError) {
    RadicaleServer server;
    // Thirty cards make the listing and fetch answers long, so the cut points reach into different
    // requests and responses.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(server
                      .putCard("p" + std::to_string(i) + ".vcf",
                               card("p" + std::to_string(i), "Person " + std::to_string(i)))
                      .status,
                  201);
    // Wherever the proxy cuts, from before the first byte to deep into the exchange, the failure
    // must come out as a network error and not as some other kind.
    for (const std::size_t cutAfter : {0u, 1u, 150u, 600u, 1300u, 3000u, 9000u}) {
        CuttingProxy proxy(server.port(), cutAfter);
        QtCardDavServer book(proxy.url("/"), loginOf(server));
        std::string message;
        const auto failure = failureOf(
            [&] {
                std::vector<std::string> hrefs;
                for (const CardDavEtag& etag : book.listEtags())
                    hrefs.push_back(etag.href);
                book.fetch(hrefs);
                book.put("new.vcf", card("new", "New Person"), "");
                book.listEtags();
            },
            &message);
        EXPECT_EQ(failure, CardDavError::Kind::Network)
            << "cut after " << cutAfter << " bytes: " << message;
    }
}

TEST(QtCardDavServer, AServerThatFallsSilentIsGivenUpAfterTheTimeLimit) {
    RadicaleServer server;
    // The proxy passes 200 bytes and then stops forwarding without closing, so only the 700 ms
    // time limit can end the wait.
    CuttingProxy proxy(server.port(), 200, CuttingProxy::Cut::Stall);
    DavLogin login = loginOf(server);
    login.timeout = std::chrono::milliseconds(700);
    QtCardDavServer book(proxy.url("/"), login);
    QElapsedTimer clock;
    clock.start();
    std::string message;
    EXPECT_EQ(failureOf([&] { book.listEtags(); }, &message), CardDavError::Kind::Network);
    // The call must return well before ten seconds, which shows the stall was ended by the limit
    // and not by waiting indefinitely.
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
}

TEST(QtCardDavServer, APlainHttpAddressOutsideThisMachineIsRefusedBeforeAnyRequest) {
    for (const std::string& address : {"http://example.invalid/dav/", "http://192.0.2.1/"}) {
        QtCardDavServer book(address, {.user = "anna", .password = "secret"});
        std::string message;
        EXPECT_EQ(failureOf([&] { book.listEtags(); }, &message), CardDavError::Kind::Unencrypted)
            << address;
        EXPECT_NE(message.find(address.substr(7, address.find('/', 7) - 7)), std::string::npos)
            << message;
        // Nothing may be sent at all, so the password never leaves the machine over plain HTTP.
        EXPECT_EQ(book.connection().bytesSent(), 0u) << address;
    }
    // A scheme other than http or https is a protocol error, checked with an empty login.
    QtCardDavServer ftp("ftp://127.0.0.1/", {});
    EXPECT_EQ(failureOf([&] { ftp.listEtags(); }), CardDavError::Kind::Protocol);
}

TEST(QtCardDavServer, ACertificateThatFailsVerificationIsTrustedOnlyByItsFingerprint) {
    RadicaleServer server(RadicaleServer::Transport::Https);
    const QByteArray fingerprint = QByteArray::fromStdString(server.certificateFingerprint());
    // A fingerprint that is not the server's, to show that trusting some other certificate does
    // not let this one pass.
    const QByteArray other = QByteArray(64, 'a');
    struct Case {
        const char* name;
        QByteArray trusted;
        bool works;
    };
    for (const Case& c :
         {Case{"nothing trusted", {}, false}, Case{"another certificate trusted", other, false},
          Case{"this one trusted", fingerprint, true},
          Case{"this one, upper case", fingerprint.toUpper(), true}}) {
        SCOPED_TRACE(c.name);
        DavLogin login = loginOf(server);
        login.trustedCertificate = c.trusted;
        QtCardDavServer book(server.rootUrl(), login);
        std::string message;
        const std::optional<CardDavError::Kind> failure =
            failureOf([&] { book.put("anna-1.vcf", card("anna-1", "Anna"), ""); }, &message);
        if (c.works) {
            EXPECT_FALSE(failure) << message;
            EXPECT_EQ(book.addressBookUrl(), server.addressBookUrl());
            // After a trusted connection no refused certificate is recorded.
            EXPECT_TRUE(book.connection().refusedCertificate().isEmpty());
            ASSERT_EQ(book.listEtags().size(), 1u);
            // Removing the card again lets the next case's create-only put succeed on the same
            // server.
            ASSERT_TRUE(book.remove(server.addressBookPath() + "anna-1.vcf", ""));
        } else {
            EXPECT_EQ(failure, CardDavError::Kind::Certificate) << message;
            EXPECT_NE(message.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos)
                << message;
            // On refusal the connection reports the server's real fingerprint even when another
            // one was trusted, so the user can be shown what to trust.
            EXPECT_EQ(book.connection().refusedCertificate(), fingerprint);
        }
    }
}

TEST(QtCardDavServer, CountsTheBytesItExchanges) {
    RadicaleServer server;
    QtCardDavServer book(server.addressBookUrl(), loginOf(server));
    const std::string vcard = card("anna-1", std::string(2000, 'A'));
    // Resolving the address book first keeps the discovery requests out of the byte counts
    // measured below.
    book.addressBookUrl();
    const quint64 sentBefore = book.connection().bytesSent();
    const CardDavPut put = book.put("anna-1.vcf", vcard, "");
    // The request must have sent at least the card's own bytes, and the fetch below must have
    // received at least as many.
    EXPECT_GE(book.connection().bytesSent() - sentBefore, vcard.size());
    const quint64 receivedBefore = book.connection().bytesReceived();
    book.fetch({put.href});
    EXPECT_GE(book.connection().bytesReceived() - receivedBefore, vcard.size());
}

} // namespace
} // namespace movrik
