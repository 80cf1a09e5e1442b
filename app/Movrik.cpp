/*
 * Starts the program: it first tries the command-line options and returns their exit status when
 * they handled the arguments. Otherwise it prepares the user folders, creates the Qt application,
 * code pages, paths, dialogs and program state, opens the windows, shows the main one and the
 * birthday notice, and runs the event loop until it ends.
 */
#include "Movrik.h"

#include "CommandLine.h"
#include "Startup.h"
#include "platform/DeviceSerialPorts.h"
#include "platform/FirstStart.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/main/BirthdayNotice.h"
#include "ui/main/CardFileConversion.h"
#include "ui/main/GlyphStyle.h"
#include "ui/main/RefusalNoteText.h"
#include "ui/main/TForm1.h"

#include <QApplication>

#include <iostream>

namespace movrik {

int runMovrik(int argc, char* argv[]) {
    const ProgramLocation location = ProgramLocation::ofRunningProgram();
    // The command-line options do their work without any window.
    if (const std::optional<int> status =
            runCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                           location, std::cout, std::cerr))
        return *status;

    prepareUserFolders(location, std::cerr);
    QApplication application(argc, argv);
    GlyphStyle::install();
    CodePages codePages;
    const StoredPaths paths(location.ProgramDir, codePages.program(), location.DataDir);
    QtDialogs dialogs(codePages);
    QtDesktop desktop(location);
    DeviceSerialPorts serialPorts;
    ProgramState state(location, paths, dialogs, desktop, serialPorts);
    dialogs.setRefusalNote(refusalNoteText(state.texts, codePages));
    // Only the first argument can name the card file to open.
    state.StartupFile = startupFileFromArgument(argc > 1 ? argv[1] : nullptr, paths);

    const Windows windows = startWindows(state, paths, codePages);
    // The lambda captures windows by reference, which is valid because windows lives until
    // runMovrik returns after exec.
    dialogs.setWidening([&windows](const QString& characters) {
        return windows.form1->cardFileConversion().offer(characters);
    });
    windows.form1->show();
    showBirthdayNotice(*windows.form1, state, codePages);
    return application.exec();
}

} // namespace movrik
