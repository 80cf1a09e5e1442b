/*
 * Converts the card file to UTF-8 on the user's consent. offer asks the user at most once per card
 * file path, and only when the characters could be held after conversion. On Yes it calls convert.
 * convert rewrites every stored person from the single-byte code page and marks the card modified.
 * It then calls the window's callback.
 */
#include "CardFileConversion.h"

#include "data/CardTextConversion.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/qt/CodePages.h"
#include "state/ProgramState.h"

namespace movrik {

CardFileConversion::CardFileConversion(ProgramState& state, const CodePages& codePages)
    : state_(state), codePages_(codePages) {}

bool CardFileConversion::offer(const QString& characters) {
    if (state_.cardFile.codePage == CardCodePage::Utf8)
        return true;
    // If every given character is one even UTF-8 cannot hold, converting would not help, so nobody
    // is asked.
    if (!characters.isEmpty() && codePages_.of(CardCodePage::Utf8).unheld(characters) == characters)
        return false;
    // A path already in asked_ gets no second question. After a Yes the file is UTF-8, so the
    // first test returns true instead.
    if (!asked_.insert(state_.settings.CardFilePath).second)
        return false;
    const LangTexts& texts = state_.texts;
    const std::string question =
        state_.settings.CardFilePath + "\r\n" +
        texts.text(OwnText::ConvertToUtf8,
                   {codePages_.program().encode(codePages_.program().name())});
    if (state_.dialogs.askYesNo(texts.text("Attention"), question, Answer::Yes) != Answer::Yes)
        return false;
    convert();
    return true;
}

void CardFileConversion::convert() {
    // Converting twice would re-encode UTF-8 bytes, so a UTF-8 card is left untouched.
    if (state_.cardFile.codePage == CardCodePage::Utf8)
        return;
    CardTextConversion(CardCodePage::SingleByte, CardCodePage::Utf8,
                       codePages_.singleByteEncoding())
        .convert(state_.store);
    state_.cardFile.codePage = CardCodePage::Utf8;
    // Marked modified so the converted store gets saved.
    state_.CardModified = true;
    if (converted_)
        converted_();
}

} // namespace movrik
