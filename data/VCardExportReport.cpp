/*
 * Builds the export summary: the count line from the language texts, then what notCarried appends
 * about values the cards lost.
 */
#include "VCardExportReport.h"

#include "i18n/LangTexts.h"

namespace movrik {

std::string VCardExportReport::summary(const LangTexts& texts, const TextEncoding& encoding) const {
    std::string text = texts.text(OwnText::VCardExported, {std::to_string(exported)});
    notCarried.appendSummary(text, OwnText::VCardNotCarried, texts, encoding);
    return text;
}

} // namespace movrik
