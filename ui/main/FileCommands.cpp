#include "FileCommands.h"

#include "CardFileConversion.h"
#include "FileErrorReport.h"
#include "FileQuestions.h"
#include "TForm1.h"
#include "data/PersonFileName.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "state/Settings.h"
#include "ui/dialog/TForm2.h"

#include <QAction>

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace movrik {

namespace {

constexpr std::string_view CardExtension = ".KVE";
constexpr std::string_view LibraryExtension = ".KVL";
constexpr std::string_view PicturePatterns = "*.BMP;*.GIF;*.JPG;*.JPEG;*.ICO;*.WMF;*.PNG;*.WEBP";

// Where the selection panel places its Cancel button; it has no Apply button.
constexpr int ManipulationCancelLeft = 384;
constexpr int ManipulationCancelTop = 272;

// The file name quick export writes a person to.
std::string quickExportFileName(std::string_view personName) {
    return personFileName(personName) + std::string(CardExtension);
}

} // namespace

FileCommands::FileCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                           const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages) {}

PreparedFileDialog FileCommands::InitDialog(FileDialogMode mode) const {
    PreparedFileDialog dialog;
    const LangTexts& texts = state_.texts;
    const std::string allFiles = texts.text("AllFiles") + "|*.*";
    const QString openerText = TForm1::openerText(window_.DialogOpener());
    FileDialogSetup& setup = dialog.setup;
    dialog.forSaving = mode == FileDialogMode::SaveCardFile || mode == FileDialogMode::SaveLibrary;
    setup.fileMustExist = !dialog.forSaving;
    // Pictures are titled by the button's hint, everything else by the menu caption.
    const bool picture = mode == FileDialogMode::OpenPicture;
    setup.title =
        codePages_.program().encode(picture ? openerText : TForm1::Caption2String(openerText));
    switch (mode) {
    case FileDialogMode::OpenCardFile:
    case FileDialogMode::SaveCardFile:
        setup.filter = texts.text("KVEFiles") + "|*" + std::string(CardExtension) + "|" + allFiles;
        setup.defaultExtension = CardExtension;
        break;
    case FileDialogMode::OpenPicture:
        setup.filter = texts.text("PicFiles") + "|" + std::string(PicturePatterns) + "|" + allFiles;
        break;
    case FileDialogMode::OpenLibrary:
    case FileDialogMode::SaveLibrary:
        setup.filter =
            texts.text("LibFiles") + "|*" + std::string(LibraryExtension) + "|" + allFiles;
        setup.defaultExtension = LibraryExtension;
        break;
    }
    return dialog;
}

void FileCommands::file_newClick() {
    if (!mayDropChanges())
        return;
    const std::string& cardFilePath = state_.settings.CardFilePath;
    std::string proposed =
        cardFilePath.size() > 4 ? cardFilePath.substr(0, cardFilePath.size() - 4) : std::string();
    std::string newCardFile;
    // The name of a file that exists is taken only when the user agrees; else the name box
    // comes back with the name given.
    do {
        const std::optional<std::string> answer =
            state_.dialogs.inputText({}, state_.texts.text("RenameQuery"), proposed);
        if (!answer)
            return;
        proposed = *answer;
        newCardFile = *answer + std::string(CardExtension);
    } while (!FileQuestions(state_, paths_).mayTakeNameOf(newCardFile));
    // The new card file comes into being at its first save.
    state_.store.empty();
    useCardFile(newCardFile);
    forgetCardFileState();
    state_.cardFile.codePage = codePages_.forNewCardFiles();
    window_.DrawPerson({});
    state_.CardModified = false;
}

void FileCommands::file_loadingClick(QAction* item) {
    load(item, std::nullopt);
}

void FileCommands::openFromLibrary(const std::string& cardFile) {
    load(window_.controls().file_open, cardFile);
}

