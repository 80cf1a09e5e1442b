#include "PersonSearch.h"

#include "PersonStore.h"

namespace movrik {

namespace {

void testValue(int number, const std::string& value, std::string_view text,
               std::vector<SearchHit>& hits) {
    if (value.find(text) != std::string::npos)
        hits.push_back({number, value});
}

const std::vector<std::string>* listOf(const TMovrik& person, SearchField field) {
    switch (field) {
    case SearchField::Address:
        return &person.AddressLines;
    case SearchField::Phones:
        return &person.Phones;
    case SearchField::EMails:
        return &person.EMails;
    case SearchField::WebAddresses:
        return &person.WebAddresses;
    default:
        return nullptr;
    }
}

} // namespace

std::vector<SearchHit> searchPersons(const PersonStore& store, SearchField field,
                                     std::string_view text) {
    std::vector<SearchHit> hits;
    // An empty value never holds a non-empty text, so only the empty text needs a rule.
    if (text.empty())
        return hits;
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const TMovrik& person = store.person(number);
        if (field == SearchField::Name)
            testValue(number, person.Name, text, hits);
        else if (field == SearchField::Birthday)
            testValue(number, person.Birthday, text, hits);
        else
            for (const std::string& line : *listOf(person, field))
                testValue(number, line, text, hits);
    }
    return hits;
}

} // namespace movrik
