/*
 * Holds the listed names, each with a selection flag, and tells an optional observer of each
 * change: clear and add are wrapped in begin and end calls, and selection changes report the range
 * of indices they touch.
 */
#include "PersonList.h"

#include <algorithm>

namespace movrik {

void PersonList::clear() {
    if (observer_)
        observer_->beginResetEntries();
    entries_.clear();
    if (observer_)
        observer_->endResetEntries();
}

void PersonList::add(std::string_view name) {
    if (observer_)
        observer_->beginAddEntry(count());
    entries_.push_back(Entry{std::string(name), false});
    if (observer_)
        observer_->endAddEntry();
}

void PersonList::setSelected(int index, bool selected) {
    // The index must lie in 0 to count() - 1; it is not checked.
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.selected == selected)
        return;
    entry.selected = selected;
    if (observer_)
        observer_->selectionChanged(index, index);
}

void PersonList::setAllSelected(bool selected) {
    for (Entry& entry : entries_)
        entry.selected = selected;
    // The whole range is reported even when no flag changed; nothing is reported for an empty
    // list.
    if (observer_ && !entries_.empty())
        observer_->selectionChanged(0, count() - 1);
}

int PersonList::selectedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& entry) { return entry.selected; }));
}

} // namespace movrik
