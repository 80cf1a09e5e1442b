#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movrik {

// One card of an address book as the server holds it. The href is the card's path on the
// server as the server names it; the vCard is its text as UTF-8.
struct CardDavCard {
    std::string href;
    std::string etag;
    std::string vcard;
};

struct CardDavEtag {
    std::string href;
    std::string etag;
};

// What changed in the address book since a sync token. When the server no longer knows the
// token, the whole address book is listed once and full is set: every card not in changed
// is gone.
struct CardDavChanges {
    bool full = false;
    std::vector<CardDavEtag> changed;
    std::vector<std::string> removed; // hrefs
    std::string token;                // to give next time
};

struct CardDavPut {
    bool stored = false; // false: the card changed on the server since ifMatch (412)
    std::string href;    // where the card now is
    std::string etag;    // empty when the server gave none
};

// Why talking to the server failed, in one line that names the server.
class CardDavError : public std::runtime_error {
public:
    // Unencrypted: the sync would go to an http address the user has not allowed, or a
    // server redirects it from https to http.
    enum class Kind { Network, Authentication, Certificate, Unencrypted, Protocol };
    CardDavError(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// One CardDAV address book. Every call blocks until the server answered and throws
// CardDavError when it could not be done. Tests run it against a real server.
class CardDavServer {
public:
    virtual ~CardDavServer() = default;

    // Every card's href and ETag.
    virtual std::vector<CardDavEtag> listEtags() = 0;
    // The changes since token ("" for all cards, with a first token); nothing when the server
    // offers no sync-collection report.
    virtual std::optional<CardDavChanges> changesSince(const std::string& token) = 0;
    // The cards of these hrefs, fetched in batches; a card deleted meanwhile is left out.
    virtual std::vector<CardDavCard> fetch(const std::vector<std::string>& hrefs) = 0;
    // Stores a card. An empty ifMatch creates a new card (If-None-Match: *) at href, a name
    // relative to the address book ("uid.vcf") or a path the server gave.
    virtual CardDavPut put(const std::string& href, const std::string& vcard,
                           const std::string& ifMatch) = 0;
    // Deletes a card if it is still at etag; false when it changed meanwhile (412). A card
    // that is already gone counts as deleted.
    virtual bool remove(const std::string& href, const std::string& etag) = 0;
};

} // namespace movrik
