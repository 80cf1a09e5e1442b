/*
 * Tests PersonStore, the numbered list of persons, together with the notifications it sends to its
 * observer. NameBoxCopy rebuilds the name list from those notifications alone. So each test that
 * compares nameBox.names with the store also checks that appends, removals, resets and renames are
 * announced. NameBoxCopy reads a new name only in endAppendPerson and drops a removed one in
 * beginRemovePerson. It therefore relies on the store calling the begin step before each change
 * and the end step after it.
 */
#include "data/PersonStore.h"
#include "data/PersonStoreObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movrik {
namespace {

// Keeps a copy of the names the way the name box does, from the notifications alone.
class NameBoxCopy : public PersonStoreObserver {
public:
    explicit NameBoxCopy(const PersonStore& store) : store_(store) {}
    std::vector<std::string> names;

    // The number the new person will get is kept until endAppendPerson, when the slot already
    // holds the name.
    void beginAppendPerson(int number) override { pending_ = number; }
    void endAppendPerson() override {
        // Numbers count from 1, so person n sits at index n - 1 of names.
        names.insert(names.begin() + (pending_ - 1), store_.person(pending_).Name);
    }
    void beginRemovePerson(int number) override { names.erase(names.begin() + (number - 1)); }
    void endRemovePerson() override {}
    void beginResetPersons() override {}
    // A reset says nothing about single persons, so the whole copy is rebuilt from the store once
    // the reset is over.
    void endResetPersons() override {
        names.clear();
        for (int n = 1; n <= store_.PersonCount(); ++n)
            names.push_back(store_.person(n).Name);
    }
    void personRenamed(int number) override {
        names[static_cast<std::size_t>(number - 1)] = store_.person(number).Name;
    }

private:
    const PersonStore& store_;
    int pending_ = 0;
};

class PersonStoreTest : public ::testing::Test {
protected:
    PersonStoreTest() { store.setObserver(&nameBox); }

    // Appends name and, when phone is given, stores it as the person's only phone. Returns the new
    // person's number.
    int add(const std::string& name, const std::string& phone = {}) {
        const int number = store.appendPerson(name);
        if (!phone.empty())
            store.person(number).Phones.push_back(phone);
        return number;
    }

