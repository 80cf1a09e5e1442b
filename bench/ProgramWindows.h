#pragma once

#include "BenchSupport.h"
#include "app/Startup.h"
#include "platform/Desktop.h"
#include "platform/ProgramLocation.h"
#include "platform/SerialPorts.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/dialog/TForm2.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QLocale>

#include <filesystem>

namespace movrik::bench {

// The windows need an application; the benchmarks make one, headless unless told
// otherwise, and keep it until the process ends.
inline void ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "movrik_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The windows measured here open nothing and register nothing with the desktop.
class NoDesktop : public Desktop {
public:
    bool open(const std::string&) override { return true; }
    void registerFileTypes() override {}
};

class NoSerialPorts : public SerialPorts {
public:
    using SerialPorts::open;
    std::unique_ptr<SerialPort> open(int, std::string&) override { return nullptr; }
    std::string device(int) const override { return {}; }
};

// The program started on a program folder, as at a real start, with no questions asked.
struct ProgramWindows {
    explicit ProgramWindows(const std::filesystem::path& programFolder)
        : location(ProgramLocation::fromExecutable(programFolder / "movrik")) {}

    ProgramLocation location;
    CodePages codePages{QByteArray()};
    StoredPaths paths{location.ProgramDir, codePages.program()};
    NoDialogs dialogs;
    NoDesktop desktop;
    NoSerialPorts serialPorts;
    ProgramState state{location, paths, dialogs, desktop, serialPorts};
    Windows windows = (ensureApplication(), startWindows(state, paths, codePages));
};

} // namespace movrik::bench
