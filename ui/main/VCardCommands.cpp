/*
 * Runs the File menu's vCard import and export. The import asks for a file, reads it up to
 * MaxVCardFileBytes, parses it in the card file's encoding, may offer the conversion to UTF-8,
 * merges the cards into the store and reports the result. The export takes two calls in order:
 * file_export_vcardClick picks the target and stores it in exportPath_, then opens the selection
 * panel. Later, exportSelected writes the selected persons to that path.
 */
#include "VCardCommands.h"

#include "CardFileConversion.h"
#include "FileCommands.h"
#include "FileErrorReport.h"
#include "TForm1.h"
#include "data/PhotoFolder.h"
#include "data/VCardCodePage.h"
#include "data/VCardExport.h"
#include "data/VCardImport.h"
#include "platform/BinaryFile.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <QAction>

namespace movrik {

namespace {

// Separates the file name from the text after it in each message these commands show.
constexpr std::string_view LineBreak = "\r\n";

} // namespace

VCardCommands::VCardCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                             const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages) {}

std::string VCardCommands::title(const QAction* item) const {
    // The menu caption without its "&" marks, encoded in the program's code page, titles every
    // dialog of the command.
    return codePages_.program().encode(TForm1::Caption2String(item->text()));
}

std::optional<std::string> VCardCommands::chooseFile(QAction* item, bool forSaving) {
    // What the user typed into the card is kept before anything else happens.
    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    // TForm1 uses the opener to tell which command the file dialog serves.
    window_.setDialogOpener(item);
    FileDialogSetup setup;
    setup.title = title(item);
    // Description and pattern pairs joined by "|": one for vCard files in either case of
    // extension, one for all files.
    setup.filter = state_.texts.text(OwnText::VCardFiles) + "|*.vcf;*.VCF|" +
                   state_.texts.text("AllFiles") + "|*.*";
    setup.defaultExtension = ".vcf";
    setup.fileMustExist = !forSaving;
    return forSaving ? state_.dialogs.saveFileName(setup) : state_.dialogs.openFileName(setup);
}

void VCardCommands::file_import_vcardClick() {
    QAction* item = window_.controls().file_import_vcard;
    const std::optional<std::string> chosen = chooseFile(item, false);
    if (!chosen)
        return;
    std::string text;
    // When reading fails, reportingFileErrors tells the user and returns false, and the import
    // ends before any parsing.
    if (!reportingFileErrors(state_, paths_, [&] {
            text = readFileBytes(paths_.resolve(*chosen), MaxVCardFileBytes);
        }))
        return;

    VCardFile file = VCardReader(codePages_.cardEncoding()).read(text);
    std::string message = *chosen;
    message.append(LineBreak);
    // The "no cards" message appears only when nothing was parsed and nothing was unreadable. A
    // file holding only unreadable cards still reaches the import and its summary.
    if (file.contacts.empty() && file.unreadableCards == 0) {
        state_.dialogs.showMessage(title(item), message + state_.texts.text(OwnText::VCardNoCards));
        return;
    }
    // Letters the card file's code page lacks: the user may let it become UTF-8 first.
    if (codePages_.cardCodePage() == CardCodePage::SingleByte &&
        vcardsNeedUtf8(file, codePages_.singleByteEncoding()))
        window_.cardFileConversion().offer();
    PhotoFolder photos(window_.picturePaths());
    const VCardImportReport report =
        VCardImport(codePages_.cardEncoding(), photos, state_.settings.CardFilePath)
            .intoStore(std::move(file), state_.store, state_.dialogs, state_.texts);
    // The store is flagged modified and the card redrawn only on a change. The summary is shown in
    // either case.
    if (report.changedAnything()) {
        state_.CardModified = true;
        window_.redrawShownPerson();
    }
    state_.dialogs.showInformationWithUtf8Lines(
        title(item), message + report.summary(state_.texts, codePages_.cardEncoding()),
        report.namesCut);
}

void VCardCommands::file_export_vcardClick() {
    QAction* item = window_.controls().file_export_vcard;
    const std::optional<std::string> chosen = chooseFile(item, true);
    if (!chosen)
        return;
    // The export replaces the file whole: a file the user has already is not lost unasked.
    if (fileExists(paths_.resolve(*chosen))) {
        std::string question = *chosen;
        question.append(LineBreak).append(state_.texts.text(OwnText::VCardReplaceFile));
        if (state_.dialogs.askYesNo(state_.texts.text("Attention"), question, Answer::No) !=
            Answer::Yes)
            return;
    }
    // exportPath_ must be set here before the panel's Export button calls exportSelected.
    exportPath_ = *chosen;
    // As for exporting a group: the store's names, none selected.
    state_.transfer.listStorePersons();
    window_.fileCommands().openManipulationPanel();
}

void VCardCommands::exportSelected() {
    PersonList& list = state_.personList;
    VCardExport out(codePages_.cardEncoding(), window_.picturePaths(),
                    state_.settings.CardFilePath);
    std::vector<int> written;
    for (int i = 0; i < list.count(); ++i) {
        if (!list.isSelected(i))
            continue;
        // The index is recorded even when the name is no longer in the store (number 0). Such an
        // entry is unselected with the rest but adds no card.
        written.push_back(i);
        if (const int number = state_.store.GetPersonNumber(list.name(i)); number != 0)
            out.add(state_.store.person(number));
    }
    if (written.empty())
        return;
    if (!reportingFileErrors(state_, paths_, [&] { out.writeTo(paths_.resolve(exportPath_)); }))
        return;
    // Entries are unselected only after a successful write, so a failed write leaves the selection
    // for another try.
    for (const int i : written)
        list.setSelected(i, false);
    // The export ends with how many persons went where, and what the cards could not carry.
    state_.dialogs.showInformation(
        title(window_.controls().file_export_vcard),
        exportPath_ + std::string(LineBreak) +
            out.report().summary(state_.texts, codePages_.cardEncoding()));
}

} // namespace movrik
