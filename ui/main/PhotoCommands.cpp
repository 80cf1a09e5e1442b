/*
 * Runs the picture commands for the person shown on the card: adding, changing and deleting
 * entries of the person's picture list, copying a picture into the photo folder or deleting it
 * there, and showing a picture at its natural size. The button handlers first save the window's
 * fields into the store, then act on the current person and end by redrawing the card with
 * DrawPerson. Stored entries are turned into files through StoredPaths, and every file deletion
 * goes through deleteAgreed, which reports errors. A changed picture list sets CardModified.
 */
#include "PhotoCommands.h"

#include "FileCommands.h"
#include "FileErrorReport.h"
#include "TForm1.h"
#include "controls/TAdvPicture.h"
#include "data/PhotoFolder.h"
#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/dialog/NaturalPanel.h"
#include "ui/dialog/TForm2.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace movrik {

PhotoCommands::PhotoCommands(TForm1& window, ProgramState& state, const StoredPaths& paths)
    : window_(window), state_(state), paths_(paths) {}

void PhotoCommands::bPhoto_Click(QToolButton* button) {
    window_.Save2Mem();
    window_.setDialogOpener(button);
    PersonStore& store = state_.store;
    // Person number 0 means no person is shown, so there is nothing to act on.
    if (store.CurrentPerson() == 0)
        return;
    TMovrik& person = store.person(store.CurrentPerson());
    const MainWindowControls& ui = window_.controls();
    // A negative slider value is clamped to 0. For an empty list, position 0 is then rejected by
    // the size checks of delete and change; adding ignores the position.
    const auto position = static_cast<std::size_t>(std::max(0, ui.PhotoBar->value()));
    if (button == ui.bPhoto_del)
        deletePicture(person, position);
    else
        addOrChangePicture(button, person, position);
}

void PhotoCommands::deletePicture(TMovrik& person, std::size_t position) {
    // An out-of-range position, such as 0 in an empty list, ends the command quietly.
    if (position >= person.Pictures.size())
        return;
    const std::filesystem::path file = paths_.resolve(person.Pictures[position]);
    // Only an existing file raises a question; the entry of a missing file is removed without
    // asking.
    if (fileExists(file)) {
        // No removes only the entry and keeps the file, and Yes deletes the file as well. No is
        // the default button.
        const Answer answer = state_.dialogs.askYesNoCancel(
            state_.texts.text("Attention"), aboutFile(file, "SureToDeletePhoto"), Answer::No);
        if (answer == Answer::Cancel)
            return;
        // A file the system keeps keeps its entry, so that the card still names it.
        if (answer == Answer::Yes && !deleteAgreed(file))
            return;
    }
    person.Pictures.erase(person.Pictures.begin() + static_cast<std::ptrdiff_t>(position));
    state_.CardModified = true;
    window_.DrawPerson(std::string(person.Name));
}

void PhotoCommands::addOrChangePicture(QToolButton* button, TMovrik& person, std::size_t position) {
    const MainWindowControls& ui = window_.controls();
    // Any button other than bPhoto_add is taken as change, which needs an existing entry at the
    // position.
    const bool adding = button == ui.bPhoto_add;
    if (!adding && position >= person.Pictures.size())
        return;
    const PreparedFileDialog dialog =
        window_.fileCommands().InitDialog(FileDialogMode::OpenPicture);
    const std::optional<std::string> answer = state_.dialogs.openFileName(dialog.setup);
    if (!answer)
        return;
    // The dialog gives the path in the program's code page; the person keeps it in the card
    // file's.
    const std::string chosen = paths_.recoded(*answer, window_.storedPaths());

    if (adding) {
        person.Pictures.push_back(paths_.storedForm(chosen));
        const int last = static_cast<int>(person.Pictures.size()) - 1;
        // The new entry is last, so for three pictures the bar gets range 0..2 and value 2. The
        // blocker keeps PhotoBar from emitting signals while its range and value are set.
        const QSignalBlocker quiet(ui.PhotoBar);
        ui.PhotoBar->setRange(0, last);
        ui.PhotoBar->setValue(last);
    } else {
        const std::filesystem::path old = paths_.resolve(person.Pictures[position]);
        // Cancel keeps everything, No replaces only the entry, and Yes also deletes the old file
        // if it still exists.
        const Answer answer = state_.dialogs.askYesNoCancel(
            state_.texts.text("Attention"), aboutFile(old, "SureToDeleteOldPhoto"), Answer::No);
        if (answer == Answer::Cancel)
            return;
        // Choosing the old picture again must not delete it.
        if (answer == Answer::Yes && fileExists(old) &&
            !sameExistingFile(old, paths_.resolve(chosen)) && !deleteAgreed(old))
            return;
        person.Pictures[position] = chosen;
    }
    state_.CardModified = true;
    window_.DrawPerson(std::string(person.Name));
}

