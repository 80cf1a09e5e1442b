#pragma once

#include "PersonStore.h"

#include <string_view>
#include <unordered_map>

namespace movrik {

// The first person of each name, kept up to date while persons are appended, so that
// bringing in many persons does not scan the store for each of them. Made at the first
// lookup. Its keys are the names in the store's slots themselves: whoever keeps it changes
// no indexed name without forgetting it first, and moves no person between slots.
class FirstPersonIndex {
public:
    explicit FirstPersonIndex(const PersonStore& store) : store_(store) {}

    // The number of the first person of this name, or 0 when there is none.
    int find(std::string_view name) {
        make();
        const auto found = numbers_.find(name);
        return found == numbers_.end() ? 0 : found->second;
    }
    // Takes in the person in slot number; a name indexed already keeps its first number.
    void appended(int number) {
        make();
        numbers_.emplace(store_.person(number).Name, number);
    }
    // Before the slot that holds this name is written over.
    void forget(std::string_view name) {
        make();
        numbers_.erase(name);
    }

private:
    void make() {
        if (made_)
            return;
        made_ = true;
        numbers_.reserve(static_cast<std::size_t>(PersonStore::Capacity));
        for (int number = 1; number <= store_.PersonCount(); ++number)
            numbers_.emplace(store_.person(number).Name, number);
    }

    const PersonStore& store_;
    bool made_ = false;
    std::unordered_map<std::string_view, int> numbers_;
};

} // namespace movrik
