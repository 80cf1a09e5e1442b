#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace movrik {

// An open-addressing table of item numbers (1 and up; 0 is a free place), each found by its
// 32-bit hash from the place the hash names on, one place after another. The table holds
// no keys: whoever keeps it tells by the item number whether an item is the one looked
// for, and the hash kept with each item spares most of those looks. Kept at most half full
// by whoever fills it, so that a free place always ends a search.
class HashSlots {
public:
    // Room for count items at most half full.
    explicit HashSlots(std::size_t count = 0)
        : places_(std::bit_ceil(std::max<std::size_t>(2 * count, 16))) {}

    std::size_t places() const { return places_.size(); }

    // The place of the item of this hash for which matches(item) holds, or the free place
    // where it would go.
    template <typename Matches> std::size_t placeOf(std::uint32_t hash, Matches matches) const {
        std::size_t place = hash & mask();
        while (places_[place].item != 0 &&
               (places_[place].hash != hash || !matches(places_[place].item)))
            place = following(place);
        return place;
    }
    // The item at a place, or 0.
    std::uint32_t itemAt(std::size_t place) const { return places_[place].item; }
    // Puts the item into a free place that placeOf gave for its hash.
    void put(std::size_t place, std::uint32_t item, std::uint32_t hash) {
        places_[place] = {item, hash};
    }
    // Frees the place of an item; each item that follows it without a free place between
    // moves back unless its own place lies after the freed one: every item stays where a
    // search finds it.
    void erase(std::size_t place) {
        for (std::size_t next = following(place); places_[next].item != 0; next = following(next)) {
            const std::size_t own = places_[next].hash & mask();
            if (((next - own) & mask()) >= ((next - place) & mask())) {
                places_[place] = places_[next];
                place = next;
            }
        }
        places_[place] = {};
    }

private:
    struct Place {
        std::uint32_t item = 0;
        std::uint32_t hash = 0;
    };

    std::size_t mask() const { return places_.size() - 1; }
    std::size_t following(std::size_t place) const { return (place + 1) & mask(); }

    std::vector<Place> places_;
};

} // namespace movrik
