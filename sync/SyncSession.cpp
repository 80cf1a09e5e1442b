#include "SyncSession.h"

#include "PersonHash.h"
#include "SyncMerge.h"
#include "SyncPlan.h"
#include "data/CardFileSections.h"
#include "data/CardFormat.h"
#include "data/PersonFileName.h"
#include "data/PersonStore.h"
#include "data/PersonUid.h"
#include "data/PhotoFolder.h"
#include "data/Utf8.h"
#include "data/VCardConversion.h"
#include "i18n/LangTexts.h"
#include "platform/BinaryFile.h"
#include "platform/CardDavServer.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/PathResolver.h"
#include "platform/TextEncoding.h"
#include "platform/TextFile.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace movrik {

namespace {

// Long enough to tell persons apart, short enough for any file system.
constexpr std::size_t PhotoNameBytes = 60;

// The name of a new card: its UID with every character but letters, digits and "-._~@"
// written as %XX, so that no UID makes a path of it.
std::string hrefFor(std::string_view uid) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string href;
    for (const char c : uid) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
            c == '@') {
            href += c;
        } else {
            href += '%';
            href += Hex[byte >> 4];
            href += Hex[byte & 0xF];
        }
    }
    return href + ".vcf";
}

// The person's current state, for the sync state.
SyncEntry entryFor(const TMovrik& person, std::string href, std::string etag, std::string vcard) {
    return SyncEntry{person.Uid, std::move(href), std::move(etag), std::move(vcard),
                     personHash(person)};
}

} // namespace

// One sync's work, from reading the card file to writing its state.
class SyncSession::Run {
public:
    Run(SyncSession& session, const std::filesystem::path& cardFile, SyncState state)
        : s_(session), cardFile_(cardFile), state_(std::move(state)),
          cardFileName_(cardFileNameOf(cardFile.string())), photos_(session.paths_) {}

    SyncSummary run() {
        readCardFile();
        giveUids();
        readServer();
        plan();
        for (const SyncStep& step : steps_) {
            if (isLocal(step.action))
                apply(step);
        }
        try {
            int done = 0;
            const int total = serverSteps();
            for (const SyncStep& step : steps_) {
                if (isLocal(step.action))
                    continue;
                if (s_.cancel_ != nullptr && s_.cancel_->load()) {
                    summary_.cancelled = true;
                    keepOldToken_ = true;
                    break;
                }
                apply(step);
                if (s_.progress_)
                    s_.progress_(++done, total);
            }
        } catch (const CardDavError&) {
            // What was done so far is kept: the next sync takes it up from there.
            keepOldToken_ = true;
            write();
            throw;
        }
        tokenAfterOwnChanges();
        write();
        return summary_;
    }

private:
    // Reads the persons the way an export reads them: every section, each name once.
    void readCardFile() {
        if (fileExists(cardFile_)) {
            parts_ = readTextFileParts(cardFile_);
            const CardFileSections sections(parts_.text);
            layout_ = CardFileState::read(parts_, sections);
            if (layout_.unreadable)
                throw FileError(cardFile_, "holds no person a card file reader can find; "
                                           "not synced");
            for (const std::string_view name : sections.listedNames()) {
                TMovrik& person = persons_.emplace_back();
                person.clear(std::string(name));
                sections.readPerson(name, person);
                names_.insert(person.Name);
            }
        } else {
            layout_.codePage = s_.encodings_.forNewCardFiles;
            fileChanged_ = true;
        }
        removed_.assign(persons_.size(), false);
        encoding_ = &s_.encodings_.of(layout_.codePage);
    }

    // Every person synced has a UID of its own, kept in the card file: the one an export
    // gives it, and for a second person of one UID a new one.
    void giveUids() {
        std::unordered_set<std::string> seen;
        for (TMovrik& person : persons_) {
            if (person.Uid.empty() || seen.count(person.Uid) > 0) {
                std::string seed = person.Name;
                for (int n = 2; seen.count(person.Uid = derivedUid(cardFileName_, seed)) > 0; ++n)
                    seed = person.Name + " (" + std::to_string(n) + ")";
                fileChanged_ = true;
            }
            seen.insert(person.Uid);
        }
    }

