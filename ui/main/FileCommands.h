#pragma once

#include "platform/Dialogs.h"

#include <optional>
#include <string>

class QObject;

namespace movrik {

class CodePage;
class StoredPaths;
class TForm1;
struct ProgramState;

// A file dialog prepared by InitDialog: the open or the save dialog, and its set-up.
struct PreparedFileDialog {
    bool forSaving = false;
    FileDialogSetup setup;
};

// The File menu and its toolbar buttons: new, open, save, save as, the group transfers,
// quick export and exit; the file dialogs; and the question on closing.
class FileCommands {
public:
    FileCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                 const CodePage& codePage);

    // The six toolbar buttons of files, library, search and regroup.
    void SpeedButtonsClick(QObject* sender);

    // Mode 0 and 1 open and save card files, 2 opens pictures, 3 and 4 open and save
    // library files.
    PreparedFileDialog InitDialog(int mode) const;

    void file_newClick();
    // Open, import a group and import a card file, told apart by the sender's caption.
    // The library tree as sender opens CardFilePath without a dialog.
    void file_loadingClick(QObject* sender);
    // Save, save as, export a group and quick export, told apart by the sender's caption.
    void file_savingClick(QObject* sender);
    void movrik_deleteClick();

    // Asks about unsaved changes, saves on Yes and writes the settings file. Returns
    // whether the window may close.
    bool FormCloseQuery();
    // The close query, and the program ends when it agrees.
    void file_exitClick();

    // Opens the selection panel, whose shown button runs the transfer.
    void openManipulationPanel();

private:
    // These report a file that fails and return whether all went well.
    bool listCardFile(const std::string& path);
    bool runTransferReporting(int mode);
    bool saveWholeCardFile();
    // Quick export up to the selection: the file name, or nothing when it stops.
    std::optional<std::string> prepareQuickExport();
    bool writeQuickExport(const std::string& fileName);

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
};

} // namespace movrik
