#pragma once

#include <QString>

namespace movrik {

class CodePages;
class TForm1;
class TForm2;
struct DialogControls;
struct ProgramState;

// The search panel: finds the persons in whose chosen field a text occurs, with case
// counting or not, lists every hit with its value in the order of the names, and shows a
// hit's person on the card.
class SearchPanel {
public:
    SearchPanel(const DialogControls& ui, ProgramState& state, const CodePages& codePages,
                TForm1& mainWindow, TForm2& dialog);

    // Each opening: the captions in the language in use and the case setting.
    void prepare();

    void bSearchClick();
    // Shows the person of the selected hit and closes the dialog.
    void ListViewDblClick();

private:
    void showHitCount(int hits);

    const DialogControls& ui_;
    ProgramState& state_;
    const CodePages& codePages_;
    TForm1& main_;
    TForm2& dialog_;
    // The caption of the field the hits were found in, which heads their values.
    QString searchedField_;
    int hitCount_ = -1;
};

} // namespace movrik