    // What changed on the server, with the text of each card that is new or changed.
    void readServer() {
        std::unordered_map<std::string, const SyncEntry*> byHref;
        for (const SyncEntry& entry : state_.entries)
            byHref.emplace(entry.href, &entry);
        std::vector<CardDavEtag> listed;
        bool whole = true;
        if (std::optional<CardDavChanges> changes = s_.server_.changesSince(state_.token)) {
            whole = changes->full;
            listed = std::move(changes->changed);
            removed_hrefs_ = std::move(changes->removed);
            newToken_ = std::move(changes->token);
        } else {
            listed = s_.server_.listEtags();
            newToken_.clear();
        }
        std::unordered_set<std::string> present;
        std::vector<std::string> wanted;
        for (const CardDavEtag& card : listed) {
            present.insert(card.href);
            const auto known = byHref.find(card.href);
            // Its own upload, seen again with the ETag the server gave for it.
            if (known != byHref.end() && !card.etag.empty() && known->second->etag == card.etag)
                continue;
            wanted.push_back(card.href);
        }
        if (whole) {
            for (const SyncEntry& entry : state_.entries) {
                if (present.count(entry.href) == 0)
                    removed_hrefs_.push_back(entry.href);
            }
        }
        fetched_ = wanted.empty() ? std::vector<CardDavCard>() : s_.server_.fetch(wanted);
        // A card deleted between the listing and the fetch is gone.
        std::unordered_set<std::string> got;
        for (const CardDavCard& card : fetched_)
            got.insert(card.href);
        for (const std::string& href : wanted) {
            if (got.count(href) == 0 && byHref.count(href) > 0)
                removed_hrefs_.push_back(href);
        }
    }

    void plan() {
        std::vector<PlanPerson> persons;
        for (const TMovrik& person : persons_)
            persons.push_back({person.Uid, person.Name, personHash(person), valuesHash(person)});
        std::unordered_map<std::string, int> entryByHref;
        for (std::size_t e = 0; e < state_.entries.size(); ++e)
            entryByHref.emplace(state_.entries[e].href, static_cast<int>(e));
        std::vector<PlanEntry> entries;
        for (const SyncEntry& entry : state_.entries)
            entries.push_back({entry.uid, entry.href, entry.personHash, {}});
        std::vector<PlanCard> cards;
        for (const CardDavCard& fetched : fetched_) {
            ServerCard& card = cards_.emplace_back(SyncMerge::readCard(fetched.vcard, *encoding_));
            cards.push_back({fetched.href, card.person.Uid, card.person.Name,
                             SyncMerge::cardHash(card), valuesHash(card.person)});
            // Only the entries whose card came again need the hash of their last text.
            if (const auto e = entryByHref.find(fetched.href); e != entryByHref.end())
                entries[e->second].cardHash = hashOfText(state_.entries[e->second].vcard);
        }
        steps_ = planSync(persons, entries, cards, removed_hrefs_);
        askBeforeManyDeletions();
        entries_.assign(state_.entries.begin(), state_.entries.end());
        entryGone_.assign(entries_.size(), false);
    }

    std::string hashOfText(std::string_view vcard) const {
        return SyncMerge::cardHash(SyncMerge::readCard(vcard, *encoding_));
    }

