// The index of the first person of each name, as imports keep it while they append and
// replace persons.
#include "data/FirstPersonIndex.h"
#include "data/PersonStore.h"

#include <gtest/gtest.h>

#include <string>

namespace movrik {
namespace {

TEST(FirstPersonIndex, FindsTheFirstPersonOfANameHeldBeforeAndAfterItWasMade) {
    PersonStore store;
    store.appendPerson("Anna");
    store.appendPerson("Boris");
    store.appendPerson("Anna");
    FirstPersonIndex index(store);
    EXPECT_EQ(index.find("Anna"), 1);
    EXPECT_EQ(index.find("Boris"), 2);
    EXPECT_EQ(index.find("Ann"), 0);
    EXPECT_EQ(index.find(""), 0);

    index.appended(store.appendPerson("Clara"));
    index.appended(store.appendPerson("Boris"));
    EXPECT_EQ(index.find("Clara"), 4);
    EXPECT_EQ(index.find("Boris"), 2);
}

// A full store: every name stays found while others are forgotten and their slots take
// other names, wherever the names' places in the index crowd together.
TEST(FirstPersonIndex, ForgettingNamesLosesNoOtherName) {
    PersonStore store;
    FirstPersonIndex index(store);
    const auto name = [](int number, const char* kind) {
        return std::string(kind) + " " + std::to_string(number);
    };
    for (int number = 1; number <= PersonStore::Capacity; ++number)
        index.appended(store.appendPerson(name(number, "Person")));
    for (const int every : {3, 7}) {
        SCOPED_TRACE(every);
        for (int number = 1; number <= PersonStore::Capacity; number += every) {
            index.forget(store.person(number).Name);
            store.renamePerson(number, name(number, every == 3 ? "Other" : "Third"));
            index.appended(number);
        }
        for (int number = 1; number <= PersonStore::Capacity; ++number) {
            const std::string& held = store.person(number).Name;
            ASSERT_EQ(index.find(held), number) << held;
            if (held.starts_with("Person"))
                continue;
            ASSERT_EQ(index.find(name(number, "Person")), 0) << number;
        }
    }
    // A name forgotten twice, or never held, changes nothing.
    index.forget("Other 1");
    index.forget("Other 1");
    index.forget("Nobody");
    EXPECT_EQ(index.find("Other 1"), 0);
    EXPECT_EQ(index.find("Person 2"), 2);
}

} // namespace
} // namespace movrik
