#pragma once

#include "data/PersonStoreObserver.h"

#include <QAbstractListModel>

namespace movrik {

class CodePages;
class PersonStore;

// The names of the store's persons, in slot order, as the name box lists them: row i is
// person i + 1, kept so by every change of the store as it happens.
class PersonNameModel : public QAbstractListModel, public PersonStoreObserver {
    Q_OBJECT
public:
    PersonNameModel(PersonStore& store, const CodePages& codePages, QObject* parent = nullptr);
    ~PersonNameModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void beginAppendPerson(int number) override;
    void endAppendPerson() override;
    void beginRemovePerson(int number) override;
    void endRemovePerson() override;
    void beginResetPersons() override;
    void endResetPersons() override;
    void personRenamed(int number) override;

private:
    PersonStore& store_;
    const CodePages& codePages_;
};

} // namespace movrik
