#pragma once

#include "DialogControls.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QPushButton;

namespace movrik {

class BirthdaysPanel;
class CodePages;
class LibraryPanel;
class PersonListModel;
class RegroupPanel;
class SearchPanel;
class TForm1;
struct ProgramState;

// The auxiliary dialog: seven panels, one shown at a time, for the commands that need
// more room than the card. The main window opens it with SetFormSettings; closing it
// only hides it, so its controls keep their contents until the next opening.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // The list editor's entries that come from the person keep their bytes in this role.
    static constexpr int RawBytesRole = Qt::UserRole;

    TForm2(ProgramState& state, const CodePages& codePages, TForm1& mainWindow,
           QWidget* parent = nullptr);
    ~TForm2() override;

    // Creation: the context menus of the person list and of the library tree.
    void Init();

    // Prepares the captions of every panel and then the shown panel; runs each time the
    // main window opens the dialog.
    void InitPanel();

    // Shows the dialog modally until it is closed. Tests replace the modal wait with a
    // script that drives the shown panel and closes it.
    void runModal();
    void setModalScript(std::function<void(TForm2&)> script) { modalScript_ = std::move(script); }

    // What the common Apply button runs for the panel shown next.
    void bindApply(std::function<void()> apply) { apply_ = std::move(apply); }

    const DialogControls& controls() const { return ui_; }

    // Closes the dialog; every Apply and closing command of the panels ends with it.
    void bCancelClick();

    // The selection panel.
    // Selects every person of the list, or none.
    void bSelectClick(bool select);
    // Export, delete or import: the transfer of the button given, then the dialog closes.
    void ManipulationsClick(const QPushButton* sender);
    // The list editor.
    void ListBoxClick();
    void bAddClick();
    void bDelClick();
    void bApplyClick();
    // Apply of the library and of the regroup panel.
    void bOkClick();
    void bReGroupApply();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectControls();
    bool openerIs(const QAction* item) const;
    // The names a screen reader reads for the lists and fields, in the applied language.
    void nameForScreenReaders();

    ProgramState& state_;
    const CodePages& codePages_;
    TForm1& main_;
    DialogControls ui_;
    PersonListModel* personListModel_ = nullptr;
    std::unique_ptr<LibraryPanel> library_;
    std::unique_ptr<SearchPanel> search_;
    std::unique_ptr<RegroupPanel> regroup_;
    std::unique_ptr<BirthdaysPanel> birthdays_;
    std::function<void()> apply_;
    std::function<void(TForm2&)> modalScript_;
};

} // namespace movrik
