/*
 * Gathers, for each person, the notes of what their cards could not keep, and writes them as a
 * summary grouped by kind of problem. add keeps the persons in the order they came. appendSummary
 * walks all notes once and appends each person's name under its kind in a sorted map. It then
 * writes the heading and one "- kind:" line per kind, with the collected names beneath it. Names
 * are already in the code page, while details arrive in UTF-8 and are converted as they are
 * written.
 */
#include "VCardNotKept.h"

#include "i18n/LangTexts.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <map>
#include <utility>

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";
// Before each person under a kind, one to a line, so that a long list stays readable.
constexpr std::string_view PersonIndent = "  ";

// Maps each problem to the key of its text; a value outside the listed problems gives an empty
// key.
std::string_view problemKey(VCardProblem problem) {
    switch (problem) {
    case VCardProblem::BirthdayWithoutYear:
        return OwnText::VCardBirthdayWithoutYear;
    case VCardProblem::BirthdayUnreadable:
        return OwnText::VCardBirthdayUnreadable;
    case VCardProblem::PhotoLink:
        return OwnText::VCardPhotoLink;
    case VCardProblem::PhotoDamaged:
        return OwnText::VCardPhotoDamaged;
    case VCardProblem::PhotoTooLarge:
        return OwnText::VCardPhotoTooLarge;
    case VCardProblem::PhotoNotSaved:
        return OwnText::VCardPhotoNotSaved;
    case VCardProblem::NotUtf8:
        return OwnText::VCardNotUtf8;
    case VCardProblem::ValueTooLong:
        return OwnText::VCardValueTooLong;
    case VCardProblem::CharactersDropped:
        return OwnText::VCardCharactersDropped;
    case VCardProblem::PropertyNotKept:
        return OwnText::VCardPropertyNotKept;
    case VCardProblem::PictureNotRead:
        return OwnText::VCardPictureNotRead;
    case VCardProblem::PictureTooLarge:
        return OwnText::VCardPictureTooLarge;
    }
    return {};
}

// A kind of note: the problem, and for a property not kept which one it is.
using Kind = std::pair<VCardProblem, std::string>;

// Notes of a property not kept are told apart by the property their detail names, so each such
// property becomes a kind of its own. For every other problem the detail does not split the kind.
Kind kindOf(const VCardNote& note) {
    return {note.problem,
            note.problem == VCardProblem::PropertyNotKept ? note.detail : std::string()};
}

} // namespace

void VCardNotKept::add(std::string_view name, std::vector<VCardNote> notes) {
    if (!notes.empty())
        persons_.push_back({std::string(name), std::move(notes)});
}

bool VCardNotKept::has(VCardProblem problem) const {
    return std::any_of(persons_.begin(), persons_.end(), [problem](const PersonNotes& person) {
        return std::any_of(person.notes.begin(), person.notes.end(),
                           [problem](const VCardNote& note) { return note.problem == problem; });
    });
}

void VCardNotKept::appendSummary(std::string& text, std::string_view headingKey,
                                 const LangTexts& texts, const TextEncoding& encoding) const {
    if (persons_.empty())
        return;
    // Each kind in the order of the problems, its persons in the order they came.
    std::map<Kind, std::string> byKind;
    for (const PersonNotes& person : persons_) {
        for (const VCardNote& note : person.notes) {
            std::string& names = byKind[kindOf(note)];
            names.append(LineBreak).append(PersonIndent).append(person.name);
            // For a property not kept, the detail already names the kind, so it is not repeated
            // after the person.
            if (!note.detail.empty() && note.problem != VCardProblem::PropertyNotKept) {
                // Whether the conversion lost characters is not used here.
                bool lost = false;
                names.append(" (").append(encoding.fromUtf8(note.detail, lost)).append(")");
            }
        }
    }
    text.append(LineBreak).append(texts.text(headingKey));
    // Each kind's names already begin with CR LF and the indent, so they follow the "- kind:" line
    // one to a line.
    for (const auto& [kind, names] : byKind) {
        bool lost = false;
        const std::string kindText =
            kind.first == VCardProblem::PropertyNotKept
                ? texts.text(problemKey(kind.first), {encoding.fromUtf8(kind.second, lost)})
                : texts.text(problemKey(kind.first));
        text.append(LineBreak).append("- ").append(kindText).append(":").append(names);
    }
}

} // namespace movrik