void FileCommands::load(QAction* item, const std::optional<std::string>& given) {
    const MainWindowControls& ui = window_.controls();
    const bool open = item == ui.file_open;
    const bool importGroup = item == ui.file_import_group;
    const bool importFile = item == ui.file_import;

    if (open && !mayDropChanges())
        return;
    window_.setDialogOpener(item);
    const PreparedFileDialog dialog = InitDialog(FileDialogMode::OpenCardFile);
    std::optional<std::string> chosenOrNot =
        given ? given : state_.dialogs.openFileName(dialog.setup);
    if (!chosenOrNot)
        return;
    const std::string chosen = *chosenOrNot;
    Transfer& transfer = state_.transfer;
    transfer.setTransferFilePath(chosen);

    // The file is listed before the store is emptied, so that a file that cannot be read
    // leaves the open card file as it was.
    if (!listCardFile(chosen))
        return;
    // Persons of a card file in another code page come in converted; letters the card file
    // in use cannot hold may make it UTF-8 first.
    if ((importGroup || importFile) && transfer.listedNeedsWiderCodePage())
        window_.cardFileConversion().offer();
    if (open) {
        useCardFile(chosen);
        state_.store.empty();
        state_.store.setCurrentPerson(0);
        forgetCardFileState();
        learnCodePage(chosen);
    }
    if (open || importFile)
        transfer.SelectAllPersons();
    if (importGroup) {
        // The panel's Import button loads the persons the user selects.
        openManipulationPanel();
    }
    if (importFile) {
        // What the user typed into the card is kept before the card is drawn again.
        window_.Save2Mem();
        // A load through the window marks the store as changed when it brought persons.
        window_.runTransfer(LoadMode);
    } else if (open) {
        // Opening leaves CardModified as it was.
        noteCardFileLoaded(chosen, runTransferReporting(LoadMode));
    }
    // An opened file without persons shows the empty card under the new file's name.
    if (open && state_.store.PersonCount() == 0)
        window_.DrawPerson({});
}

void FileCommands::file_savingClick(QAction* item) {
    const MainWindowControls& ui = window_.controls();
    // A card file that could not be read is never written over: saving asks for a file,
    // as Save as does, and the changes count as saved once they are in that file.
    const bool saveElsewhere = state_.cardFile.unreadable && item == ui.file_save;
    if (saveElsewhere)
        item = ui.file_save_as;
    const bool save = item == ui.file_save;
    const bool saveAs = item == ui.file_save_as;
    const bool exportGroup = item == ui.file_export_group;
    const bool quickExport = item == ui.file_quick_export;

    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    window_.setDialogOpener(item);
    Transfer& transfer = state_.transfer;
    transfer.listStorePersons();

    if (saveAs || exportGroup) {
        const PreparedFileDialog dialog = InitDialog(FileDialogMode::SaveCardFile);
        const std::optional<std::string> answer = state_.dialogs.saveFileName(dialog.setup);
        if (!answer)
            return;
        transfer.setTransferFilePath(*answer);
    }
    if (exportGroup) {
        // The panel's Export button appends the persons the user selects.
        state_.personList.selectNone();
        openManipulationPanel();
        return;
    }
    if (save || saveAs)
        transfer.SelectAllPersons();
    // Persons saved into a card file that exists replace its persons of the same name.
    if (saveAs && !FileQuestions(state_, paths_).maySaveSelectedInto(transfer.TransferFilePath()))
        return;

    std::string quickExportName;
    if (quickExport) {
        const std::optional<std::string> fileName = prepareQuickExport();
        if (!fileName)
            return;
        quickExportName = *fileName;
    }

    bool written = false;
    if (save && !saveLosesNothingUnasked())
        return;
    if (save) {
        const OverChangedFile answer = askAboutChangeOnDisk();
        if (answer == OverChangedFile::SaveElsewhere)
            file_savingClick(ui.file_save_as);
        if (answer != OverChangedFile::WriteOver)
            return;
    }
    if (save)
        written = saveWholeCardFile();
    else if (quickExport)
        written = writeQuickExport(quickExportName);
    else if (saveAs)
        written = runTransferReporting(SaveMode);
    // Only the card file safely on the disk makes the changes kept: Save as writes another
    // file and leaves the card file as it was.
    if (written && (save || saveElsewhere))
        state_.CardModified = false;
}

void FileCommands::movrik_deleteClick() {
    window_.setDialogOpener(window_.controls().movrik_delete);
    // The panel's Delete button removes the persons the user selects.
    state_.transfer.listStorePersons();
    openManipulationPanel();
}

bool FileCommands::FormCloseQuery() {
    const bool canClose = mayDropChanges();
    // The settings are written whatever the answer, also when the window stays open; a
    // settings file that could not be read is left as it is.
    if (!state_.SettingsUnreadable)
        reportingFileErrors(state_, paths_,
                            [&] { StoreSettings(state_.location.SettingsPath, state_.settings); });
    return canClose;
}

bool FileCommands::mayDropChanges() {
    if (!state_.CardModified)
        return true;
    const LangTexts& texts = state_.texts;
    const Answer answer = state_.dialogs.askYesNoCancel(texts.text("Attention"),
                                                        texts.text("SureToExit"), Answer::Yes);
    if (answer == Answer::Yes) {
        file_savingClick(window_.controls().file_save);
        // A save that failed, or was cancelled, keeps the changes.
        return !state_.CardModified;
    }
    return answer == Answer::No;
}