    void askBeforeManyDeletions() {
        int here = 0;
        int there = 0;
        for (const SyncStep& step : steps_) {
            here += step.action == SyncAction::DeleteHere ? 1 : 0;
            there += step.action == SyncAction::DeleteThere ? 1 : 0;
        }
        const int count = here + there;
        if (count <= ManyDeletions && count * 3 <= static_cast<int>(persons_.size()))
            return;
        const std::string question = s_.texts_.text(OwnText::SyncMassDeletion,
                                                    {std::to_string(here), std::to_string(there)});
        if (s_.manyDeletions_ == ManyDeletionsRule::Refuse)
            throw SyncRefused(question);
        if (s_.dialogs_.askYesNo(s_.texts_.text(OwnText::Question), question, Answer::No) ==
            Answer::Yes)
            return;
        // Nothing is deleted: each side gets back what the other deleted.
        std::vector<std::string> restore;
        for (SyncStep& step : steps_) {
            if (step.action == SyncAction::DeleteHere)
                step.action = SyncAction::UploadNew;
            else if (step.action == SyncAction::DeleteThere && step.card < 0)
                restore.push_back(state_.entries[step.entry].href);
        }
        std::unordered_map<std::string, int> restored;
        for (CardDavCard& card :
             restore.empty() ? std::vector<CardDavCard>() : s_.server_.fetch(restore)) {
            restored.emplace(card.href, static_cast<int>(fetched_.size()));
            cards_.push_back(SyncMerge::readCard(card.vcard, *encoding_));
            fetched_.push_back(std::move(card));
        }
        for (SyncStep& step : steps_) {
            if (step.action != SyncAction::DeleteThere)
                continue;
            const auto found = step.card >= 0 ? std::optional<int>(step.card) : [&] {
                const auto at = restored.find(state_.entries[step.entry].href);
                return at == restored.end() ? std::optional<int>() : std::optional(at->second);
            }();
            if (found) {
                step.action = SyncAction::DownloadNew;
                step.card = *found;
            } else {
                step.action = SyncAction::Forget;
            }
        }
    }

    static bool isLocal(SyncAction action) {
        switch (action) {
        case SyncAction::Forget:
        case SyncAction::DeleteHere:
        case SyncAction::DownloadNew:
        case SyncAction::DownloadChanged:
        case SyncAction::Refresh:
        case SyncAction::Pair:
            return true;
        default:
            return false;
        }
    }

    int serverSteps() const {
        int count = 0;
        for (const SyncStep& step : steps_)
            count += isLocal(step.action) ? 0 : 1;
        return count;
    }

    void apply(const SyncStep& step) {
        switch (step.action) {
        case SyncAction::Forget:
            entryGone_[step.entry] = true;
            break;
        case SyncAction::DeleteHere:
            removed_[step.person] = true;
            names_.erase(persons_[step.person].Name);
            entryGone_[step.entry] = true;
            fileChanged_ = true;
            ++summary_.deletedHere;
            break;
        case SyncAction::DownloadNew:
            downloadNew(step);
            break;
        case SyncAction::DownloadChanged:
            downloadChanged(step);
            break;
        case SyncAction::Refresh: {
            SyncEntry& entry = entries_[step.entry];
            entry.etag = fetched_[step.card].etag;
            entry.vcard = fetched_[step.card].vcard;
            if (step.person >= 0)
                entry.personHash = personHash(persons_[step.person]);
            break;
        }
        case SyncAction::Pair:
            pair(step);
            break;
        case SyncAction::PairMerge:
            pairMerge(step);
            break;
        case SyncAction::DeleteThere:
            deleteThere(step);
            break;
        case SyncAction::UploadNew:
            uploadNew(step.person, step.entry >= 0 ? entries_[step.entry].vcard : std::string(),
                      step.entry);
            break;
        case SyncAction::UploadChanged:
            uploadChanged(step);
            break;
        case SyncAction::Conflict:
            conflict(step.person, step.entry, fetched_[step.card], cards_[step.card]);
            break;
        }
    }

    // --- Into the card file ---

    // A name no person of the card file has: the name itself, or "name (2)", "name (3)", ...
    std::string freeName(const std::string& name) const {
        std::string free = name;
        for (int n = 2; names_.count(free) > 0; ++n)
            free = name + " (" + std::to_string(n) + ")";
        return free;
    }

