#include "VCardImportReport.h"

#include "TextEncoding.h"
#include "i18n/LangTexts.h"

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";

std::string withNumbers(std::string text, std::initializer_list<int> numbers) {
    int index = 1;
    for (const int number : numbers) {
        std::string placeholder(1, '%');
        placeholder += std::to_string(index++);
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), std::to_string(number));
    }
    return text;
}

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

} // namespace

std::string VCardImportReport::summary(const LangTexts& texts, const TextEncoding& encoding,
                                       std::size_t maxPersons) const {
    std::string text =
        withNumbers(texts.text(OwnText::VCardSummary), {imported, replaced, notReplaced});
    const std::pair<std::string_view, int> counts[] = {
        {OwnText::VCardUnreadable, unreadableCards},
        {OwnText::VCardNamesNotHeld, namesNotHeld},
        {OwnText::VCardLeftOut, leftOut},
    };
    for (const auto& [key, count] : counts) {
        if (count > 0)
            text.append(LineBreak).append(withNumbers(texts.text(key), {count}));
    }
    if (notKept.empty())
        return text;

    text.append(LineBreak).append(LineBreak).append(texts.text(OwnText::VCardNotKept));
    for (std::size_t i = 0; i < notKept.size() && i < maxPersons; ++i) {
        const PersonNotes& person = notKept[i];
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
    if (notKept.size() > maxPersons) {
        text.append(LineBreak).append(withNumbers(texts.text(OwnText::VCardMorePersons),
                                                  {static_cast<int>(notKept.size() - maxPersons)}));
    }
    return text;
}

} // namespace movrik
