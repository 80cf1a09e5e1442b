/*
 * Builds the summary text from the language texts. A single counts text is filled with the six
 * counts: sent new, sent changed, deleted there, taken new, taken changed and deleted here. Each
 * non-empty list follows under its heading, and the cancelled line comes last, all joined by CR
 * LF.
 */
#include "SyncSummary.h"

#include "i18n/LangTexts.h"

namespace movrik {

namespace {

// An empty list adds nothing, not even its heading. Each line is preceded by CR LF, so the text
// never ends with a line break.
void appendList(std::string& text, std::string_view heading,
                const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    text.append("\r\n").append(heading);
    for (const std::string& line : lines)
        text.append("\r\n").append(line);
}

} // namespace

std::string SyncSummary::text(const LangTexts& texts) const {
    std::string text = texts.text(OwnText::SyncSummary,
                                  {std::to_string(uploadedNew), std::to_string(uploadedChanged),
                                   std::to_string(deletedThere), std::to_string(downloadedNew),
                                   std::to_string(downloadedChanged), std::to_string(deletedHere)});
    appendList(text, texts.text(OwnText::SyncConflicts), conflicts);
    appendList(text, texts.text(OwnText::SyncLettersLost), lettersLost);
    appendList(text, texts.text(OwnText::SyncProblems), problems);
    if (cancelled)
        text.append("\r\n").append(texts.text(OwnText::SyncCancelled));
    return text;
}

} // namespace movrik
