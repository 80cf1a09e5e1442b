/*
 * Talks CardDAV to one address book through a DavConnection. The first call that needs the book
 * runs discovery: a PROPFIND on the start address, then /.well-known/carddav, then the principal's
 * home set, and caches the result in book_. Discovery probes give up quietly with nullopt so that
 * the next step can be tried, while the sync, fetch, put and delete calls throw a protocol
 * CardDavError on an unexpected status. Hrefs handed out are encoded paths only, resolved against
 * the book.
 */
#include "QtCardDavServer.h"

#include "platform/qt/DavRequestBodies.h"

#include <algorithm>

namespace movrik {

namespace {

// Caps the sync-collection pages one syncReport follows, so a server that keeps marking answers
// truncated cannot loop forever.
constexpr int maxSyncPages = 100;

QUrl addressOf(const std::string& text) {
    QString address = QString::fromStdString(text).trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("https://"));
    return QUrl(address, QUrl::StrictMode);
}

// Without the trailing slash a relative href would replace the last path segment: "/books/main"
// resolved with "a.vcf" gives "/books/a.vcf", not "/books/main/a.vcf".
QUrl asFolder(QUrl url) {
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

CardDavError protocolError(const QString& text) {
    return CardDavError(CardDavError::Kind::Protocol, text.toStdString());
}

bool succeeded(int status) {
    return status >= 200 && status < 300;
}

// The statuses of a server that does not offer a report, or no longer knows the token.
bool refusedReport(int status) {
    return status == 400 || status == 403 || status == 405 || status == 409 || status == 412 ||
           status == 415 || status == 422 || status == 501;
}

} // namespace

// Nothing is sent here; the server is first contacted when book() is first needed.
QtCardDavServer::QtCardDavServer(const std::string& address, DavLogin login)
    : start_(addressOf(address)), connection_(std::move(login)) {}

std::string QtCardDavServer::addressBookUrl() {
    return book().toString(QUrl::FullyEncoded).toStdString();
}

// If findAddressBook throws, book_ stays empty and the next call runs discovery again.
const QUrl& QtCardDavServer::book() {
    if (!book_)
        book_ = asFolder(findAddressBook());
    return *book_;
}

void QtCardDavServer::fail(const DavReply& reply, const char* what) const {
    throw protocolError(QStringLiteral("The server %1 answered %2 to %3.")
                            .arg(DavConnection::serverName(reply.url))
                            .arg(reply.status)
                            .arg(QLatin1String(what)));
}

// Anything but a 207 whose body parses as a multistatus throws through fail().
DavMultistatus QtCardDavServer::multistatus(const DavReply& reply, const char* what) {
    DavMultistatus result;
    if (reply.status != 207 || !readDavMultistatus(reply.body, result))
        fail(reply, what);
    return result;
}

// Depth 0 asks about the URL itself only; the first resource in the answer is taken as that URL.
std::optional<DavResource> QtCardDavServer::propfindSelf(const QUrl& url) {
    const DavReply reply = connection_.send("PROPFIND", url, discoveryPropfind(), {{"Depth", "0"}});
    DavMultistatus result;
    if (reply.status != 207 || !readDavMultistatus(reply.body, result) || result.resources.empty())
        return std::nullopt;
    DavResource self = result.resources.front();
    // Hrefs are relative to where the answer came from, after redirects.
    self.href = reply.url.resolved(QUrl(self.href)).toString(QUrl::FullyEncoded);
    if (!self.principal.isEmpty())
        self.principal = reply.url.resolved(QUrl(self.principal)).toString(QUrl::FullyEncoded);
    for (QString& home : self.addressBookHome)
        home = reply.url.resolved(QUrl(home)).toString(QUrl::FullyEncoded);
    return self;
}

QUrl QtCardDavServer::findAddressBook() {
    std::optional<DavResource> here = propfindSelf(start_);
    if (here && here->addressBook)
        return start_;
    // The well-known address is tried only when the start gave no answer, or an answer without a
    // principal or a home set.
    if (!here || (here->principal.isEmpty() && here->addressBookHome.isEmpty()))
        here = propfindSelf(start_.resolved(QUrl(QStringLiteral("/.well-known/carddav"))));
    if (here && here->addressBook)
        return QUrl(here->href);
    QStringList homes = here ? here->addressBookHome : QStringList();
    // Falls back to the principal's own home set when the answer named a principal but no homes.
    if (homes.isEmpty() && here && !here->principal.isEmpty()) {
        if (const std::optional<DavResource> principal = propfindSelf(QUrl(here->principal)))
            homes = principal->addressBookHome;
    }
    const QString server = DavConnection::serverName(start_);
    if (homes.isEmpty())
        throw protocolError(QStringLiteral("No CardDAV address book was found at %1.")
                                .arg(start_.toDisplayString()));
    // Homes are tried in order; a home that does not answer 207 with a readable listing is
    // skipped, and the first home holding any book wins.
    for (const QString& home : homes) {
        const QUrl homeUrl = asFolder(QUrl(home));
        const DavReply reply =
            connection_.send("PROPFIND", homeUrl, discoveryPropfind(), {{"Depth", "1"}});
        DavMultistatus listing;
        if (reply.status != 207 || !readDavMultistatus(reply.body, listing))
            continue;
        std::vector<QUrl> books;
        for (const DavResource& resource : listing.resources)
            if (resource.addressBook)
                books.push_back(asFolder(homeUrl.resolved(QUrl(resource.href))));
        // The same address book first at every sync, whatever order the server lists them in.
        std::sort(books.begin(), books.end(),
                  [](const QUrl& a, const QUrl& b) { return a.path() < b.path(); });
        if (!books.empty())
            return books.front();
    }
    throw protocolError(
        QStringLiteral("The server %1 holds no address book for this user.").arg(server));
}

// Percent-encoding a bare name keeps characters such as '?', '#' or a space inside the path; for
// example, "a b.vcf" becomes "a%20b.vcf" instead of being parsed as an address.
QUrl QtCardDavServer::cardUrl(const std::string& href) {
    const QString text = QString::fromStdString(href);
    // A bare name ("uid.vcf") is the program's own and may hold any letter; a path is the server's.
    if (!text.contains(QLatin1Char('/')))
        return book().resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(text))));
    return book().resolved(QUrl(text));
}

