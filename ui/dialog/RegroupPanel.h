#pragma once

class QToolButton;

namespace movrik {

class CodePages;
class TForm1;
class TForm2;
struct DialogControls;
struct ProgramState;

// The regroup panel: the persons' names in store order, whose selected entries move to the
// top, up, down or to the bottom; Apply puts the persons of the store in that order.
class RegroupPanel {
public:
    RegroupPanel(const DialogControls& ui, ProgramState& state, const CodePages& codePages,
                 TForm1& mainWindow, TForm2& dialog);

    // Each opening of the panel lists the persons anew, none selected.
    void fill();
    // The move buttons can be used while an entry is selected.
    void ReGroupBoxClick();
    // Moves the selected entries as the button's name says; they stay selected.
    void sbReGroupClick(const QToolButton* sender);
    // Apply: the store takes the order of the list, and the dialog closes.
    void bReGroupApply();

private:
    const DialogControls& ui_;
    ProgramState& state_;
    const CodePages& codePages_;
    TForm1& main_;
    TForm2& dialog_;
};

} // namespace movrik
