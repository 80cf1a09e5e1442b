#pragma once

#include <string>
#include <vector>

namespace movrik {

// A person of the card file as the plan sees it.
struct PlanPerson {
    std::string uid;
    std::string name;
    std::string hash;       // personHash now
    std::string valuesHash; // valuesHash now
};

// A pair of the last sync (from the sync state).
struct PlanEntry {
    std::string uid;
    std::string href;
    std::string personHash; // the person then
    std::string cardHash;   // the card then (SyncMerge::cardHash of the text then)
};

// A card of the server that is new or whose ETag changed since the last sync, as fetched.
struct PlanCard {
    std::string href;
    std::string uid;  // as the card file would hold it
    std::string name; // as the card file would hold it
    std::string cardHash;
    std::string valuesHash; // of the person the card gives
};

enum class SyncAction {
    UploadNew,       // person: a new card on the server (for entry, one the server lost)
    UploadChanged,   // person, entry (and card, the newer text to change)
    DownloadNew,     // card (and entry, when the person it was paired with is gone)
    DownloadChanged, // person, entry, card
    DeleteHere,      // person, entry
    DeleteThere,     // entry
    Conflict,        // person, entry, card: changed on both sides
    Pair,            // person, card: one person on both sides, of equal values
    PairMerge,       // person, card: one person on both sides, of different values
    Refresh,         // entry, card (and person): the card's text changed, not its values
    Forget,          // entry: gone on both sides
};

struct SyncStep {
    SyncAction action;
    int person = -1; // index into the persons
    int entry = -1;  // into the entries
    int card = -1;   // into the cards
    bool operator==(const SyncStep&) const = default;
};

// What one sync does, decided from both sides without touching either. Each pair of the
// last sync is looked at once: a side that changed passes its change to the other; a
// person changed on both sides is a conflict, unless both sides now hold the same values;
// a side deleted deletes the other's, unless the other changed meanwhile, which restores
// it. A card whose values are what the last sync saw is no change, whatever its text or
// ETag (the server rewrote it, or gave no ETag for the program's own upload).
//
// New persons and new cards are paired by UID (a repeated sync after one cut off finds
// its own uploads so), and on the first sync (no entries) then by equal name; the rest go
// to the other side. removed lists the hrefs of cards gone from the server.
std::vector<SyncStep> planSync(const std::vector<PlanPerson>& persons,
                               const std::vector<PlanEntry>& entries,
                               const std::vector<PlanCard>& cards,
                               const std::vector<std::string>& removed);

} // namespace movrik