void FileCommands::useCardFile(const std::string& path) {
    state_.settings.CardFilePath = paths_.storedForm(path);
}

void FileCommands::loadCardFile() {
    const std::string cardFile = state_.settings.CardFilePath;
    forgetCardFileState();
    // A card file that cannot be listed (or does not exist yet) is taken as a new one.
    state_.cardFile.codePage = codePages_.forNewCardFiles();
    Transfer& transfer = state_.transfer;
    const bool read = reportingFileErrors(state_, paths_, [&] {
        transfer.LoadList(cardFile);
        learnCodePage(cardFile);
        transfer.setTransferFilePath(cardFile);
        transfer.SelectAllPersons();
        transfer.ProcessSelectedPersons(LoadMode);
    });
    noteCardFileLoaded(cardFile, read);
    // The empty card tells a card file that could not be read from an empty one.
    if (state_.store.PersonCount() == 0)
        window_.DrawPerson({});
}

void FileCommands::checkCardFileOnDisk() {
    const std::string& cardFile = state_.settings.CardFilePath;
    FileSnapshot now;
    try {
        now = fileSnapshot(paths_.resolve(cardFile));
    } catch (const FileError&) {
        // A file that cannot be read now is reported when it is next opened or saved.
        return;
    }
    if (!state_.cardFile.changeNotNoticed(now))
        return;
    if (state_.CardModified) {
        state_.cardFile.changeNoticed = now;
        const LangTexts& texts = state_.texts;
        state_.dialogs.showMessage(texts.text("Attention"),
                                   cardFile + "\r\n" + texts.text(OwnText::ChangedOnDiskNotice));
        return;
    }
    // Nothing of this window's is lost: the card file is read again, on the same person.
    const std::string shown = window_.shownName();
    state_.store.empty();
    state_.store.setCurrentPerson(0);
    loadCardFile();
    if (state_.store.GetPersonNumber(shown) != 0)
        window_.DrawPerson(shown);
    else if (state_.store.PersonCount() == 0)
        window_.DrawPerson({});
}

FileCommands::OverChangedFile FileCommands::askAboutChangeOnDisk() {
    const std::string& cardFile = state_.settings.CardFilePath;
    FileSnapshot now;
    if (!reportingFileErrors(state_, paths_, [&] { now = fileSnapshot(paths_.resolve(cardFile)); }))
        return OverChangedFile::Stop;
    if (!state_.cardFile.changedOnDisk(now))
        return OverChangedFile::WriteOver;
    // The question tells of the change: the window coming back after it tells no more.
    state_.cardFile.changeNoticed = now;
    const LangTexts& texts = state_.texts;
    switch (state_.dialogs.askYesNoCancel(texts.text("Attention"),
                                          cardFile + "\r\n" + texts.text(OwnText::ChangedOnDisk),
                                          Answer::Cancel)) {
    case Answer::Yes:
        return OverChangedFile::WriteOver;
    case Answer::No:
        return OverChangedFile::SaveElsewhere;
    default:
        return OverChangedFile::Stop;
    }
}

void FileCommands::forgetCardFileState() {
    // The code page of a new card file is chosen where the file is begun.
    const CardCodePage codePage = state_.cardFile.codePage;
    state_.cardFile = CardFileState{};
    state_.cardFile.codePage = codePage;
}

void FileCommands::learnCodePage(const std::string& cardFile) {
    const std::filesystem::path file = paths_.resolve(cardFile);
    state_.cardFile.codePage = codePages_.forNewCardFiles();
    if (!fileExists(file))
        return;
    // The listing that comes before has read the file, and its code page with it.
    state_.cardFile.codePage = state_.personList.codePage();
    if (state_.cardFile.codePage == CardCodePage::Utf8 ||
        codePages_.forNewCardFiles() == CardCodePage::SingleByte)
        return;
    // A file of plain ASCII takes the code page of new card files, which the listing does
    // not tell: only then is the file looked at once more.
    try {
        state_.cardFile.codePage = detectCodePage(readTextFile(file), CardCodePage::Utf8);
    } catch (const FileError&) {
        // The load reports the file.
    }
}

void FileCommands::noteCardFileLoaded(const std::string& cardFile, bool read) {
    // What the load learnt about the file; the file is read once, by the load.
    // The store holds the persons in the code page learnt before the load.
    const CardCodePage loadedIn = state_.cardFile.codePage;
    read = read && reportingFileErrors(state_, paths_, [&] {
               state_.cardFile = state_.transfer.cardFileState(cardFile);
           });
    state_.cardFile.codePage = loadedIn;
    if (!read) {
        forgetCardFileState();
        state_.cardFile.unreadable = true;
        return;
    }
    noteWhatWasNotRead(cardFile);
}

