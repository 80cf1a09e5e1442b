#include "Movrik.h"

#include "CommandLine.h"
#include "Startup.h"
#include "platform/DeviceSerialPorts.h"
#include "platform/FirstStart.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/main/BirthdayNotice.h"
#include "ui/main/GlyphStyle.h"
#include "ui/main/RefusalNoteText.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QStyle>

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
    QApplication::setStyle(new GlyphStyle(QApplication::style()->name()));
    const CodePage codePage = CodePage::fromEnvironment();
    const StoredPaths paths(location.ProgramDir, codePage, location.DataDir);
    QtDialogs dialogs(codePage);
    QtDesktop desktop(location);
    DeviceSerialPorts serialPorts;
    ProgramState state(location, paths, dialogs, desktop, serialPorts);
    dialogs.setRefusalNote(refusalNoteText(state.texts, codePage));
    state.StartupFile = startupFileFromArgument(argc > 1 ? argv[1] : nullptr, paths);

    const Windows windows = startWindows(state, paths, codePage);
    windows.form1->show();
    showBirthdayNotice(*windows.form1, state, codePage);
    return application.exec();
}

} // namespace movrik
