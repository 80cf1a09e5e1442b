#pragma once

#include "CardFileState.h"

#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class PersonListObserver;

// The list of names the transfers work on: names in the order they were added, each one
// selected or not. The auxiliary dialog shows it as a list in which a click toggles an
// entry's selection.
class PersonList {
public:
    void clear();
    void add(std::string_view name);

    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& name(int index) const {
        return entries_[static_cast<std::size_t>(index)].name;
    }
    bool isSelected(int index) const { return entries_[static_cast<std::size_t>(index)].selected; }
    int selectedCount() const;

    void setSelected(int index, bool selected);
    void toggleSelected(int index) { setSelected(index, !isSelected(index)); }
    void selectAll() { setAllSelected(true); }
    void selectNone() { setAllSelected(false); }

    void setObserver(PersonListObserver* observer) { observer_ = observer; }

    // The code page of the names: that of the card file they were listed from.
    CardCodePage codePage() const { return codePage_; }
    void setCodePage(CardCodePage codePage) { codePage_ = codePage; }

private:
    struct Entry {
        std::string name;
        bool selected = false;
    };

    void setAllSelected(bool selected);

    std::vector<Entry> entries_;
    PersonListObserver* observer_ = nullptr;
    CardCodePage codePage_ = CardCodePage::SingleByte;
};

// Told about every change of a PersonList, so that the list box showing it follows.
class PersonListObserver {
public:
    virtual ~PersonListObserver() = default;
    virtual void beginResetEntries() = 0;
    virtual void endResetEntries() = 0;
    virtual void beginAddEntry(int index) = 0;
    virtual void endAddEntry() = 0;
    // The selection of entries first to last (inclusive) may have changed.
    virtual void selectionChanged(int first, int last) = 0;
};

} // namespace movrik
