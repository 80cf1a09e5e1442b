#pragma once

#include <string_view>

class QWidget;

namespace movrik {

class CodePages;
class StoredPaths;
struct MainWindowControls;
struct ProgramState;
struct TMovrik;

// Fills the main window's card from the person store and copies the card's editable
// contents back into the shown person.
class CardView {
public:
    // paths: the program's; picturePaths: the persons' pictures, in the card file's code page.
    CardView(MainWindowControls& controls, ProgramState& state, const StoredPaths& paths,
             const StoredPaths& picturePaths, const CodePages& codePages, QWidget* window);

    // Shows the person with this name (the last one, when several share it), or the empty
    // card for an empty name; keeps the enabled state of every person-related control.
    // Only draws: what the card shows is replaced by the store's data.
    void DrawPerson(std::string_view name);

    // Before the card shows the person with this name: when that is another person than
    // the one shown, the card's edits are copied into the shown person (Save2Mem).
    void keepEditsBeforeShowing(std::string_view name);

    // Copies the address, the three lists and the birthday into the shown person. The
    // birthday changes only when the user has picked a date since the person was drawn.
    void Save2Mem();

    // The user picked a date in the birthday picker.
    void birthdayPicked() { birthdayPicked_ = true; }

    // After the card file was converted to another code page: the card's lists are filled
    // anew, and the title names the new code page.
    void followConversion();

private:
    void showLists(int number);
    void fillEntryLists(const TMovrik& person);
    // The card file's name and code page in the title and at the position display.
    void showTitle();
    void showBirthday(int number);
    void showNoBirthday();
    void showPicture(int number);
    void updateStates(bool personGiven);

    MainWindowControls& ui_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const StoredPaths& picturePaths_;
    const CodePages& codePages_;
    QWidget* window_;
    bool birthdayPicked_ = false;
};

} // namespace movrik