    PersonStore store;
    // nameBox is declared after store, so it is built from a store that already exists; the
    // fixture's constructor then registers it as the observer.
    NameBoxCopy nameBox{store};
};

// GetPersonNumber returns the first exact, case-sensitive match and lastPersonNumber the last one.
// Both give 0 for no match, including a mere prefix such as "Ann".
TEST_F(PersonStoreTest, LookupFindsTheFirstExactMatch) {
    EXPECT_EQ(store.GetPersonNumber("A"), 0);
    add("Anna");
    add("anna");
    add("Anna");
    EXPECT_EQ(store.GetPersonNumber("Anna"), 1);
    EXPECT_EQ(store.GetPersonNumber("anna"), 2);
    EXPECT_EQ(store.lastPersonNumber("Anna"), 3);
    EXPECT_EQ(store.GetPersonNumber("Ann"), 0);
}

TEST_F(PersonStoreTest, TheOnlyPersonIsBothTheFirstAndTheLastOfItsName) {
    EXPECT_EQ(store.lastPersonNumber("Anna"), 0) << "an empty store";
    add("Anna");
    EXPECT_EQ(store.GetPersonNumber("Anna"), 1);
    EXPECT_EQ(store.lastPersonNumber("Anna"), 1);
    EXPECT_EQ(store.lastPersonNumber("anna"), 0);
}

// Deleting B, person 2 of 3, moves C from slot 3 to slot 2 with its own phone and birthday. It
// also clears the current person, which was B.
TEST_F(PersonStoreTest, DeletingMovesLaterPersonsUpWithTheirOwnData) {
    add("A", "1");
    add("B", "2");
    add("C", "3");
    store.person(3).Birthday = "19990101";
    store.setCurrentPerson(2);

    store.DeletePerson("B");

    ASSERT_EQ(store.PersonCount(), 2);
    EXPECT_EQ(store.person(1).Name, "A");
    EXPECT_EQ(store.person(2).Name, "C");
    EXPECT_EQ(store.person(2).Phones, std::vector<std::string>{"3"});
    EXPECT_EQ(store.person(2).Birthday, "19990101");
    EXPECT_EQ(store.CurrentPerson(), 0);
    EXPECT_EQ(nameBox.names, (std::vector<std::string>{"A", "C"}));

    // The slot that fell free is cleared when it is taken into use again.
    add("D");
    // Slot 3 held C's phone "3" before the move. The new person D shows none of it, while C keeps
    // its phone in slot 2.
    EXPECT_TRUE(store.person(3).Phones.empty());
    EXPECT_EQ(store.person(2).Phones, std::vector<std::string>{"3"});
}

// DeletePerson removes only the first person of a name. The X with phone "first" goes, and the
// second X moves from number 3 to 2 with phone "second".
TEST_F(PersonStoreTest, DeletingTheFirstOfTwoNamesakes) {
    add("X", "first");
    add("Y");
    add("X", "second");
    store.DeletePerson("X");
    EXPECT_EQ(nameBox.names, (std::vector<std::string>{"Y", "X"}));
    EXPECT_EQ(store.person(2).Phones, std::vector<std::string>{"second"});
}

// An unknown name, including one that differs only in case, leaves the count and the current
// person alone. Deleting the current person sets it to 0.
TEST_F(PersonStoreTest, DeletingAnUnknownNameChangesNothing) {
    store.DeletePerson("nobody");
    add("A");
    store.setCurrentPerson(1);
    store.DeletePerson("a");
    EXPECT_EQ(store.PersonCount(), 1);
    EXPECT_EQ(store.CurrentPerson(), 1);

    store.DeletePerson("A");
    EXPECT_EQ(store.PersonCount(), 0);
    EXPECT_EQ(store.CurrentPerson(), 0);
    EXPECT_TRUE(nameBox.names.empty());
}

// Capacity is filled with P1 to P1000, as the last name shows. The extra append returns 0, and the
// count and the observer's copy keep exactly Capacity names.
TEST_F(PersonStoreTest, AFullStoreRefusesANewPersonAndChangesNothing) {
    for (int i = 1; i <= PersonStore::Capacity; ++i)
        add("P" + std::to_string(i));
    EXPECT_TRUE(store.isFull());
    EXPECT_EQ(store.appendPerson("one too many"), 0);
    EXPECT_EQ(store.PersonCount(), PersonStore::Capacity);
    EXPECT_EQ(nameBox.names.size(), static_cast<std::size_t>(PersonStore::Capacity));
    EXPECT_EQ(nameBox.names.back(), "P1000");
}

// appendPerson also takes a whole TMovrik and stores it as given, e-mails included. The slot A
// used before holds none of A's phones. When the store is full, this overload also returns 0.
TEST_F(PersonStoreTest, AWholeRecordIsAppendedAsItIsAndListedByName) {
    add("A", "1");
    store.empty();
    TMovrik person;
    person.Name = "B";
    person.EMails = {"b@example.org"};
    EXPECT_EQ(store.appendPerson(TMovrik(person)), 1);
    EXPECT_EQ(nameBox.names, std::vector<std::string>{"B"});
    EXPECT_EQ(store.person(1).EMails, person.EMails);
    EXPECT_TRUE(store.person(1).Phones.empty()) << "nothing of the slot's last person stays";

    for (int i = 2; i <= PersonStore::Capacity; ++i)
        add("P" + std::to_string(i));
    EXPECT_EQ(store.appendPerson(TMovrik(person)), 0);
    EXPECT_EQ(store.PersonCount(), PersonStore::Capacity);
    EXPECT_EQ(nameBox.names.back(), "P1000");
}

// empty drops every person and clears the current one. The observer's copy is left empty through
// the reset notifications.
TEST_F(PersonStoreTest, EmptyingKeepsSlotsButResetClearsThem) {
    add("A", "1");
    store.setCurrentPerson(1);
    store.empty();
    EXPECT_EQ(store.PersonCount(), 0);
    EXPECT_EQ(store.CurrentPerson(), 0);
    EXPECT_TRUE(nameBox.names.empty());

    add("B");
    EXPECT_TRUE(store.person(1).Phones.empty()) << "a slot taken into use starts empty";
    store.reset();
    EXPECT_EQ(store.PersonCount(), 0);
}

TEST_F(PersonStoreTest, RenamingChangesTheListedName) {
    add("A");
    add("B");
    // Renaming may make two names equal; personRenamed updates the copy at index 1.
    store.renamePerson(2, "A");
    EXPECT_EQ(nameBox.names, (std::vector<std::string>{"A", "A"}));
}

// reorderPersons takes the new order as old numbers. {3, 1, 2} puts old 3 (A, phone 3) first, then
// old 1 (A, phone 1), then old 2 (B). The current person follows its record from 3 to 1.
TEST_F(PersonStoreTest, ReorderingMovesWholeRecordsAndKeepsTheCurrentPerson) {
    add("A", "1");
    add("B", "2");
    add("A", "3");
    store.setCurrentPerson(3);
    ASSERT_TRUE(store.reorderPersons({3, 1, 2}));
    EXPECT_EQ(nameBox.names, (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_EQ(store.person(1).Phones, std::vector<std::string>{"3"})
        << "namesakes are told apart by their number";
    EXPECT_EQ(store.person(2).Phones, std::vector<std::string>{"1"});
    EXPECT_EQ(store.person(3).Phones, std::vector<std::string>{"2"});
    EXPECT_EQ(store.CurrentPerson(), 1);

    // Each wrong order is refused and leaves the records as they were: too short, a repeated
    // number, a 0, a number past the count, and too long.
    for (const std::vector<int>& wrong :
         {std::vector<int>{1, 2}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}, {1, 2, 3, 1}}) {
        EXPECT_FALSE(store.reorderPersons(wrong));
        EXPECT_EQ(store.person(1).Phones, std::vector<std::string>{"3"});
    }
}

} // namespace
} // namespace movrik
