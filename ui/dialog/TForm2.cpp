#include "TForm2.h"

#include "PersonListModel.h"
#include "app/ProgramState.h"
#include "controls/ToggleListView.h"

#include <QWidget>

namespace movrik {

TForm2::TForm2(ProgramState& state, const CodePage& codePage, QWidget* parent)
    : QDialog(parent), state_(state), codePage_(codePage) {
    setObjectName(QStringLiteral("Form2"));
    setModal(true);
    buildManipulationPanel();
}

void TForm2::buildManipulationPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelManipulation"));
    panel->setGeometry(0, 0, 465, 297);

    personListModel_ = new PersonListModel(state_.personList, codePage_, this);
    personList_ = new ToggleListView(panel);
    personList_->setObjectName(QStringLiteral("PersonList"));
    personList_->setGeometry(0, 0, 297, 297);
    personList_->setModel(personListModel_);
}

} // namespace movrik
