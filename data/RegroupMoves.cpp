/*
 * Computes a new order for a list in which some entries are selected; each result element is an
 * entry's old index. Top and Bottom move every selected entry to one end with stable_partition,
 * keeping the relative order within both groups; Up and Down move each run of selected entries one
 * place past its unselected neighbour.
 */
#include "RegroupMoves.h"

#include <algorithm>
#include <utility>

namespace movrik {

namespace {

struct Entry {
    std::size_t position;
    bool selected;
};

// Walks the neighbours in the given direction; a selected entry whose neighbour on the
// moving side is not selected swaps places with it and takes no further part.
void stepRuns(std::vector<Entry>& entries, bool up) {
    const std::size_t n = entries.size();
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t at = up ? step : n - 1 - step;
        const std::size_t neighbour = up ? at - 1 : at + 1;
        // Example, Up with [no, yes, yes, no]: entry 1 swaps with 0, then entry 2 with the old 0,
        // giving order {1, 2, 0, 3}; a selected entry at the edge has no neighbour and stays.
        if (entries[at].selected && !entries[neighbour].selected) {
            std::swap(entries[at], entries[neighbour]);
            entries[neighbour].selected = false;
        }
    }
}

} // namespace

std::vector<std::size_t> regroupOrder(const std::vector<bool>& selected, RegroupMove move) {
    std::vector<Entry> entries;
    entries.reserve(selected.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        entries.push_back({i, selected[i]});

    auto isSelected = [](const Entry& entry) { return entry.selected; };
    switch (move) {
    case RegroupMove::Top:
        std::stable_partition(entries.begin(), entries.end(), isSelected);
        break;
    case RegroupMove::Bottom:
        std::stable_partition(entries.begin(), entries.end(),
                              [&](const Entry& entry) { return !isSelected(entry); });
        break;
    case RegroupMove::Up:
    case RegroupMove::Down:
        stepRuns(entries, move == RegroupMove::Up);
        break;
    }

    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries)
        order.push_back(entry.position);
    return order;
}

} // namespace movrik
