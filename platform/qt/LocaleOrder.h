#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace movrik {

// The order of the system's locale-aware comparison of texts, in which the program lists
// names and library nodes for the user.
bool localeLess(const QString& left, const QString& right);

// Sorts items by the text textOf gives for each, in that order; items of equal texts keep
// their order.
template <typename Item, typename TextOf>
void sortByLocale(std::vector<Item>& items, TextOf textOf) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& left, const Item& right) {
        return localeLess(textOf(left), textOf(right));
    });
}

} // namespace movrik
