#pragma once

#include <QDialog>

namespace movrik {

class CodePage;
class PersonListModel;
class ToggleListView;
struct ProgramState;

// The auxiliary dialog: one window whose panels are shown one at a time for the commands
// that need more room than the card.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(ProgramState& state, const CodePage& codePage, QWidget* parent = nullptr);

    ToggleListView* personListView() const { return personList_; }

private:
    void buildManipulationPanel();

    ProgramState& state_;
    const CodePage& codePage_;
    PersonListModel* personListModel_ = nullptr;
    ToggleListView* personList_ = nullptr;
};

} // namespace movrik
