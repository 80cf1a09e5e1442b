#pragma once

#include <optional>
#include <string>

class QAction;

namespace movrik {

class CodePages;
class StoredPaths;
class TForm1;
struct ProgramState;

// The File menu's vCard commands: the persons of a .vcf file join the store, and the
// persons chosen on the selection panel are written into one.
class VCardCommands {
public:
    VCardCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                  const CodePages& codePages);

    // Imports every card of the chosen file, asking before a person of the same name is
    // replaced, and shows a summary of what was imported and what could not be kept.
    void file_import_vcardClick();

    // Asks for the file to write, and whether to replace it when it exists, then opens the
    // selection panel; its Export button runs exportSelected.
    void file_export_vcardClick();

    // Writes the persons of PersonList's selected entries, in list order, as the chosen
    // file (replacing it whole), and unselects them. Nothing is written when none is
    // selected.
    void exportSelected();

private:
    // Keeps the card's edits, then asks for the file the command reads or writes.
    std::optional<std::string> chooseFile(QAction* item, bool forSaving);
    std::string title(const QAction* item) const;

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
    std::string exportPath_;
};

} // namespace movrik
