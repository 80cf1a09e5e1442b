#include "PersonCommands.h"

#include "TForm1.h"
#include "data/ReplaceQuestion.h"
#include "platform/Dialogs.h"
#include "platform/qt/CodePages.h"
#include "state/ProgramState.h"
#include "ui/dialog/ListEntryItem.h"
#include "ui/dialog/TForm2.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace movrik {

namespace {

// Entries keep their bytes beside the shown text, so that an unchanged entry goes back
// into the person exactly as it came.
void appendEntries(QListWidget* box, const std::vector<std::string>& entries,
                   const CodePage& codePage) {
    for (const std::string& entry : entries) {
        auto* item = new ListEntryItem(codePage.decode(entry));
        item->setData(TForm2::RawBytesRole,
                      QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
        box->addItem(item);
    }
}

} // namespace

PersonCommands::PersonCommands(TForm1& window, ProgramState& state, const CodePages& codePages)
    : window_(window), state_(state), codePages_(codePages) {}

void PersonCommands::PersonProcess(QAction* item, const QObject* sender) {
    const MainWindowControls& ui = window_.controls();
    if (item == ui.options_email_edit || item == ui.options_inet_edit ||
        item == ui.options_phone_edit)
        optionsClick(item);
    else if (item == ui.options_delete)
        deleteShownPerson();
    else if (item == ui.options_rename)
        renameShownPerson(TForm1::commandText(sender));
    else if (item == ui.options_new)
        newPerson(TForm1::commandText(sender));
}

void PersonCommands::deleteShownPerson() {
    PersonStore& store = state_.store;
    if (store.CurrentPerson() == 0)
        return;
    const LangTexts& texts = state_.texts;
    const std::string name = window_.shownName();
    if (state_.dialogs.askYesNo(texts.text("Attention"),
                                texts.text("SureToDelete") + "\r\n" + name + " ?",
                                Answer::No) != Answer::Yes)
        return;
    // The shown person goes, also when an earlier person has the same name.
    store.removePerson(store.CurrentPerson());
    state_.CardModified = true;
    // The window still holds the deleted person's data, which must not be saved anywhere.
    store.setCurrentPerson(0);
    window_.DrawPerson(store.PersonCount() > 0 ? store.person(1).Name : std::string());
}

void PersonCommands::renameShownPerson(const QString& commandText) {
    PersonStore& store = state_.store;
    QComboBox* names = window_.controls().Name;
    const int index = names->currentIndex();
    if (store.CurrentPerson() == 0 || index < 0 || index >= store.PersonCount())
        return;
    // Item i of the name box is person i + 1: the person the user sees is renamed.
    int number = index + 1;
    const std::optional<std::string> entered =
        state_.dialogs.inputCardText(codePages_.program().encode(commandText),
                                     state_.texts.text("RenameQuery"), store.person(number).Name);
    if (!entered || *entered == store.person(number).Name || !nameAccepted(*entered))
        return;
    // Two persons of one name could not both be saved: the other one goes, if the user
    // agrees, as when a new person takes a name in use.
    const int other = store.GetPersonNumber(*entered);
    if (other != 0) {
        if (!askToReplacePerson(state_.dialogs, state_.texts, *entered))
            return;
        window_.Save2Mem();
        store.removePerson(other);
        if (other < number)
            --number;
    }
    store.renamePerson(number, *entered);
    store.setCurrentPerson(number);
    names->setCurrentIndex(number - 1);
    state_.CardModified = true;
    // The position and the count have changed with the other person gone.
    if (other != 0)
        window_.DrawPerson(*entered);
}

bool PersonCommands::newPerson(const QString& commandText) {
    PersonStore& store = state_.store;
    const LangTexts& texts = state_.texts;
    // The command's caption is the title, and the proposed name in the card file's code page.
    const std::optional<std::string> entered =
        state_.dialogs.inputCardText(codePages_.program().encode(commandText),
                                     texts.text("NewQuery"), codePages_.card().encode(commandText));
    if (!entered || !nameAccepted(*entered))
        return false;
    // The shown person's edits are kept before the store changes: taking a name in use
    // removes a person, after which no person is shown.
    window_.Save2Mem();
    const std::string& name = *entered;
    if (store.GetPersonNumber(name) != 0) {
        if (!askToReplacePerson(state_.dialogs, state_.texts, name))
            return false;
        store.DeletePerson(name);
    } else if (store.isFull()) {
        state_.dialogs.showMessage(texts.text("Attention"), texts.text(OwnText::StoreFull));
        return false;
    }
    store.appendPerson(name);
    state_.CardModified = true;
    window_.DrawPerson(name);
    return true;
}

bool PersonCommands::nameAccepted(const std::string& name) {
    if (!name.empty())
        return true;
    // A person without a name could never be shown or found again.
    state_.dialogs.showMessage(state_.texts.text("Attention"),
                               state_.texts.text(OwnText::EmptyName));
    return false;
}

void PersonCommands::optionsClick(QAction* item) {
    PersonStore& store = state_.store;
    if (store.CurrentPerson() == 0)
        return;
    const MainWindowControls& ui = window_.controls();
    TForm2& dialog = window_.dialog();
    const DialogControls& editor = dialog.controls();
    editor.Edit->clear();
    editor.ListBox->clear();
    window_.setDialogOpener(item);
    const QString command = TForm1::Caption2String(item->text());
    dialog.setWindowTitle(command);
    const TMovrik& person = store.person(store.CurrentPerson());
    if (item == ui.options_email_edit)
        appendEntries(editor.ListBox, person.EMails, codePages_.card());
    if (item == ui.options_inet_edit)
        appendEntries(editor.ListBox, person.WebAddresses, codePages_.card());
    if (item == ui.options_phone_edit)
        appendEntries(editor.ListBox, person.Phones, codePages_.card());
    window_.SetFormSettings(editor.PanelEdit, 392, 56, 312, 56);
}

void PersonCommands::bResetBirthClick() {
    PersonStore& store = state_.store;
    if (store.CurrentPerson() == 0)
        return;
    window_.Save2Mem();
    // The shown person's birthday, also when an earlier person has the same name.
    store.person(store.CurrentPerson()).Birthday.clear();
    window_.DrawPerson(window_.shownName());
}

void PersonCommands::bNavigation(const QObject* button) {
    const MainWindowControls& ui = window_.controls();
    state_.CurrentPhoto = 0;
    {
        const QSignalBlocker quiet(ui.PhotoBar);
        ui.PhotoBar->setValue(0);
    }
    const PersonStore& store = state_.store;
    // Item i of the name box is person i + 1.
    auto drawItem = [&](int index) { window_.switchToPerson(store.person(index + 1).Name); };
    auto count = [&] { return ui.Name->count(); };
    auto selected = [&] { return ui.Name->currentIndex(); };
    if (button == ui.bBegin && count() > 0)
        drawItem(0);
    if (button == ui.bEnd && count() > 0)
        drawItem(count() - 1);
    if (button == ui.bLeft && selected() > 0)
        drawItem(selected() - 1);
    if (button == ui.bRight && selected() < count() - 1)
        drawItem(selected() + 1);
}

} // namespace movrik
