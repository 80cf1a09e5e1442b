/*
 * Serves the store's person names to a Qt list view and keeps the view in step by acting as the
 * store's observer. The store calls the begin/end pairs around each append, removal or reset, and
 * calls personRenamed after a rename. Person numbers start at 1 and rows start at 0, so each
 * number is shifted down by one before Qt sees it.
 */
#include "PersonNameModel.h"

#include "data/PersonStore.h"
#include "platform/qt/CodePages.h"

namespace movrik {

PersonNameModel::PersonNameModel(PersonStore& store, const CodePages& codePages, QObject* parent)
    : QAbstractListModel(parent), store_(store), codePages_(codePages) {
    // The store calls back into this model from now on, until the destructor unregisters it.
    store_.setObserver(this);
}

PersonNameModel::~PersonNameModel() {
    // Cleared so that the store stops calling a model that is being destroyed.
    store_.setObserver(nullptr);
}

int PersonNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store_.PersonCount();
}

QVariant PersonNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= store_.PersonCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return codePages_.card().decode(store_.person(index.row() + 1).Name);
    return {};
}

void PersonNameModel::beginAppendPerson(int number) {
    beginInsertRows(QModelIndex(), number - 1, number - 1);
}

void PersonNameModel::endAppendPerson() {
    endInsertRows();
}

void PersonNameModel::beginRemovePerson(int number) {
    beginRemoveRows(QModelIndex(), number - 1, number - 1);
}

void PersonNameModel::endRemovePerson() {
    endRemoveRows();
}

void PersonNameModel::beginResetPersons() {
    beginResetModel();
}

void PersonNameModel::endResetPersons() {
    endResetModel();
}

void PersonNameModel::personRenamed(int number) {
    const QModelIndex changed = index(number - 1);
    emit dataChanged(changed, changed);
}

} // namespace movrik
