#pragma once

#include <QListWidgetItem>

namespace movrik {

// An entry of the list editor, which keeps its entries in alphabetical order (alice, Bob,
// Zed); entries equal in that order keep a fixed order by their characters.
class ListEntryItem : public QListWidgetItem {
public:
    explicit ListEntryItem(const QString& text) : QListWidgetItem(text, nullptr, UserType) {}
    bool operator<(const QListWidgetItem& other) const override;
};

} // namespace movrik
