#include "RefusalNoteText.h"

#include "i18n/LangTexts.h"
#include "platform/qt/CodePage.h"

namespace movrik {

RefusalNote refusalNoteText(const LangTexts& texts, const CodePage& codePage) {
    return [&texts, &codePage](const QString& characters, const QString& codePageName) {
        return codePage.decode(texts.text(OwnText::CharsNotInCodePage))
            .replace(QLatin1String("%1"), characters)
            .replace(QLatin1String("%2"), codePageName);
    };
}

} // namespace movrik
