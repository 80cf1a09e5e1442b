#pragma once

class QTreeWidgetItem;

namespace movrik {

class CodePages;
class TForm1;
class TForm2;
struct DialogControls;
struct ProgramState;

// The birthdays panel: the persons whose birthday falls within the next 30 days, today
// first, with the date and the age they turn. A double click on a row shows the person on
// the card and closes the dialog, as a search hit does.
class BirthdaysPanel {
public:
    BirthdaysPanel(const DialogControls& controls, ProgramState& state, const CodePages& codePages,
                   TForm1& mainWindow, TForm2& dialog);

    // Fills the panel anew, from the store and today's date, each time it opens.
    void fill();

    void BirthdayListDblClick(QTreeWidgetItem* item);

private:
    const DialogControls& ui_;
    ProgramState& state_;
    const CodePages& codePages_;
    TForm1& main_;
    TForm2& dialog_;
};

} // namespace movrik
