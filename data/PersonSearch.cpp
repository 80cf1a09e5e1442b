/*
 * Finds a person field's values that pass a test, walking persons 1 to PersonCount() and, for list
 * fields, each line in turn; searchPersons builds the test as a byte-wise substring check. Hits
 * are views into the store's own strings, so they last only while the store is unchanged.
 */
#include "PersonSearch.h"

#include "PersonStore.h"

namespace movrik {

std::vector<SearchHit> searchPersonsBy(const PersonStore& store, SearchField field,
                                       const SearchTest& isHit) {
    std::vector<SearchHit> hits;
    auto test = [&](int number, const std::string& value) {
        if (!value.empty() && isHit(value))
            hits.push_back({number, value});
    };
    const PersonFieldInfo& searched = personField(field);
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const TMovrik& person = store.person(number);
        // A field without a line list is one string, reached through its text member pointer.
        if (searched.values == nullptr) {
            test(number, person.*searched.text);
            continue;
        }
        for (const std::string& line : person.*searched.values)
            test(number, line);
    }
    return hits;
}

std::vector<SearchHit> searchPersons(const PersonStore& store, SearchField field,
                                     std::string_view text) {
    if (text.empty())
        return {};
    // Example: text "an" hits "Johanna" but not "Anna", since case counts.
    return searchPersonsBy(store, field, [text](std::string_view value) {
        return value.find(text) != std::string_view::npos;
    });
}

} // namespace movrik
