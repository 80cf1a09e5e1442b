#pragma once

#include "platform/Dialogs.h"

#include <optional>
#include <string>

class QAction;

namespace movrik {

enum TransferMode : int;
class CodePages;
class StoredPaths;
class TForm1;
struct ProgramState;

// The file dialogs InitDialog prepares.
enum class FileDialogMode {
    OpenCardFile,
    SaveCardFile,
    OpenPicture,
    OpenLibrary,
    SaveLibrary,
};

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
                 const CodePages& codePages);

    PreparedFileDialog InitDialog(FileDialogMode mode) const;

    void file_newClick();
    // Open, import a group or import a card file: the command of the item given.
    void file_loadingClick(QAction* item);
    // Opens a card file the library tree names, as Open does but without a dialog. The
    // card file in use stays the card file until the user has answered about its changes.
    void openFromLibrary(const std::string& cardFile);
    // Save, save as, export a group or quick export: the command of the item given.
    void file_savingClick(QAction* item);
    void movrik_deleteClick();

    // Asks about unsaved changes, saves on Yes and writes the settings file. Returns
    // whether the window may close.
    bool FormCloseQuery();

    // Before the store is given up for another card file: asks about unsaved changes
    // (Yes saves, and a save that fails keeps them; No drops them; Cancel keeps them) and
    // returns whether to go on.
    bool mayDropChanges();

    // Makes the path the card file in use, as the settings keep it: relative to the program
    // folder when it lies there.
    void useCardFile(const std::string& path);

    // Reads the card file named by CardFilePath into the emptied store, as start-up and
    // opening do, and tells the user about what was not read.
    void loadCardFile();
    // When the card file changed on the disk since it was read or saved (another window
    // or program wrote it): without unsaved changes it is read again; with them the user
    // is told, once for each change. Runs when the window is activated.
    void checkCardFileOnDisk();
    // The close query, and the program ends when it agrees.
    void file_exitClick();

    // Opens the selection panel, whose shown button runs the transfer.
    void openManipulationPanel();

private:
    // The loading commands of the item, on the given file or on one the user chooses.
    void load(QAction* item, const std::optional<std::string>& given);
    // These report a file that fails and return whether all went well.
    bool listCardFile(const std::string& path);
    bool runTransferReporting(TransferMode mode);
    bool saveWholeCardFile();
    // Asks before a save would lose persons of the card file that the store lacks.
    bool saveLosesNothingUnasked();
    // What Save does about a card file that changed on the disk since it was read or
    // saved: write over it, save under another name, or nothing.
    enum class OverChangedFile { WriteOver, SaveElsewhere, Stop };
    OverChangedFile askAboutChangeOnDisk();
    // A new card file: nothing is known yet that keeps it from being written.
    void forgetCardFileState();
    // After a card file was listed, before its persons are read: the code page it is in (a
    // file that does not exist yet is a new card file).
    void learnCodePage(const std::string& cardFile);
    // After a card file was loaded, read or not: whether it is unreadable, and for a read
    // one what noteWhatWasNotRead() notes.
    void noteCardFileLoaded(const std::string& cardFile, bool read);
    // After a card file was loaded: how many persons did not fit, and a message for a
    // file that is not empty but gave no person.
    void noteWhatWasNotRead(const std::string& cardFile);
    // Whether the card file exists and is not empty.
    bool hasContent(const std::string& cardFile) const;
    // Quick export up to the selection: the file name, or nothing when it stops.
    std::optional<std::string> prepareQuickExport();
    bool writeQuickExport(const std::string& fileName);

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
};

} // namespace movrik
