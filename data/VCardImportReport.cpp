/*
 * Builds the import summary the user sees, in the code page. It starts with the translated line of
 * the three main counts, then adds a line for each nonzero count, a heading with "- " entries for
 * each nonempty list, and the notes of what was not kept, grouped by VCardNotKept. Every line
 * after the first is begun by CR LF, so the text never ends with a line break.
 */
#include "VCardImportReport.h"

#include "i18n/LangTexts.h"
#include "platform/TextEncoding.h"

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";

void appendList(std::string& text, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        text.append(LineBreak).append("- ").append(entry);
}

} // namespace

std::string VCardImportReport::summary(const LangTexts& texts, const TextEncoding& encoding) const {
    std::string text =
        texts.text(OwnText::VCardSummary, {std::to_string(imported), std::to_string(replaced),
                                           std::to_string(notReplaced)});
    // A count of zero adds no line, so an import with no problems shows only the first summary
    // line.
    const auto countLine = [&](std::string_view key, int count) {
        if (count > 0)
            text.append(LineBreak).append(texts.text(key, {std::to_string(count)}));
    };
    const auto listed = [&](std::string_view key, const std::vector<std::string>& entries) {
        if (entries.empty())
            return;
        text.append(LineBreak).append(texts.text(key));
        appendList(text, entries);
    };
    countLine(OwnText::VCardSameAgain, sameAgain);
    listed(OwnText::VCardNotReplacedNames, notReplacedNames);
    listed(OwnText::VCardRenamed, renamed);
    countLine(OwnText::VCardUnreadable, unreadableCards);
    countLine(OwnText::VCardWithoutName, withoutName);
    // These cards are listed right under their count line, with no heading of their own.
    appendList(text, withoutNameCards);
    countLine(OwnText::VCardNamesNotHeld, namesNotHeld);
    appendList(text, namesNotHeldCards);
    countLine(OwnText::VCardLeftOut, leftOut);

    if (!notKept.empty()) {
        text.append(LineBreak);
        notKept.appendSummary(text, OwnText::VCardNotKept, texts, encoding);
    }
    // The advice on characters follows a blank line. It appears when a name or any other value
    // lost characters.
    if (namesNotHeld > 0 || notKept.has(VCardProblem::CharactersDropped))
        text.append(LineBreak).append(LineBreak).append(texts.text(OwnText::VCardKeepCharacters));
    // The entries of namesCut are not put in here; only their heading ends the text.
    if (!namesCut.empty())
        text.append(LineBreak).append(texts.text(OwnText::VCardNamesCut));
    return text;
}

} // namespace movrik
