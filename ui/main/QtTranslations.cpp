/*
 * Installs Qt's own qtbase translation for a chosen locale and makes that locale the default,
 * keeping at most one translator of this object installed.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace movrik {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

void QtTranslations::apply(const QLocale& locale) {
    QLocale::setDefault(locale);
    // The old translator is removed before the unique_ptr replaces and deletes it, so Qt keeps no
    // pointer to a freed translator.
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
}

} // namespace movrik
