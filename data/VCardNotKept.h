#pragma once

#include "VCardContact.h"

#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class LangTexts;
class TextEncoding;

// What the cards of an import or export held that did not come through, and for whom, as
// the summaries list it: by kind, each kind with the persons it concerns.
class VCardNotKept {
public:
    struct PersonNotes {
        std::string name; // in the code page
        std::vector<VCardNote> notes;
    };

    // Remembers the notes of one person; a person without notes is not remembered.
    void add(std::string_view name, std::vector<VCardNote> notes);

    bool empty() const { return persons_.empty(); }
    const std::vector<PersonNotes>& persons() const { return persons_; }
    bool has(VCardProblem problem) const;

    // Appends, each on a line of its own begun by CR LF, the heading, a line per kind
    // ("- kind:") and below it a line per person ("  name (detail)"). Nothing when there
    // are no notes.
    void appendSummary(std::string& text, std::string_view headingKey, const LangTexts& texts,
                       const TextEncoding& encoding) const;

private:
    std::vector<PersonNotes> persons_;
};

} // namespace movrik