    void noteLetters(const ServerCard& card, const std::string& name) {
        if (card.lettersLost())
            summary_.lettersLost.push_back(name);
    }

    // The photos of the card that the person does not have yet go into the photo folder.
    void takePhotos(TMovrik& person, const ServerCard& card) {
        std::vector<std::optional<std::string>> bytes;
        for (const std::string& picture : person.Pictures) {
            try {
                bytes.push_back(readFileBytes(s_.paths_.resolve(picture), MaxImportedPhotoBytes));
            } catch (const FileError&) {
                bytes.emplace_back();
            }
        }
        SyncMerge::PhotoMatch match = SyncMerge::matchPhotos(person.Pictures, bytes, card.photos);
        person.Pictures = std::move(match.keptPictures);
        bool lost = false;
        const std::string stem = personFileName(
            encoding_->fromUtf8(utf8Prefix(encoding_->toUtf8(person.Name), PhotoNameBytes), lost));
        for (const std::size_t photo : match.newPhotos) {
            try {
                person.Pictures.push_back(
                    photos_.add(stem.empty() ? "photo" : stem, card.photos[photo]));
            } catch (const FileError& error) {
                summary_.problems.push_back(person.Name + ": " + error.reason());
            }
        }
    }

    // Adds a person made from a card; nothing when the card file has no room or the card
    // no name.
    std::optional<int> addPerson(const ServerCard& card, const std::string& href, std::string name,
                                 std::string uid) {
        if (name.empty()) {
            summary_.problems.push_back(href + ": no name the card file can hold");
            keepOldToken_ = true;
            return std::nullopt;
        }
        if (livePersons() >= PersonStore::Capacity) {
            summary_.problems.push_back(name + ": " + s_.texts_.text(OwnText::StoreFull));
            keepOldToken_ = true;
            return std::nullopt;
        }
        TMovrik person;
        person.clear(freeName(name));
        const std::string shown = person.Name;
        SyncMerge::takeServerValues(person, card.person);
        person.Name = shown;
        person.Uid = std::move(uid);
        takePhotos(person, card);
        noteLetters(card, person.Name);
        names_.insert(person.Name);
        persons_.push_back(std::move(person));
        removed_.push_back(false);
        fileChanged_ = true;
        return static_cast<int>(persons_.size()) - 1;
    }

    int livePersons() const {
        int count = 0;
        for (const bool gone : removed_)
            count += gone ? 0 : 1;
        return count;
    }

    void downloadNew(const SyncStep& step) {
        const CardDavCard& fetched = fetched_[step.card];
        const ServerCard& card = cards_[step.card];
        std::string uid = card.person.Uid;
        if (uid.empty())
            uid = step.entry >= 0 ? entries_[step.entry].uid
                                  : derivedUid(cardFileName_, fetched.href);
        const std::optional<int> added =
            addPerson(card, fetched.href, card.person.Name, std::move(uid));
        if (!added)
            return;
        const SyncEntry entry =
            entryFor(persons_[*added], fetched.href, fetched.etag, fetched.vcard);
        if (step.entry >= 0)
            entries_[step.entry] = entry;
        else
            newEntries_.push_back(entry);
        ++summary_.downloadedNew;
    }

    // Takes the card's values into the person; its name stays one of its own.
    void takeCard(TMovrik& person, const ServerCard& card) {
        const std::string oldName = person.Name;
        SyncMerge::takeServerValues(person, card.person);
        if (person.Name != oldName) {
            names_.erase(oldName);
            person.Name = freeName(person.Name);
            names_.insert(person.Name);
        }
        takePhotos(person, card);
        noteLetters(card, person.Name);
        fileChanged_ = true;
    }

