#include "TMovrik.h"

#include "PersonFields.h"

namespace movrik {

void TMovrik::clear(std::string name) {
    Name = std::move(name);
    clearData();
}

void TMovrik::clearData() {
    for (const PersonFieldInfo& field : PersonFields) {
        if (field.field == PersonField::Name)
            continue;
        // Cleared, not replaced: a record read into again and again keeps its lists' memory.
        if (field.values != nullptr)
            (this->*field.values).clear();
        else
            (this->*field.text).clear();
    }
    forgetSection();
}

void TMovrik::forgetSection() {
    KeptLines.clear();
    AsRead = {};
}

} // namespace movrik
