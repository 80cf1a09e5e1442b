/*
 * Returns a closure that fetches and decodes the note text on each call, so a later language
 * change shows. %1 takes the refused characters and %2 the code page name. The closure holds texts
 * and codePages by reference.
 */
#include "RefusalNoteText.h"

#include "i18n/LangTexts.h"
#include "platform/qt/CodePages.h"

namespace movrik {

RefusalNote refusalNoteText(const LangTexts& texts, const CodePages& codePages) {
    return [&texts, &codePages](const QString& characters, const QString& codePageName) {
        return codePages.program()
            .decode(texts.text(OwnText::CharsNotInCodePage))
            .replace(QLatin1String("%1"), characters)
            .replace(QLatin1String("%2"), codePageName);
    };
}

} // namespace movrik
