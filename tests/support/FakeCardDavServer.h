/*
 * Keeps the cards in a map keyed by href, with one version counter. Every change, whether from
 * put, remove or a test-side edit, stamps the href in changedAt_ with the next version, and the
 * sync token is that version written as a decimal string. changesSince reports the hrefs stamped
 * after the token, or lists every card when it does not know the token. Each overridden call first
 * goes through request(), which counts it and throws a network CardDavError once failAfter
 * requests have been answered; the only exception is changesSince while sync is off. ETags are
 * quoted numbers that keep increasing and are never reused.
 */
#pragma once

#include "platform/CardDavServer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace movrik::test {

// An address book in memory that answers as a CardDAV server does: ETags, sync tokens,
// conditional PUT and DELETE. Tests change it "from elsewhere" as another client would,
// and can make it cut off after a number of requests, give no ETags, or rewrite what it
// stores.
class FakeCardDavServer : public CardDavServer {
public:
    struct Card {
        std::string etag;
        std::string vcard;
    };

    // href ("/book/x.vcf") to card.
    std::map<std::string, Card> cards;
    bool offersSyncCollection = true;
    bool givesEtagOnPut = true;
    // What the server makes of a stored card; nothing for the text as given.
    std::function<std::string(const std::string&)> rewrite;
    // Requests answered before every further one fails as a dropped connection; -1 never.
    int failAfter = -1;
    // requests counts the answered requests; puts and deletes count only successful changes, and
    // fetchedCards counts the cards found rather than the calls made.
    int requests = 0;
    int puts = 0;
    int deletes = 0;
    int fetchedCards = 0;

    // A name without a leading slash is stored under /book/. The change is stamped, so the next
    // changesSince reports it.
    std::string putFromElsewhere(const std::string& name, const std::string& vcard) {
        const std::string href = pathOf(name);
        cards[href] = Card{nextEtag(), vcard};
        changed(href);
        return href;
    }
    // Removing an href that is not stored still stamps a change, which changesSince then reports
    // as removed.
    void removeFromElsewhere(const std::string& href) {
        cards.erase(href);
        changed(href);
    }
    // The cards whose text holds this.
    int count(const std::string& text) const {
        int found = 0;
        for (const auto& [href, card] : cards)
            found += card.vcard.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

    std::vector<CardDavEtag> listEtags() override {
        request();
        std::vector<CardDavEtag> listed;
        for (const auto& [href, card] : cards)
            listed.push_back({href, card.etag});
        return listed;
    }

    std::optional<CardDavChanges> changesSince(const std::string& token) override {
        if (!offersSyncCollection)
            return std::nullopt;
        request();
        CardDavChanges changes;
        changes.token = std::to_string(version_);
        // A token is known only when it is all digits and not beyond the current version. With
        // version 5, the token "7" gets a full listing, while "3" gets the hrefs stamped 4 or 5.
        const bool known = !token.empty() &&
                           token.find_first_not_of("0123456789") == std::string::npos &&
                           std::stoi(token) <= version_;
        if (!known) {
            changes.full = true;
            for (const auto& [href, card] : cards)
                changes.changed.push_back({href, card.etag});
            return changes;
        }
        const int since = std::stoi(token);
        // Stamps outlive their cards, so a card deleted after the token shows up in removed.
        for (const auto& [href, at] : changedAt_) {
            if (at <= since)
                continue;
            if (const auto card = cards.find(href); card != cards.end())
                changes.changed.push_back({href, card->second.etag});
            else
                changes.removed.push_back(href);
        }
        return changes;
    }

    std::vector<CardDavCard> fetch(const std::vector<std::string>& hrefs) override {
        request();
        std::vector<CardDavCard> found;
        for (const std::string& href : hrefs) {
            if (const auto card = cards.find(href); card != cards.end()) {
                found.push_back({href, card->second.etag, card->second.vcard});
                ++fetchedCards;
            }
        }
        return found;
    }

    CardDavPut put(const std::string& name, const std::string& vcard,
                   const std::string& ifMatch) override {
        request();
        const std::string href = pathOf(name);
        const auto card = cards.find(href);
        // An empty ifMatch only creates, and fails when the card exists. Otherwise the card must
        // exist with exactly that ETag; for example, a stored "\"2\"" against ifMatch "\"1\""
        // fails, and puts is not counted.
        if (ifMatch.empty() ? card != cards.end()
                            : card == cards.end() || card->second.etag != ifMatch)
            return {false, href, {}};
        ++puts;
        // The rewritten text is what later fetches return, under a fresh ETag.
        cards[href] = Card{nextEtag(), rewrite ? rewrite(vcard) : vcard};
        changed(href);
        return {true, href, givesEtagOnPut ? cards[href].etag : std::string()};
    }

    bool remove(const std::string& href, const std::string& etag) override {
        request();
        const auto card = cards.find(href);
        // Deleting a missing card succeeds without counting a delete. An empty etag deletes
        // unconditionally.
        if (card == cards.end())
            return true;
        if (!etag.empty() && card->second.etag != etag)
            return false;
        ++deletes;
        cards.erase(card);
        changed(href);
        return true;
    }

private:
    static std::string pathOf(const std::string& name) {
        return name.starts_with('/') ? name : "/book/" + name;
    }
    std::string nextEtag() { return "\"" + std::to_string(++etags_) + "\""; }
    void changed(const std::string& href) { changedAt_[href] = ++version_; }
    void request() {
        // A throwing request is not counted: with failAfter 2, the first two requests are answered
        // and every later one throws.
        if (failAfter >= 0 && requests >= failAfter)
            throw CardDavError(CardDavError::Kind::Network, "127.0.0.1: the connection was closed");
        ++requests;
    }

    int version_ = 0;
    int etags_ = 0;
    std::map<std::string, int> changedAt_;
};

} // namespace movrik::test
