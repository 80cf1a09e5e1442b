#pragma once

#include "TMovrik.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class PersonStoreObserver;

// All persons of the open card file, in a fixed table of slots numbered 1 to Capacity.
// Persons are always slots 1 to PersonCount(), in the order the user sees them. Names are
// compared byte for byte; two persons may share a name, and lookups then find the first.
class PersonStore {
public:
    static constexpr int Capacity = 1000;

    PersonStore();
    ~PersonStore();
    PersonStore(const PersonStore&) = delete;
    PersonStore& operator=(const PersonStore&) = delete;

    int PersonCount() const { return count_; }
    bool isFull() const { return count_ == Capacity; }

    // The person in slot number (1 to PersonCount()).
    TMovrik& person(int number);
    const TMovrik& person(int number) const;

    // The number of the first person with this name, or 0 when there is none.
    int GetPersonNumber(std::string_view name) const;
    // The number of the last person with this name, or 0 when there is none.
    int lastPersonNumber(std::string_view name) const;

    // Takes slot PersonCount() + 1 into use for a person with this name and no data, and
    // returns its number; returns 0 and changes nothing when the store is full.
    int appendPerson(std::string name);
    // The same for a whole record.
    int appendPerson(TMovrik&& person);
    // The record of slot PersonCount() + 1, for building the next person where it will stay;
    // it holds whatever the slot held before. Only while the store is not full.
    TMovrik& nextSlot();
    // Takes slot PersonCount() + 1 into use with the person built in it, as appendPerson
    // does; returns 0 and changes nothing when the store is full.
    int appendNextSlot();

    // Removes the first person with this name; the later persons move up one slot. A name
    // not in the store changes nothing. No person is current afterwards.
    void DeletePerson(std::string_view name);
    // Removes the person in slot number the same way.
    void removePerson(int number);

    void renamePerson(int number, std::string name);

    // Puts the persons in a new order, given as their present numbers in the new order; each
    // keeps its whole record, and the current person stays current under its new number.
    // Returns false and changes nothing unless order names every person exactly once.
    bool reorderPersons(const std::vector<int>& order);

    // Start-up: no persons, and every slot emptied.
    void reset();
    // A new or newly opened card file: no persons and none current; the slots keep their
    // old contents until they are taken into use again.
    void empty();

    // The person the main window shows, or 0 for none.
    int CurrentPerson() const { return current_; }
    void setCurrentPerson(int number) { current_ = number; }

    // The one observer (the name box); nullptr for none.
    void setObserver(PersonStoreObserver* observer) { observer_ = observer; }

private:
    // Fills slot PersonCount() + 1 and takes it into use, as appendPerson says.
    template <typename Fill> int takeNextSlot(Fill fill);

    std::unique_ptr<std::array<TMovrik, Capacity>> slots_;
    int count_ = 0;
    int current_ = 0;
    PersonStoreObserver* observer_ = nullptr;
};

} // namespace movrik