bool FileCommands::hasContent(const std::string& cardFile) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(paths_.resolve(cardFile), error);
    return !error && size > 0;
}

void FileCommands::noteWhatWasNotRead(const std::string& cardFile) {
    state_.cardFile.personsLeftOut = state_.transfer.personsLeftOut();
    if (state_.personList.count() == 0 && hasContent(cardFile)) {
        // Not a card file: it is not written over, and the window says that none was read.
        state_.cardFile.unreadable = true;
        const LangTexts& texts = state_.texts;
        state_.dialogs.showMessage(texts.text("Attention"),
                                   cardFile + "\r\n" + texts.text(OwnText::NoPersonsInFile));
    }
}

bool FileCommands::saveLosesNothingUnasked() {
    const LangTexts& texts = state_.texts;
    const std::string& cardFile = state_.settings.CardFilePath;
    auto agreed = [&](const std::string& question) {
        return state_.dialogs.askYesNo(texts.text("Attention"), cardFile + "\r\n" + question,
                                       Answer::No) == Answer::Yes;
    };
    if (state_.cardFile.personsLeftOut > 0 &&
        !agreed(texts.text(OwnText::PersonsLeftOutOnSave,
                           {std::to_string(state_.cardFile.personsLeftOut)})))
        return false;
    if (state_.store.PersonCount() == 0 && hasContent(cardFile) &&
        !agreed(texts.text(OwnText::ReplaceWithEmpty)))
        return false;
    return true;
}

void FileCommands::file_exitClick() {
    if (FormCloseQuery())
        window_.closeWithoutQuery();
}

void FileCommands::openManipulationPanel() {
    window_.SetFormSettings(window_.dialog().controls().PanelManipulation, ManipulationCancelLeft,
                            ManipulationCancelTop, 0, 0);
}

bool FileCommands::listCardFile(const std::string& path) {
    return reportingFileErrors(state_, paths_, [&] { state_.transfer.LoadList(path); });
}

bool FileCommands::runTransferReporting(TransferMode mode) {
    return reportingFileErrors(state_, paths_,
                               [&] { state_.transfer.ProcessSelectedPersons(mode); });
}

bool FileCommands::saveWholeCardFile() {
    const bool written = reportingFileErrors(state_, paths_, [&] {
        state_.transfer.SaveCardFile(state_.settings.CardFilePath, state_.cardFile);
    });
    if (written)
        state_.cardFile.personsLeftOut = 0;
    return written;
}

std::optional<std::string> FileCommands::prepareQuickExport() {
    if (state_.store.CurrentPerson() == 0)
        return std::nullopt;
    const std::string shownName = window_.shownName();
    const std::string fileName = quickExportFileName(shownName);
    // The file goes into the process's current directory, named by the person.
    state_.transfer.setTransferFilePath(paths_.fromNative(std::filesystem::current_path()) + "/" +
                                        fileName);
    if (fileExists(paths_.resolve(state_.transfer.TransferFilePath()))) {
        const LangTexts& texts = state_.texts;
        const Answer answer = state_.dialogs.askYesNo(
            texts.text(OwnText::Question),
            fileName + "\r\n\r\n" + texts.text("MovrikAlreadyExists"), Answer::No);
        if (answer != Answer::Yes)
            return std::nullopt;
    }
    PersonList& list = state_.personList;
    for (int i = 0; i < list.count(); ++i)
        list.setSelected(i, list.name(i) == shownName);
    return fileName;
}

bool FileCommands::writeQuickExport(const std::string& fileName) {
    try {
        // The old file is replaced only once the new one is complete.
        const std::string& path = state_.transfer.TransferFilePath();
        state_.transfer.SaveSelectedPersonsAs(path);
        // The file lies in the current folder, which the user may not know: it is named.
        const LangTexts& texts = state_.texts;
        state_.dialogs.showInformation(texts.text(OwnText::Information),
                                       paths_.forMessage(paths_.resolve(path)) + "\r\n" +
                                           texts.text(OwnText::QuickExported));
        return true;
    } catch (const FileError& error) {
        const LangTexts& texts = state_.texts;
        // A name longer than the file system takes is not a matter of access rights.
        const bool tooLong = error.errorNumber() == ENAMETOOLONG;
        state_.dialogs.showMessage(
            texts.text("Error"),
            fileName + "\r\n\r\n" +
                texts.text(tooLong ? OwnText::NameTooLong : std::string_view("FileAccessDenided")));
        return false;
    }
}

} // namespace movrik
