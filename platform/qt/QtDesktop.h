#pragma once

#include "platform/Desktop.h"
#include "platform/ProgramLocation.h"

namespace movrik {

// The desktop as Qt and the freedesktop standards reach it: addresses open through
// xdg-open (or QDesktopServices where there is none), and the document types are registered under
// the user's data folder with the icons of the program folder's "icons" folder.
class QtDesktop : public Desktop {
public:
    explicit QtDesktop(ProgramLocation location) : location_(std::move(location)) {}

    bool open(const std::string& uri) override;
    void registerFileTypes() override;

private:
    ProgramLocation location_;
};

} // namespace movrik
