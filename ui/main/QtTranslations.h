#pragma once

#include <QLocale>

#include <memory>

class QTranslator;

namespace movrik {

// The toolkit's own texts (Yes, No, Cancel, the file dialogs' labels) in the language of
// a locale, from the translations installed with Qt, and that locale as the program's
// default for dates.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();

    // Replaces the translation in use; a locale without installed translations leaves
    // the toolkit's texts in English.
    void apply(const QLocale& locale);

private:
    std::unique_ptr<QTranslator> translator_;
};

} // namespace movrik
