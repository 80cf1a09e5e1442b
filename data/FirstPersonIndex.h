#pragma once

#include "HashSlots.h"
#include "PersonStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace movrik {

// The first person of each name, kept up to date while persons are appended, so that
// bringing in many persons does not scan the store for each of them. Made at the first
// lookup. It holds person numbers, found by the name's hash in a table of twice as many
// places as the store has slots, so it never fills and needs no memory of its own per
// person: whoever keeps it changes no indexed name without forgetting it first, and moves
// no person between slots.
class FirstPersonIndex {
public:
    explicit FirstPersonIndex(const PersonStore& store) : store_(store) {}

    // The number of the first person of this name, or 0 when there is none.
    int find(std::string_view name) {
        make();
        return static_cast<int>(numbers_->itemAt(placeOf(name, hashOf(name))));
    }
    // Takes in the person in slot number; a name indexed already keeps its first number.
    void appended(int number) {
        make();
        take(number);
    }
    // Before the slot that holds this name is written over.
    void forget(std::string_view name) {
        make();
        if (const std::size_t place = placeOf(name, hashOf(name)); numbers_->itemAt(place) != 0)
            numbers_->erase(place);
    }

private:
    static std::uint32_t hashOf(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    }

    // Where the number of this name stands, or the free place where it would.
    std::size_t placeOf(std::string_view name, std::uint32_t hash) const {
        return numbers_->placeOf(hash, [&](std::uint32_t number) {
            return store_.person(static_cast<int>(number)).Name == name;
        });
    }

    void take(int number) {
        const std::string_view name = store_.person(number).Name;
        const std::uint32_t hash = hashOf(name);
        if (const std::size_t place = placeOf(name, hash); numbers_->itemAt(place) == 0)
            numbers_->put(place, static_cast<std::uint32_t>(number), hash);
    }

    void make() {
        if (numbers_)
            return;
        numbers_.emplace(static_cast<std::size_t>(PersonStore::Capacity));
        for (int number = 1; number <= store_.PersonCount(); ++number)
            take(number);
    }

    const PersonStore& store_;
    std::optional<HashSlots> numbers_;
};

} // namespace movrik
