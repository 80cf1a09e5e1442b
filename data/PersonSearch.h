#pragma once

#include "PersonFields.h"

#include <functional>
#include <string_view>
#include <vector>

namespace movrik {

class PersonStore;

// The field a search looks in: one of SearchedFields.
using SearchField = PersonField;

// One value in which the searched text occurs: the person's number and the value, as the
// store holds it (valid while the store is unchanged).
struct SearchHit {
    int number = 0;
    std::string_view value;

    bool operator==(const SearchHit&) const = default;
};

// Tells whether a value, as the store holds it, is a hit.
using SearchTest = std::function<bool(std::string_view value)>;

// Every value of the field, person by person in store order and line by line in list
// order, that passes the test. An empty value is never a hit.
std::vector<SearchHit> searchPersonsBy(const PersonStore& store, SearchField field,
                                       const SearchTest& isHit);

// Every value of the field that holds text as a contiguous run of bytes (case counts). An
// empty text matches nothing.
std::vector<SearchHit> searchPersons(const PersonStore& store, SearchField field,
                                     std::string_view text);

} // namespace movrik
