/*
 * Plans one sync from three inputs without acting on them: the card file's persons, the last
 * sync's pairs and the fetched server cards. Persons are indexed by UID and cards by href. Each
 * entry is decided once from the hashes and the removed hrefs, marking the person and card it
 * reaches. Unmarked cards then pair with unmarked persons by UID, then by name on the first sync.
 * The rest become downloads, then uploads.
 */
#include "SyncPlan.h"

#include <unordered_map>
#include <unordered_set>

namespace movrik {

namespace {

// Index by a key, the first of each key counting.
template <typename T, typename Key>
std::unordered_map<std::string, int> indexBy(const std::vector<T>& items, Key key) {
    std::unordered_map<std::string, int> index;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Empty keys are left out, so a person without UID or a card without href is never found
        // by an entry; emplace keeps the first of duplicates.
        if (!key(items[i]).empty())
            index.emplace(key(items[i]), static_cast<int>(i));
    }
    return index;
}

int find(const std::unordered_map<std::string, int>& index, const std::string& key) {
    const auto found = index.find(key);
    return found == index.end() ? -1 : found->second;
}

SyncStep pairStep(const std::vector<PlanPerson>& persons, const std::vector<PlanCard>& cards,
                  int person, int card) {
    const bool same = persons[person].valuesHash == cards[card].valuesHash;
    return {same ? SyncAction::Pair : SyncAction::PairMerge, person, -1, card};
}

} // namespace

std::vector<SyncStep> planSync(const std::vector<PlanPerson>& persons,
                               const std::vector<PlanEntry>& entries,
                               const std::vector<PlanCard>& cards,
                               const std::vector<std::string>& removed) {
    const auto personByUid = indexBy(persons, [](const PlanPerson& p) { return p.uid; });
    const auto cardByHref = indexBy(cards, [](const PlanCard& c) { return c.href; });
    const std::unordered_set<std::string> gone(removed.begin(), removed.end());
    std::vector<bool> personDone(persons.size(), false);
    std::vector<bool> cardDone(cards.size(), false);
    std::vector<SyncStep> steps;

    for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
        const PlanEntry& entry = entries[e];
        const int person = find(personByUid, entry.uid);
        const int card = find(cardByHref, entry.href);
        // Marked even when unchanged, so these never take part in the pairing of new persons and
        // cards below.
        if (person >= 0)
            personDone[person] = true;
        if (card >= 0)
            cardDone[card] = true;
        const bool personChanged = person >= 0 && persons[person].hash != entry.personHash;
        // A href listed as removed whose card was still fetched counts as present.
        const bool serverGone = gone.count(entry.href) > 0 && card < 0;
        const bool serverChanged = card >= 0 && cards[card].cardHash != entry.cardHash;
        if (serverGone) {
            if (person < 0)
                steps.push_back({SyncAction::Forget, -1, e, -1});
            else if (personChanged)
                steps.push_back({SyncAction::UploadNew, person, e, -1});
            else
                steps.push_back({SyncAction::DeleteHere, person, e, -1});
        } else if (person < 0) {
            // The person was deleted here: a card changed since the last sync comes back as new,
            // otherwise it is deleted there; card is -1 when the server card was not fetched.
            if (serverChanged)
                steps.push_back({SyncAction::DownloadNew, -1, e, card});
            else
                steps.push_back({SyncAction::DeleteThere, -1, e, card});
        } else if (personChanged && serverChanged) {
            // Changed on both sides to equal values is only a refresh, not a conflict.
            const bool agree = persons[person].valuesHash == cards[card].valuesHash;
            steps.push_back({agree ? SyncAction::Refresh : SyncAction::Conflict, person, e, card});
        } else if (personChanged) {
            steps.push_back({SyncAction::UploadChanged, person, e, card});
        } else if (serverChanged) {
            steps.push_back({SyncAction::DownloadChanged, person, e, card});
        } else if (card >= 0) {
            steps.push_back({SyncAction::Refresh, person, e, card});
        }
    }

    // New on both sides: the same person by UID, or on the first sync by name.
    std::unordered_map<std::string, int> newByUid;
    std::unordered_multimap<std::string, int> newByName;
    for (int p = 0; p < static_cast<int>(persons.size()); ++p) {
        if (personDone[p])
            continue;
        // A person without UID sits under the empty key, which no card looks up, since cards
        // without UID are skipped below.
        newByUid.emplace(persons[p].uid, p);
        newByName.emplace(persons[p].name, p);
    }
    const auto take = [&](int p) {
        personDone[p] = true;
        newByUid.erase(persons[p].uid);
        // Only p's own entry is erased; other persons of the same name stay pairable.
        for (auto [at, end] = newByName.equal_range(persons[p].name); at != end; ++at) {
            if (at->second == p) {
                newByName.erase(at);
                break;
            }
        }
    };
    for (int c = 0; c < static_cast<int>(cards.size()); ++c) {
        if (cardDone[c] || cards[c].uid.empty())
            continue;
        if (const int p = find(newByUid, cards[c].uid); p >= 0) {
            take(p);
            cardDone[c] = true;
            steps.push_back(pairStep(persons, cards, p, c));
        }
    }
    const bool firstSync = entries.empty();
    for (int c = 0; c < static_cast<int>(cards.size()); ++c) {
        if (cardDone[c])
            continue;
        cardDone[c] = true;
        // By name only on the first sync; of several persons with that name, find gives any one.
        const auto named = firstSync ? newByName.find(cards[c].name) : newByName.end();
        if (named != newByName.end()) {
            const int p = named->second;
            take(p);
            steps.push_back(pairStep(persons, cards, p, c));
        } else {
            steps.push_back({SyncAction::DownloadNew, -1, -1, c});
        }
    }
    for (int p = 0; p < static_cast<int>(persons.size()); ++p) {
        if (!personDone[p])
            steps.push_back({SyncAction::UploadNew, p, -1, -1});
    }
    return steps;
}

} // namespace movrik