void PhotoCommands::bPHOTOClick(QObject* sender) {
    window_.Save2Mem();
    PersonStore& store = state_.store;
    if (store.CurrentPerson() == 0)
        return;
    TMovrik& person = store.person(store.CurrentPerson());
    // Works on the picture the card shows (CurrentPhoto), not on the bar position; a negative or
    // out-of-range index ends the command.
    if (state_.CurrentPhoto < 0 ||
        static_cast<std::size_t>(state_.CurrentPhoto) >= person.Pictures.size())
        return;
    std::string& entry = person.Pictures[static_cast<std::size_t>(state_.CurrentPhoto)];
    const MainWindowControls& ui = window_.controls();
    bool agreed = false;
    // A sender that is neither button leaves agreed false, so nothing is redrawn.
    if (sender == ui.bPhotoDel2PHOTO)
        agreed = deleteFromPhotoFolder(entry);
    else if (sender == ui.bPhotoCopy2PHOTO)
        agreed = copyIntoPhotoFolder(entry);
    if (agreed)
        window_.DrawPerson(std::string(person.Name));
}

bool PhotoCommands::deleteFromPhotoFolder(const std::string& entry) {
    // Entries outside the photo folder end the command without a question.
    if (!PhotoFolder(paths_).holds(entry))
        return false;
    const std::filesystem::path file = paths_.resolve(entry);
    if (state_.dialogs.askYesNo(state_.texts.text("Attention"),
                                aboutFile(file, "SureToDeleteFromPHOTOS"),
                                Answer::No) != Answer::Yes)
        return false;
    // The entry stays either way; a deleted file is drawn as not found.
    deleteAgreed(file);
    // Returns true even when the deletion failed and was reported, so the card is redrawn.
    return true;
}

bool PhotoCommands::copyIntoPhotoFolder(std::string& entry) {
    const LangTexts& texts = state_.texts;
    // Unlike the delete questions, this one defaults to Yes.
    if (state_.dialogs.askYesNo(texts.text("Attention"),
                                entry + "\r\n" + texts.text("SureToCopyToPHOTOS"),
                                Answer::Yes) != Answer::Yes)
        return false;
    const std::filesystem::path source = paths_.resolve(entry);
    const PhotoFolder folder(paths_);
    // The copy keeps the source's file name: an entry resolving to a file a.jpg elsewhere becomes
    // a.jpg in the folder, and later the entry PHOTOS\a.jpg.
    const std::filesystem::path target = folder.path() / source.filename();
    try {
        // ensure and copyToNewFile report failures as FileError, which the catch below turns into
        // a message.
        folder.ensure();
        // A picture already in its place needs only its entry changed.
        if (!sameExistingFile(source, target))
            copyToNewFile(source, target);
    } catch (const FileError& error) {
        // The entry keeps naming the picture where it still is.
        state_.dialogs.showMessage(texts.text("Error"), paths_.forMessage(source) + "\r\n" +
                                                            paths_.forMessage(target) + "\r\n" +
                                                            texts.text(OwnText::PhotoNotCopied) +
                                                            "\r\n" + error.reason());
        // True makes the caller redraw, though the entry is unchanged and CardModified is not set.
        return true;
    }
    entry = PhotoFolder::entryFor(paths_.fromNative(source.filename()));
    state_.CardModified = true;
    return true;
}

void PhotoCommands::ShowNatural() {
    const MainWindowControls& ui = window_.controls();
    const QString fileName = ui.Image->fileName();
    // An empty file name means the card shows no picture.
    if (fileName.isEmpty())
        return;
    TForm2& dialog = window_.dialog();
    NaturalPanel panel(dialog.controls());
    // A picture that cannot be shown whole opens nothing: an empty view could not be
    // clicked away.
    if (!panel.load(fileName, ui.Name->currentText(), dialog.screen()))
        return;
    // The opener is recorded only after the picture loaded.
    window_.setDialogOpener(ui.options_natural_size);
    window_.SetFormSettings(dialog.controls().PanelNatural, 0, 0, 0, 0);
    panel.clear();
}

bool PhotoCommands::deleteAgreed(const std::filesystem::path& file) {
    return reportingFileErrors(state_, paths_, [&] { deleteFile(file); });
}

std::string PhotoCommands::aboutFile(const std::filesystem::path& file, const char* textKey) const {
    return paths_.forMessage(file) + "\r\n" + state_.texts.text(textKey);
}

} // namespace movrik
