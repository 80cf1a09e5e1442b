#pragma once

#include "data/PersonList.h"

#include <QAbstractListModel>

namespace movrik {

class CodePages;

// Shows a PersonList in a toggle-select list box: the names, with the selected entries
// checked and in the highlight colours. The selection lives in the PersonList itself.
class PersonListModel : public QAbstractListModel, public PersonListObserver {
    Q_OBJECT
public:
    PersonListModel(PersonList& list, const CodePages& codePages, QObject* parent = nullptr);
    ~PersonListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void beginResetEntries() override;
    void endResetEntries() override;
    void beginAddEntry(int index) override;
    void endAddEntry() override;
    void selectionChanged(int first, int last) override;

private:
    PersonList& list_;
    const CodePages& codePages_;
};

} // namespace movrik
