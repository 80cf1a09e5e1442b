#pragma once

#include <string>
#include <vector>

namespace movrik {

class LangTexts;

// What one sync did, for the window's notice and the command line's output.
struct SyncSummary {
    // Sent to the address book.
    int uploadedNew = 0;
    int uploadedChanged = 0;
    int deletedThere = 0;
    // Taken into the card file.
    int downloadedNew = 0;
    int downloadedChanged = 0;
    int deletedHere = 0;
    // Persons changed on both sides: the card file's names of both versions, "Anna" and
    // "Anna (server)".
    std::vector<std::string> conflicts;
    // Persons whose letters the card file's code page cannot hold.
    std::vector<std::string> lettersLost;
    // What was not done this time, one line each; the next sync tries again.
    std::vector<std::string> problems;
    // The user stopped the sync; what was done is kept.
    bool cancelled = false;

    bool changedCardFile() const { return downloadedNew + downloadedChanged + deletedHere > 0; }

    // The summary as a text of lines ended by CR LF: the counts, then the conflicts, the
    // letters left out and the problems, each with its heading.
    std::string text(const LangTexts& texts) const;
};

} // namespace movrik
