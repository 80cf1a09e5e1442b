#include "LocaleOrder.h"

#include <QCollator>
#include <QLocale>

#include <optional>

namespace movrik {

int alphabeticalCompare(const QString& one, const QString& other) {
    // One collator for the locale in use: making one costs far more than comparing.
    static std::optional<QCollator> collator;
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    if (!collator || collator->locale() != locale)
        collator.emplace(locale);
    return collator->compare(one, other);
}

} // namespace movrik