    void downloadChanged(const SyncStep& step) {
        TMovrik& person = persons_[step.person];
        takeCard(person, cards_[step.card]);
        const CardDavCard& fetched = fetched_[step.card];
        entries_[step.entry] = entryFor(person, fetched.href, fetched.etag, fetched.vcard);
        ++summary_.downloadedChanged;
    }

    // A person on both sides: it takes the card's UID, so that the card keeps its own.
    void adoptUid(TMovrik& person, const ServerCard& card) {
        if (!card.person.Uid.empty() && card.person.Uid != person.Uid) {
            person.Uid = card.person.Uid;
            fileChanged_ = true;
        }
    }

    void pair(const SyncStep& step) {
        TMovrik& person = persons_[step.person];
        adoptUid(person, cards_[step.card]);
        const CardDavCard& fetched = fetched_[step.card];
        newEntries_.push_back(entryFor(person, fetched.href, fetched.etag, fetched.vcard));
    }

    // The first sync finds one person on both sides with different values: nothing is lost
    // and nothing doubled. The person keeps its values and takes from the card what it
    // lacks; the card is changed to match.
    void pairMerge(const SyncStep& step) {
        TMovrik& person = persons_[step.person];
        const ServerCard& card = cards_[step.card];
        const CardDavCard& fetched = fetched_[step.card];
        adoptUid(person, card);
        const TMovrik before = person;
        const auto addMissing = [](std::vector<std::string>& mine,
                                   const std::vector<std::string>& theirs) {
            for (const std::string& value : theirs) {
                if (std::find(mine.begin(), mine.end(), value) == mine.end())
                    mine.push_back(value);
            }
        };
        addMissing(person.Phones, card.person.Phones);
        addMissing(person.EMails, card.person.EMails);
        addMissing(person.WebAddresses, card.person.WebAddresses);
        if (person.AddressLines.empty())
            person.AddressLines = card.person.AddressLines;
        if (person.Birthday.empty())
            person.Birthday = card.person.Birthday;
        takePhotosMissing(person, card);
        if (!(person == before)) {
            fileChanged_ = true;
            ++summary_.downloadedChanged;
        }
        store(person, fetched.href, fetched.vcard, fetched.etag, -1);
    }

    // Like takePhotos, but the person's own pictures all stay.
    void takePhotosMissing(TMovrik& person, const ServerCard& card) {
        const std::vector<std::string> own = person.Pictures;
        takePhotos(person, card);
        for (const std::string& picture : own) {
            if (std::find(person.Pictures.begin(), person.Pictures.end(), picture) ==
                person.Pictures.end())
                person.Pictures.push_back(picture);
        }
    }

    // --- Onto the server ---

    // The card for the person, made from base.
    std::string cardText(const TMovrik& person, std::string_view base) const {
        const VCardContact mine = contactFromPerson(person, *encoding_, s_.paths_, person.Uid);
        return SyncMerge::cardForServer(person, mine, base, *encoding_);
    }

    // Stores the person's card over the server's card at href (base its text, etag its
    // ETag); a card that would not change is not sent. The pair is kept in entry, or in a
    // new one. Returns false when the server's card changed meanwhile (412).
    bool store(const TMovrik& person, const std::string& href, const std::string& base,
               const std::string& etag, int entry) {
        const std::string text = cardText(person, base);
        SyncEntry kept = entryFor(person, href, etag, base);
        if (text != base) {
            const CardDavPut put = s_.server_.put(href, text, etag);
            if (!put.stored)
                return false;
            kept = entryFor(person, put.href.empty() ? href : put.href, put.etag, text);
            stored_[kept.href] = put.etag;
            ++summary_.uploadedChanged;
        }
        if (entry >= 0)
            entries_[entry] = std::move(kept);
        else
            newEntries_.push_back(std::move(kept));
        return true;
    }

