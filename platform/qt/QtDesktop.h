#pragma once

#include "platform/Desktop.h"
#include "platform/ProgramLocation.h"

#include <memory>

class QThread;

namespace movrik {

// The desktop as Qt and the freedesktop standards reach it: addresses open through
// xdg-open (or QDesktopServices where there is none), and the document types are registered under
// the user's data folder with the icons of the program folder's "icons" folder.
class QtDesktop : public Desktop {
public:
    explicit QtDesktop(ProgramLocation location);
    // Waits for a registration that is still under way.
    ~QtDesktop() override;

    bool open(const std::string& uri) override;
    // The registration runs beside the windows, so the first window never waits for the
    // files it writes or for the desktop's update tools.
    void registerFileTypes() override;

private:
    ProgramLocation location_;
    std::unique_ptr<QThread> registration_;
};

} // namespace movrik
