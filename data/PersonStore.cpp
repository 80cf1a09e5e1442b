/*
 * Keeps persons in a heap-held array of Capacity records, with slots 1 to count_ in use, and
 * reports each change to the one optional observer as a begin and end call around it. Appends,
 * removals and reorders keep the used slots contiguous. Slots past count_ keep their old records,
 * which nextSlot hands out to be built in.
 */
#include "PersonStore.h"

#include "PersonStoreObserver.h"

#include <algorithm>
#include <cassert>

namespace movrik {

// The table lives on the heap behind one unique_ptr, so a PersonStore object itself stays small.
PersonStore::PersonStore() : slots_(std::make_unique<std::array<TMovrik, Capacity>>()) {}

PersonStore::~PersonStore() = default;

TMovrik& PersonStore::person(int number) {
    assert(number >= 1 && number <= count_);
    return (*slots_)[static_cast<std::size_t>(number - 1)];
}

const TMovrik& PersonStore::person(int number) const {
    assert(number >= 1 && number <= count_);
    return (*slots_)[static_cast<std::size_t>(number - 1)];
}

int PersonStore::GetPersonNumber(std::string_view name) const {
    for (int number = 1; number <= count_; ++number) {
        if (person(number).Name == name)
            return number;
    }
    return 0;
}

int PersonStore::lastPersonNumber(std::string_view name) const {
    for (int number = count_; number >= 1; --number) {
        if (person(number).Name == name)
            return number;
    }
    return 0;
}

int PersonStore::appendPerson(std::string name) {
    return takeNextSlot([&name](TMovrik& slot) { slot.clear(std::move(name)); });
}

int PersonStore::appendPerson(TMovrik&& person) {
    return takeNextSlot([&person](TMovrik& slot) { slot = std::move(person); });
}

TMovrik& PersonStore::nextSlot() {
    assert(!isFull());
    return (*slots_)[static_cast<std::size_t>(count_)];
}

int PersonStore::appendNextSlot() {
    return takeNextSlot([](TMovrik&) {});
}

template <typename Fill> int PersonStore::takeNextSlot(Fill fill) {
    if (isFull())
        return 0;
    // count_ changes between the two observer calls, so the observer sees the old count at begin
    // and the new one at end; a full store returns before either call.
    const int number = count_ + 1;
    if (observer_)
        observer_->beginAppendPerson(number);
    fill((*slots_)[static_cast<std::size_t>(number - 1)]);
    count_ = number;
    if (observer_)
        observer_->endAppendPerson();
    return number;
}

void PersonStore::DeletePerson(std::string_view name) {
    if (const int number = GetPersonNumber(name); number != 0)
        removePerson(number);
}

void PersonStore::removePerson(int number) {
    assert(number >= 1 && number <= count_);
    if (observer_)
        observer_->beginRemovePerson(number);
    // The removed record travels to the slot that falls free, so every slot keeps lists
    // of its own.
    auto first = slots_->begin() + (number - 1);
    // Example: with count_ 4 and number 2, slots 2 to 4 become old 3, old 4 and old 2, so the
    // removed record ends in slot 4, now unused.
    std::rotate(first, first + 1, slots_->begin() + count_);
    --count_;
    current_ = 0;
    if (observer_)
        observer_->endRemovePerson();
}

void PersonStore::renamePerson(int number, std::string name) {
    person(number).Name = std::move(name);
    if (observer_)
        observer_->personRenamed(number);
}

bool PersonStore::reorderPersons(const std::vector<int>& order) {
    if (order.size() != static_cast<std::size_t>(count_))
        return false;
    // named marks each present number; {1, 1, 3} fails at the second 1 before anything changes.
    std::vector<bool> named(order.size(), false);
    for (const int number : order) {
        if (number < 1 || number > count_ || named[static_cast<std::size_t>(number - 1)])
            return false;
        named[static_cast<std::size_t>(number - 1)] = true;
    }
    if (observer_)
        observer_->beginResetPersons();
    // The records are moved out first, because moving them straight into slots 1 onward would
    // overwrite records that later positions still need.
    std::vector<TMovrik> records;
    records.reserve(order.size());
    for (const int number : order)
        records.push_back(std::move(person(number)));
    int current = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        (*slots_)[i] = std::move(records[i]);
        // Example: order {3, 1, 2} with current_ 1 puts old 1 in slot 2, so current becomes 2; a
        // current_ of 0 matches no entry and stays 0.
        if (order[i] == current_)
            current = static_cast<int>(i) + 1;
    }
    current_ = current;
    if (observer_)
        observer_->endResetPersons();
    return true;
}

void PersonStore::reset() {
    if (observer_)
        observer_->beginResetPersons();
    // All Capacity slots are cleared, not only the used ones; empty only resets the counters.
    for (TMovrik& slot : *slots_)
        slot.clear({});
    count_ = 0;
    current_ = 0;
    if (observer_)
        observer_->endResetPersons();
}

void PersonStore::empty() {
    if (observer_)
        observer_->beginResetPersons();
    count_ = 0;
    current_ = 0;
    if (observer_)
        observer_->endResetPersons();
}

} // namespace movrik
