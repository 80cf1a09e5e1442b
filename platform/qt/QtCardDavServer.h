#pragma once

#include "platform/CardDavServer.h"
#include "platform/qt/DavConnection.h"
#include "platform/qt/DavMultistatus.h"

#include <QUrl>

#include <optional>
#include <string>

namespace movrik {

// One address book on a CardDAV server (RFC 6352) over Qt Network. The address is either
// the address book's own or the server's: then the address book is found through
// /.well-known/carddav, the user's principal and its addressbook-home-set, at the first call.
// Every call waits for the server; none waits longer than the login's time limit of silence.
class QtCardDavServer : public CardDavServer {
public:
    QtCardDavServer(const std::string& address, DavLogin login);

    // The address book's URL, found on the server the first time.
    std::string addressBookUrl();

    std::vector<CardDavEtag> listEtags() override;
    std::optional<CardDavChanges> changesSince(const std::string& token) override;
    std::vector<CardDavCard> fetch(const std::vector<std::string>& hrefs) override;
    CardDavPut put(const std::string& href, const std::string& vcard,
                   const std::string& ifMatch) override;
    bool remove(const std::string& href, const std::string& etag) override;

    const DavConnection& connection() const { return connection_; }

    // How many cards one addressbook-multiget asks for.
    static constexpr int fetchBatch = 100;

private:
    const QUrl& book();
    QUrl findAddressBook();
    std::optional<DavResource> propfindSelf(const QUrl& url);
    std::optional<DavMultistatus> syncReport(const QString& token);
    DavMultistatus multistatus(const DavReply& reply, const char* what);
    [[noreturn]] void fail(const DavReply& reply, const char* what) const;
    QUrl cardUrl(const std::string& href);
    std::string hrefOf(const QUrl& url) const;
    bool isBook(const QString& href);

    QUrl start_;
    std::optional<QUrl> book_;
    DavConnection connection_;
};

} // namespace movrik
