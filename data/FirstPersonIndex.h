#pragma once

#include "PersonStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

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
        return entries_[placeOf(name, hashOf(name))].number;
    }
    // Takes in the person in slot number; a name indexed already keeps its first number.
    void appended(int number) {
        make();
        take(number);
    }
    // Before the slot that holds this name is written over.
    void forget(std::string_view name) {
        make();
        std::size_t hole = placeOf(name, hashOf(name));
        if (entries_[hole].number == 0)
            return;
        // Each entry that follows without a free place between moves into the hole unless
        // its own place lies after the hole: every name stays where a lookup finds it.
        for (std::size_t next = following(hole); entries_[next].number != 0;
             next = following(next)) {
            const std::size_t own = entries_[next].hash & Mask;
            if (((next - own) & Mask) >= ((next - hole) & Mask)) {
                entries_[hole] = entries_[next];
                hole = next;
            }
        }
        entries_[hole] = {};
    }

private:
    struct Entry {
        int number = 0;
        std::uint32_t hash = 0;
    };
    static constexpr std::size_t Places = 2048;
    static constexpr std::size_t Mask = Places - 1;
    static_assert((Places & Mask) == 0 && Places >= 2 * PersonStore::Capacity);

    static std::uint32_t hashOf(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
    }
    static std::size_t following(std::size_t place) { return (place + 1) & Mask; }

    // Where the entry of this name stands, or the free place where it would.
    std::size_t placeOf(std::string_view name, std::uint32_t hash) const {
        std::size_t place = hash & Mask;
        while (entries_[place].number != 0 &&
               (entries_[place].hash != hash || store_.person(entries_[place].number).Name != name))
            place = following(place);
        return place;
    }

    void take(int number) {
        const std::string_view name = store_.person(number).Name;
        const std::uint32_t hash = hashOf(name);
        Entry& entry = entries_[placeOf(name, hash)];
        if (entry.number == 0)
            entry = {number, hash};
    }

    void make() {
        if (!entries_.empty())
            return;
        entries_.resize(Places);
        for (int number = 1; number <= store_.PersonCount(); ++number)
            take(number);
    }

    const PersonStore& store_;
    std::vector<Entry> entries_;
};

} // namespace movrik