    void uploadNew(int p, const std::string& base, int entry) {
        TMovrik& person = persons_[p];
        const std::string href = hrefFor(person.Uid);
        const std::string text = cardText(person, base);
        const CardDavPut put = s_.server_.put(href, text, "");
        if (put.stored) {
            const SyncEntry kept =
                entryFor(person, put.href.empty() ? href : put.href, put.etag, text);
            stored_[kept.href] = put.etag;
            if (entry >= 0)
                entries_[entry] = kept;
            else
                newEntries_.push_back(kept);
            ++summary_.uploadedNew;
            return;
        }
        // A card of that name is there already: the program's own, from a sync cut off
        // before it wrote its state, or another one of the same UID. Merged once.
        if (entry >= 0)
            entryGone_[entry] = true;
        std::vector<CardDavCard> there = s_.server_.fetch({href});
        if (there.empty() ||
            !store(person, there.front().href, there.front().vcard, there.front().etag, -1))
            notDone(person.Name);
    }

    void uploadChanged(const SyncStep& step) {
        TMovrik& person = persons_[step.person];
        SyncEntry& entry = entries_[step.entry];
        const std::string base = step.card >= 0 ? fetched_[step.card].vcard : entry.vcard;
        const std::string etag = step.card >= 0 ? fetched_[step.card].etag : entry.etag;
        if (store(person, entry.href, base, etag, step.entry))
            return;
        // Changed on the server meanwhile (412): fetched and decided again, once.
        std::vector<CardDavCard> there = s_.server_.fetch({entry.href});
        if (there.empty()) {
            uploadNew(step.person, entry.vcard, step.entry);
            return;
        }
        const ServerCard card = SyncMerge::readCard(there.front().vcard, *encoding_);
        const bool valuesChanged = SyncMerge::cardHash(card) != hashOfText(entry.vcard) &&
                                   valuesHash(card.person) != valuesHash(person);
        if (valuesChanged) {
            conflict(step.person, step.entry, there.front(), card);
            return;
        }
        if (!store(person, entry.href, there.front().vcard, there.front().etag, step.entry))
            notDone(person.Name);
    }

    void deleteThere(const SyncStep& step) {
        SyncEntry& entry = entries_[step.entry];
        const std::string etag = step.card >= 0 ? fetched_[step.card].etag : entry.etag;
        if (s_.server_.remove(entry.href, etag)) {
            deleted_.insert(entry.href);
            entryGone_[step.entry] = true;
            ++summary_.deletedThere;
            return;
        }
        // Changed on the server since: it comes back into the card file.
        std::vector<CardDavCard> there = s_.server_.fetch({entry.href});
        if (there.empty()) {
            entryGone_[step.entry] = true;
            return;
        }
        fetched_.push_back(std::move(there.front()));
        cards_.push_back(SyncMerge::readCard(fetched_.back().vcard, *encoding_));
        downloadNew({SyncAction::DownloadNew, -1, step.entry, static_cast<int>(cards_.size()) - 1});
    }

    // Both kept: the server's version comes in as a person of its own name, paired with the
    // server's card; the card file's version goes up as a new card of a new UID.
    void conflict(int p, int e, const CardDavCard& fetched, const ServerCard& card) {
        const std::string ownName = persons_[p].Name;
        const std::string oldUid = persons_[p].Uid;
        // The last version both sides had keeps what the card file has no place for.
        const std::string base = entries_[e].vcard;
        const std::string copyName = s_.texts_.text(
            OwnText::SyncServerCopy, {card.person.Name.empty() ? ownName : card.person.Name});
        const std::optional<int> added = addPerson(
            card, fetched.href, copyName, card.person.Uid.empty() ? oldUid : card.person.Uid);
        if (!added)
            return;
        entries_[e] = entryFor(persons_[*added], fetched.href, fetched.etag, fetched.vcard);
        // The same conflict met again, after a sync cut off, gives the same UID.
        TMovrik& own = persons_[p];
        own.Uid = derivedUid(cardFileName_, oldUid + "\n" + SyncMerge::cardHash(card));
        uploadNew(p, base, -1);
        summary_.conflicts.push_back(own.Name + " / " + persons_[*added].Name);
        fileChanged_ = true;
    }

