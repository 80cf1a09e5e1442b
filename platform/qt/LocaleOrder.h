#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace movrik {

// The alphabetical order in which the program lists names, library nodes and list
// entries for the user: the order of the program's locale (the one the language file
// names), in which letter case and accents count less than the letters (alice, Bob, Zed).
// Without a locale of its own (the C locale) English rules serve. Negative, zero or
// positive, as strcmp.
int alphabeticalCompare(const QString& one, const QString& other);

inline bool localeLess(const QString& left, const QString& right) {
    return alphabeticalCompare(left, right) < 0;
}

// Sorts items by the text textOf gives for each, in that order; items of equal texts keep
// their order.
template <typename Item, typename TextOf>
void sortByLocale(std::vector<Item>& items, TextOf textOf) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& left, const Item& right) {
        return localeLess(textOf(left), textOf(right));
    });
}

} // namespace movrik
