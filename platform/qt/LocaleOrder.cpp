#include "LocaleOrder.h"

namespace movrik {

bool localeLess(const QString& left, const QString& right) {
    return QString::localeAwareCompare(left, right) < 0;
}

} // namespace movrik
