#include "PersonSearch.h"

#include "PersonStore.h"

namespace movrik {

namespace {

using Lines = std::vector<std::string> TMovrik::*;
using Value = std::string TMovrik::*;

// The list a field tests line by line, or nullptr for a field of one value.
Lines linesOf(SearchField field) {
    switch (field) {
    case SearchField::Address:
        return &TMovrik::AddressLines;
    case SearchField::Phones:
        return &TMovrik::Phones;
    case SearchField::EMails:
        return &TMovrik::EMails;
    case SearchField::WebAddresses:
        return &TMovrik::WebAddresses;
    default:
        return nullptr;
    }
}

} // namespace

std::vector<SearchHit> searchPersonsBy(const PersonStore& store, SearchField field,
                                       const SearchTest& isHit) {
    std::vector<SearchHit> hits;
    auto test = [&](int number, const std::string& value) {
        if (!value.empty() && isHit(value))
            hits.push_back({number, value});
    };
    const Lines lines = linesOf(field);
    const Value value = field == SearchField::Birthday ? &TMovrik::Birthday : &TMovrik::Name;
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const TMovrik& person = store.person(number);
        if (lines == nullptr) {
            test(number, person.*value);
            continue;
        }
        for (const std::string& line : person.*lines)
            test(number, line);
    }
    return hits;
}

std::vector<SearchHit> searchPersons(const PersonStore& store, SearchField field,
                                     std::string_view text) {
    if (text.empty())
        return {};
    return searchPersonsBy(store, field, [text](std::string_view value) {
        return value.find(text) != std::string_view::npos;
    });
}

} // namespace movrik
