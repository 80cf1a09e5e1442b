#pragma once

#include "SyncState.h"
#include "SyncSummary.h"
#include "data/CardFileState.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace movrik {

class CardDavServer;
class Dialogs;
class LangTexts;
class PathResolver;
class TextEncoding;

// The code pages a card file may be in, and the one a new card file starts in.
struct CardEncodings {
    const TextEncoding& singleByte;
    const TextEncoding& utf8;
    CardCodePage forNewCardFiles = CardCodePage::SingleByte;
    const TextEncoding& of(CardCodePage codePage) const {
        return codePage == CardCodePage::Utf8 ? utf8 : singleByte;
    }
};

// A sync that would delete many persons, refused without a question (the command line).
class SyncRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One sync of a card file with its address book. The card file is read the way an export
// reads it and written the way the program saves it (its code page, line ends, byte-order
// mark and the lines it does not read stay); its state beside it is written after it.
//
// Cut off at any point (an exception from the server, the program killed), the card file
// and the state stay whole: what was done on the server before is found again by the next
// sync, which pairs its own uploads by UID and compares contents, not only ETags, so that
// nothing is duplicated or lost.
class SyncSession {
public:
    // Deleting more than this many persons or cards, or more than a third of the card file,
    // in one sync asks first.
    static constexpr int ManyDeletions = 10;
    enum class ManyDeletionsRule { Ask, Refuse };

    SyncSession(CardDavServer& server, Dialogs& dialogs, const LangTexts& texts,
                const CardEncodings& encodings, const PathResolver& paths);

    // Told after each request to the server: how many of how many are done.
    void setProgress(std::function<void(int done, int total)> progress) {
        progress_ = std::move(progress);
    }
    // Set from another thread to stop the sync between two requests.
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    void setManyDeletionsRule(ManyDeletionsRule rule) { manyDeletions_ = rule; }

    // Syncs the card file at cardFile (created when missing) with the address book state
    // links it to, and writes the card file and then the state at SyncState::pathFor.
    // Throws CardDavError when the server fails (what was done so far is written first),
    // FileError for the card file or its state, and SyncRefused.
    SyncSummary run(const std::filesystem::path& cardFile, SyncState state);

private:
    class Run;

    CardDavServer& server_;
    Dialogs& dialogs_;
    const LangTexts& texts_;
    const CardEncodings& encodings_;
    const PathResolver& paths_;
    std::function<void(int, int)> progress_;
    const std::atomic<bool>* cancel_ = nullptr;
    ManyDeletionsRule manyDeletions_ = ManyDeletionsRule::Ask;
};

} // namespace movrik
