/*
 * Builds the two windows and loads the card file at start-up, and turns the program's first
 * argument into the card file to open. startWindows relies on a fixed order: the code pages follow
 * the card file, then the main window, then the dialog that depends on it, and the loading comes
 * last.
 */
#include "Startup.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/dialog/TForm2.h"
#include "ui/main/FileCommands.h"
#include "ui/main/TForm1.h"

namespace movrik {

namespace {

// Lists the card file and loads every person in it, in file order.
void loadCardFile(ProgramState& state, const StoredPaths& paths, TForm1& window) {
    // A card file that could not be created has been reported already.
    if (fileExists(paths.resolve(state.settings.CardFilePath)))
        window.fileCommands().loadCardFile();
}

} // namespace

std::string startupFileFromArgument(const char* argument, const StoredPaths& paths) {
    // A null or empty argument means no file was named.
    if (argument == nullptr || *argument == '\0')
        return {};
    const std::filesystem::path file =
        std::filesystem::absolute(std::filesystem::path(argument)).lexically_normal();
    // A name that does not exist gives an empty string, so start-up falls back to its usual card
    // file.
    return fileExists(file) ? paths.fromNative(file) : std::string();
}

// Defined here, where TForm1 and TForm2 are complete, because unique_ptr needs the full type to
// delete; the header can then declare them only.
Windows::Windows() = default;
Windows::Windows(Windows&&) noexcept = default;
Windows& Windows::operator=(Windows&&) noexcept = default;
Windows::~Windows() = default;

Windows startWindows(ProgramState& state, const StoredPaths& paths, CodePages& codePages) {
    // The code pages follow the card file before any window exists, so the windows are built with
    // the right encoding.
    codePages.followCardFile(state.cardFile);
    state.transfer.convertInto(state.cardFile.codePage, codePages.singleByteEncoding());
    Windows windows;
    windows.form1 = std::make_unique<TForm1>(state, paths, codePages);
    windows.form1->Init();
    windows.form2 = std::make_unique<TForm2>(state, codePages, *windows.form1);
    windows.form2->Init();
    // Linked only after both windows have run Init.
    windows.form1->setDialog(windows.form2.get());
    loadCardFile(state, paths, *windows.form1);
    return windows;
}

} // namespace movrik
