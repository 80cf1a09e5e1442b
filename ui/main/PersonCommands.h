#pragma once

#include <string>

class QAction;
class QObject;
class QString;

namespace movrik {

class CodePages;
class TForm1;
struct ProgramState;

// The commands of the card that create, rename and delete persons, open the list editor,
// clear the birthday and move between persons.
class PersonCommands {
public:
    PersonCommands(TForm1& window, ProgramState& state, const CodePages& codePages);

    // Rename, new, delete or a list editor: the command of the item given, run from the
    // item or from its card button (the sender, whose text titles the name box).
    void PersonProcess(QAction* item, const QObject* sender);
    // Opens the list editor of the shown person's e-mail, web or phone list.
    void optionsClick(QAction* item);
    void bResetBirthClick();
    // First, previous, next or last person: the command of the button given.
    void bNavigation(const QObject* button);

private:
    void deleteShownPerson();
    void renameShownPerson(const QString& commandText);
    // False when the user declined.
    bool newPerson(const QString& commandText);
    // An empty name is refused with a message.
    bool nameAccepted(const std::string& name);

    TForm1& window_;
    ProgramState& state_;
    const CodePages& codePages_;
};

} // namespace movrik
