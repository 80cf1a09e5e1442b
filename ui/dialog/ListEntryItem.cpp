/*
 * Orders list entries by alphabeticalCompare, and entries it calls equal by their raw characters.
 */
#include "ListEntryItem.h"

#include "platform/qt/LocaleOrder.h"

namespace movrik {

bool ListEntryItem::operator<(const QListWidgetItem& other) const {
    const int order = alphabeticalCompare(text(), other.text());
    return order != 0 ? order < 0 : text() < other.text();
}

} // namespace movrik
