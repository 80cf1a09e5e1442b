#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// One person of the card file paired with one card of the address book, as of the last
// sync that saw both.
struct SyncEntry {
    std::string uid;        // the person's UID, as the card file holds it
    std::string href;       // where the card is on the server
    std::string etag;       // the card's ETag when last seen; empty when the server gave none
    std::string vcard;      // the card's text when last seen or written (UTF-8)
    std::string personHash; // the person as of the last sync (personHash)
    bool operator==(const SyncEntry&) const = default;
};

// The link of a card file to an address book and what the last sync left, kept in the
// file "<card file>.sync" beside it. Never a password.
struct SyncState {
    std::string url;
    std::string user;
    // What the user chose to trust for this address book: the SHA-256 fingerprint (hex) of
    // one certificate that fails verification, and plain HTTP to an address outside this
    // machine. Unset in the files of links that never needed them.
    std::string trustedCertificate;
    bool plainHttpAllowed = false;
    std::string token; // the server's sync token; empty before the first sync
    // The code page the card file was in at the last sync ("UTF-8" or "single-byte"), which
    // the persons' hashes were taken in; empty before the first sync.
    std::string codePage;
    std::vector<SyncEntry> entries;
    bool operator==(const SyncState&) const = default;

    // "Friends.KVE" keeps its state in "Friends.KVE.sync".
    static std::filesystem::path pathFor(const std::filesystem::path& cardFile);

    // The state kept at path; nothing when the file does not exist (the card file is not
    // linked). A file that cannot be read, or that is not a whole state file, throws
    // FileError naming it: a damaged state is never taken as an empty one.
    static std::optional<SyncState> read(const std::filesystem::path& path);
    // Replaces the file at path with this state, the safe way (a new copy renamed over the
    // old one). Throws FileError.
    void write(const std::filesystem::path& path) const;

    // The file's text, and the state a text holds (nothing when it is damaged).
    std::string text() const;
    static std::optional<SyncState> parse(std::string_view text);
};

} // namespace movrik
