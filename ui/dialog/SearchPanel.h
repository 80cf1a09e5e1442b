#pragma once

namespace movrik {

class CodePages;
class TForm1;
class TForm2;
struct DialogControls;
struct ProgramState;

// The search panel: finds the persons in whose chosen field a text occurs, lists every
// hit with its value in the order of the names, and shows a hit's person on the card.
class SearchPanel {
public:
    SearchPanel(const DialogControls& ui, ProgramState& state, const CodePages& codePages,
                TForm1& mainWindow, TForm2& dialog);

    void bSearchClick();
    // Shows the person of the selected hit and closes the dialog.
    void ListViewDblClick();

private:
    const DialogControls& ui_;
    ProgramState& state_;
    const CodePages& codePages_;
    TForm1& main_;
    TForm2& dialog_;
};

} // namespace movrik