// Keeps only the encoded path, dropping scheme and host, so hrefs compare equal whatever form the
// server used.
std::string QtCardDavServer::hrefOf(const QUrl& url) const {
    return url.path(QUrl::FullyEncoded).toStdString();
}

// Both sides end with '/', so "/book" and "/book/" both count as the book itself.
bool QtCardDavServer::isBook(const QString& href) {
    return asFolder(book().resolved(QUrl(href))).path() == book().path();
}

// Skips sub-collections, the book's own entry and any entry carrying a status outside 2xx; an
// entry with status 0 is kept.
std::vector<CardDavEtag> QtCardDavServer::listEtags() {
    const DavReply reply = connection_.send("PROPFIND", book(), etagPropfind(), {{"Depth", "1"}});
    std::vector<CardDavEtag> etags;
    for (const DavResource& resource : multistatus(reply, "PROPFIND").resources) {
        if (resource.collection || isBook(resource.href) ||
            (resource.status != 0 && !succeeded(resource.status)))
            continue;
        etags.push_back(
            {hrefOf(book().resolved(QUrl(resource.href))), resource.etag.toStdString()});
    }
    return etags;
}

// Follows pages with each new token and gathers the entries of all of them; a refused status on
// any page returns nullopt and drops what was gathered.
std::optional<DavMultistatus> QtCardDavServer::syncReport(const QString& token) {
    DavMultistatus all;
    QString since = token;
    for (int page = 0; page < maxSyncPages; ++page) {
        const DavReply reply =
            connection_.send("REPORT", book(), syncCollectionReport(since), {{"Depth", "0"}});
        if (refusedReport(reply.status))
            return std::nullopt;
        DavMultistatus part = multistatus(reply, "REPORT sync-collection");
        // A server that lists only part of the changes marks the address book itself 507
        // and takes the new token for the rest (RFC 6578, 3.6).
        bool truncated = false;
        for (DavResource& resource : part.resources) {
            if (isBook(resource.href))
                truncated = truncated || resource.status == 507;
            else
                all.resources.push_back(std::move(resource));
        }
        all.syncToken = part.syncToken;
        // An empty token, or one equal to the token just sent, also ends the loop, since asking
        // again could not make progress.
        if (!truncated || part.syncToken.isEmpty() || part.syncToken == since)
            return all;
        since = part.syncToken;
    }
    // After maxSyncPages pages the entries gathered so far go back together with the last token.
    return all;
}

