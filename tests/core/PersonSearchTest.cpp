/*
 * Tests the person search on a store of four persons. searchPersons matches a text as a
 * case-sensitive substring of each value in one chosen field. It returns one hit per matching
 * value, carrying the person's number and that value, in the order of persons and of their values.
 * searchPersonsBy runs a caller's predicate on each value instead of a text. The fixture fills the
 * persons through add, which appends a name and hands back the new record to fill in place.
 */
#include "data/PersonSearch.h"
#include "data/PersonStore.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

class PersonSearchTest : public ::testing::Test {
protected:
    PersonSearchTest() {
        TMovrik& anna = add("Anna");
        anna.Phones = {"+7 812 1234", "555", "12-12"};
        anna.Birthday = "19850314";
        // The empty second address line is there for the predicate test below, which must never be
        // handed it.
        anna.AddressLines = {"Nevsky 1", ""};
        TMovrik& joanna = add("Joanna");
        joanna.EMails = {"jo@ann.example"};
        joanna.Birthday = "20010502";
        TMovrik& vera = add("\xc2\xe5\xf0\xe0"); // Вера in Windows-1251
        vera.WebAddresses = {"http://vera.example/ANN"};
        vera.AddressLines = {"\xcd\xe5\xe2\xf1\xea\xe8\xe9 2"}; // Невский 2
        // Boris holds only a name and appears in no expected hit.
        add("Boris");
    }

    // appendPerson returns the new person's number, counted from 1 as the hits show, and person
    // turns that number back into the record.
    TMovrik& add(const std::string& name) { return store.person(store.appendPerson(name)); }

    PersonStore store;
};

TEST_F(PersonSearchTest, FindsEveryValueOfTheFieldThatHoldsTheBytes) {
    struct Case {
        const char* what;
        SearchField field;
        std::string text;
        std::vector<SearchHit> hits;
    };
    // "ann" misses Anna only because of her capital A, and hits Joanna. The 10000-byte text,
    // longer than any stored value, must give no hit.
    const Case cases[] = {
        {"case counts", SearchField::Name, "ann", {{2, "Joanna"}}},
        {"the whole name", SearchField::Name, "Anna", {{1, "Anna"}}},
        {"an empty text matches nothing", SearchField::Name, "", {}},
        {"one row per matching line",
         SearchField::Phones,
         "12",
         {{1, "+7 812 1234"}, {1, "12-12"}}},
        {"anywhere in the stored birthday", SearchField::Birthday, "05", {{2, "20010502"}}},
        {"a zero in the birthday", SearchField::Birthday, "0", {{1, "19850314"}, {2, "20010502"}}},
        {"address lines, in code page bytes",
         SearchField::Address,
         "\xcd\xe5\xe2",
         {{3, "\xcd\xe5\xe2\xf1\xea\xe8\xe9 2"}}},
        {"e-mail addresses", SearchField::EMails, "ann", {{2, "jo@ann.example"}}},
        {"web addresses", SearchField::WebAddresses, "ANN", {{3, "http://vera.example/ANN"}}},
        {"a text longer than every value", SearchField::Name, std::string(10000, 'a'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(searchPersons(store, c.field, c.text), c.hits);
    }
}

TEST_F(PersonSearchTest, AGivenTestDecidesAndNeverSeesAnEmptyValue) {
    std::vector<std::string> seen;
    // The predicate alone decides each hit. Because it is only given non-empty values,
    // value.front() is always defined here.
    const auto hits = searchPersonsBy(store, SearchField::Address, [&](std::string_view value) {
        seen.emplace_back(value);
        return value.front() == 'N';
    });
    EXPECT_EQ(hits, (std::vector<SearchHit>{{1, "Nevsky 1"}}));
    // Anna's empty second line never reaches the predicate, while every non-empty address line
    // does, in store order, whether it is accepted or not.
    EXPECT_EQ(seen, (std::vector<std::string>{"Nevsky 1", "\xcd\xe5\xe2\xf1\xea\xe8\xe9 2"}));
}

} // namespace
} // namespace movrik
