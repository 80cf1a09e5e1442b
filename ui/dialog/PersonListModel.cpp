/*
 * Adapts a PersonList to a Qt list model. Each row is a person's name, decoded with the list's
 * code page, and the list's selection is shown through SelectedRole, a check mark and the
 * highlight colours. The model is the list's observer for as long as it lives, so the list's
 * reset, add and selection notices become the matching model signals. setData writes to the list
 * and emits nothing itself; dataChanged comes only from selectionChanged.
 */
#include "PersonListModel.h"

#include "controls/ToggleListView.h"
#include "platform/qt/CodePages.h"

#include <QGuiApplication>
#include <QPalette>

namespace movrik {

PersonListModel::PersonListModel(PersonList& list, const CodePages& codePages, QObject* parent)
    : QAbstractListModel(parent), list_(list), codePages_(codePages) {
    // Registering here and unregistering in the destructor keep the list from calling a destroyed
    // model.
    list_.setObserver(this);
}

PersonListModel::~PersonListModel() {
    list_.setObserver(nullptr);
}

int PersonListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : list_.count();
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const {
    // A row at or past the list's current count yields no data.
    if (!index.isValid() || index.row() >= list_.count())
        return {};
    const bool selected = list_.isSelected(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return codePages_.of(list_.codePage()).decode(list_.name(index.row()));
    case ToggleListView::SelectedRole:
        return selected;
    case Qt::BackgroundRole:
        // The selection is drawn with the application palette's highlight brushes; an empty
        // QVariant leaves the view's own colours.
        return selected ? QVariant(QGuiApplication::palette().highlight()) : QVariant();
    case Qt::ForegroundRole:
        return selected ? QVariant(QGuiApplication::palette().highlightedText()) : QVariant();
    case Qt::CheckStateRole:
        // A mark that does not rest on colour alone.
        return selected ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool PersonListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only SelectedRole can be written; any other role, or a row outside the list, returns false
    // and changes nothing.
    if (role != ToggleListView::SelectedRole || !index.isValid() || index.row() >= list_.count())
        return false;
    list_.setSelected(index.row(), value.toBool());
    return true;
}

Qt::ItemFlags PersonListModel::flags(const QModelIndex& index) const {
    // Neither selectable nor checkable: the view's own selection goes unused, and the selection
    // lives only in SelectedRole.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void PersonListModel::beginResetEntries() {
    beginResetModel();
}

void PersonListModel::endResetEntries() {
    endResetModel();
}

void PersonListModel::beginAddEntry(int index) {
    beginInsertRows(QModelIndex(), index, index);
}

void PersonListModel::endAddEntry() {
    endInsertRows();
}

// One signal covers rows first to last and names every role whose value follows from the
// selection.
void PersonListModel::selectionChanged(int first, int last) {
    emit dataChanged(
        index(first), index(last),
        {ToggleListView::SelectedRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::CheckStateRole});
}

} // namespace movrik
