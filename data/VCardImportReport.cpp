#include "VCardImportReport.h"

#include "TextEncoding.h"
#include "i18n/LangTexts.h"

#include <algorithm>

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";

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
    }
    return {};
}

bool droppedCharacters(const VCardImportReport::PersonNotes& person) {
    return std::any_of(person.notes.begin(), person.notes.end(), [](const VCardNote& note) {
        return note.problem == VCardProblem::CharactersDropped;
    });
}

} // namespace

std::string VCardImportReport::summary(const LangTexts& texts, const TextEncoding& encoding) const {
    std::string text =
        texts.text(OwnText::VCardSummary, {std::to_string(imported), std::to_string(replaced),
                                           std::to_string(notReplaced)});
    const auto countLine = [&](std::string_view key, int count) {
        text.append(LineBreak).append(texts.text(key, {std::to_string(count)}));
    };
    if (unreadableCards > 0)
        countLine(OwnText::VCardUnreadable, unreadableCards);
    if (namesNotHeld > 0) {
        countLine(OwnText::VCardNamesNotHeld, namesNotHeld);
        for (const std::string& card : namesNotHeldCards)
            text.append(LineBreak).append("- ").append(card);
    }
    if (leftOut > 0)
        countLine(OwnText::VCardLeftOut, leftOut);

    if (!notKept.empty()) {
        text.append(LineBreak).append(LineBreak).append(texts.text(OwnText::VCardNotKept));
        for (const PersonNotes& person : notKept) {
            text.append(LineBreak).append(person.name).append(": ");
            for (std::size_t k = 0; k < person.notes.size(); ++k) {
                const VCardNote& note = person.notes[k];
                if (k > 0)
                    text.append("; ");
                text.append(texts.text(problemKey(note.problem)));
                if (!note.detail.empty()) {
                    bool lost = false;
                    text.append(" (").append(encoding.fromUtf8(note.detail, lost)).append(")");
                }
            }
        }
    }
    if (namesNotHeld > 0 || std::any_of(notKept.begin(), notKept.end(), droppedCharacters))
        text.append(LineBreak).append(LineBreak).append(texts.text(OwnText::VCardKeepCharacters));
    return text;
}

} // namespace movrik
