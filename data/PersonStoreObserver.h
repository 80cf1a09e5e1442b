#pragma once

namespace movrik {

// Told about every change of the store's list of persons, before and after it happens, so
// that a list shown to the user (the main window's name box) can follow in the same step.
// Person numbers are 1-based slot numbers.
class PersonStoreObserver {
public:
    virtual ~PersonStoreObserver() = default;
    virtual void beginAppendPerson(int number) = 0;
    virtual void endAppendPerson() = 0;
    virtual void beginRemovePerson(int number) = 0;
    virtual void endRemovePerson() = 0;
    virtual void beginResetPersons() = 0;
    virtual void endResetPersons() = 0;
    virtual void personRenamed(int number) = 0;
};

} // namespace movrik