// An empty token asks for every card, and the result is marked full.
std::optional<CardDavChanges> QtCardDavServer::changesSince(const std::string& token) {
    std::optional<DavMultistatus> report = syncReport(QString::fromStdString(token));
    CardDavChanges changes;
    changes.full = token.empty();
    // A token the server no longer knows: everything once more.
    if (!report && !token.empty()) {
        report = syncReport(QString());
        changes.full = true;
    }
    if (!report)
        return std::nullopt;
    changes.token = report->syncToken.toStdString();
    for (const DavResource& resource : report->resources) {
        const std::string href = hrefOf(book().resolved(QUrl(resource.href)));
        // A 404 entry means the card was removed; collections are left out of the changes.
        if (resource.status == 404)
            changes.removed.push_back(href);
        else if (!resource.collection)
            changes.changed.push_back({href, resource.etag.toStdString()});
    }
    return changes;
}

// Asks for fetchBatch cards per request: 250 hrefs take three requests, of 100, 100 and 50 cards.
std::vector<CardDavCard> QtCardDavServer::fetch(const std::vector<std::string>& hrefs) {
    std::vector<CardDavCard> cards;
    for (std::size_t first = 0; first < hrefs.size(); first += fetchBatch) {
        QStringList batch;
        for (std::size_t i = first; i < std::min(hrefs.size(), first + fetchBatch); ++i)
            batch << QString::fromStdString(hrefOf(cardUrl(hrefs[i])));
        const DavReply reply =
            connection_.send("REPORT", book(), multigetReport(batch), {{"Depth", "1"}});
        for (const DavResource& resource :
             multistatus(reply, "REPORT addressbook-multiget").resources) {
            if (resource.addressData.isEmpty())
                continue; // gone meanwhile
            cards.push_back({hrefOf(book().resolved(QUrl(resource.href))),
                             resource.etag.toStdString(), resource.addressData.toStdString()});
        }
    }
    return cards;
}

// An empty ifMatch sends If-None-Match: * so the PUT only creates a card; otherwise it only
// replaces the version with that etag.
CardDavPut QtCardDavServer::put(const std::string& href, const std::string& vcard,
                                const std::string& ifMatch) {
    const QUrl url = cardUrl(href);
    DavHeaders headers = {{"Content-Type", "text/vcard; charset=utf-8"}};
    if (ifMatch.empty())
        headers.append({QByteArray("If-None-Match"), QByteArray("*")});
    else
        headers.append({QByteArray("If-Match"), QByteArray::fromStdString(ifMatch)});
    const DavReply reply = connection_.send("PUT", url, QByteArray::fromStdString(vcard), headers);
    CardDavPut result;
    result.href = hrefOf(url);
    // A 412 means the precondition failed: the card already exists, or changed on the server. The
    // result keeps stored false and no etag.
    if (reply.status == 412)
        return result;
    if (!succeeded(reply.status))
        fail(reply, "PUT");
    result.stored = true;
    // The server may store the card under another name and say so in Location.
    if (!reply.location.isEmpty())
        result.href = hrefOf(url.resolved(QUrl::fromEncoded(reply.location)));
    result.etag = reply.etag.toStdString();
    return result;
}

// A 404 counts as removed, and a 412 returns false because the card changed since that etag; an
// empty etag deletes without any condition.
bool QtCardDavServer::remove(const std::string& href, const std::string& etag) {
    DavHeaders headers;
    if (!etag.empty())
        headers.append({QByteArray("If-Match"), QByteArray::fromStdString(etag)});
    const DavReply reply = connection_.send("DELETE", cardUrl(href), {}, headers);
    if (reply.status == 412)
        return false;
    if (reply.status == 404 || succeeded(reply.status))
        return true;
    fail(reply, "DELETE");
}

} // namespace movrik