    // The token was given before this sync's own changes, which the next sync would then be
    // told about again, each card of them. When the server reports nothing since but those
    // changes, its newer token is kept instead.
    void tokenAfterOwnChanges() {
        if (keepOldToken_ || newToken_.empty() || (stored_.empty() && deleted_.empty()))
            return;
        try {
            const std::optional<CardDavChanges> since = s_.server_.changesSince(newToken_);
            if (!since || since->full)
                return;
            for (const CardDavEtag& changed : since->changed) {
                const auto own = stored_.find(changed.href);
                if (own == stored_.end() || own->second.empty() || own->second != changed.etag)
                    return;
            }
            for (const std::string& href : since->removed) {
                if (deleted_.count(href) == 0)
                    return;
            }
            newToken_ = since->token;
        } catch (const CardDavError&) {
            // The token from before serves as well, at the cost of a longer report.
        }
    }

    void notDone(const std::string& name) {
        summary_.problems.push_back(name + ": changed on the server during the sync");
        keepOldToken_ = true;
    }

    // --- Writing ---

    void write() {
        if (fileChanged_)
            writeCardFile();
        state_.token = keepOldToken_ ? state_.token : newToken_;
        std::vector<SyncEntry> entries;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            if (!entryGone_[e])
                entries.push_back(std::move(entries_[e]));
        }
        for (SyncEntry& entry : newEntries_)
            entries.push_back(std::move(entry));
        state_.entries = std::move(entries);
        state_.write(SyncState::pathFor(cardFile_));
    }

    void writeCardFile() {
        // Another program's change since the file was read is never written over.
        if (layout_.changedOnDisk(fileSnapshot(cardFile_)))
            throw FileError(cardFile_, "changed by another program during the sync; the card "
                                       "file was not written, sync again");
        std::string sections;
        for (std::size_t i = 0; i < persons_.size(); ++i) {
            if (removed_[i])
                continue;
            if (!endsWithLineEnd(sections, layout_.lineEnding))
                sections.append(lineBreak(layout_.lineEnding));
            CardFormat::appendSection(sections, persons_[i], layout_.lineEnding);
        }
        layout_.onDisk = replaceFile(cardFile_, layout_.fileBytes(sections));
    }

    SyncSession& s_;
    std::filesystem::path cardFile_;
    SyncState state_;
    std::string cardFileName_;
    PhotoFolder photos_;

    TextFileParts parts_;
    CardFileState layout_;
    const TextEncoding* encoding_ = nullptr;
    std::vector<TMovrik> persons_;
    std::vector<bool> removed_;
    std::unordered_set<std::string> names_;
    bool fileChanged_ = false;

    std::vector<std::string> removed_hrefs_;
    std::string newToken_;
    bool keepOldToken_ = false;
    std::vector<CardDavCard> fetched_;
    std::vector<ServerCard> cards_;
    std::vector<SyncStep> steps_;

    std::vector<SyncEntry> entries_;
    std::vector<bool> entryGone_;
    std::vector<SyncEntry> newEntries_;
    // What this sync changed on the server: the cards stored, with their ETags, and deleted.
    std::unordered_map<std::string, std::string> stored_;
    std::unordered_set<std::string> deleted_;
    SyncSummary summary_;
};

SyncSession::SyncSession(CardDavServer& server, Dialogs& dialogs, const LangTexts& texts,
                         const CardEncodings& encodings, const PathResolver& paths)
    : server_(server), dialogs_(dialogs), texts_(texts), encodings_(encodings), paths_(paths) {}

SyncSummary SyncSession::run(const std::filesystem::path& cardFile, SyncState state) {
    return Run(*this, cardFile, std::move(state)).run();
}

} // namespace movrik
