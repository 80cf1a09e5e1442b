#pragma once

#include <string>

namespace movrik {

// What the program asks of the desktop it runs on. Tests use a scripted one, so nothing
// opens a browser or touches the user's desktop settings.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The shell's open action: the desktop's program for the address (a browser, the mail
    // program, a viewer for a local file) opens it. The address is a complete URI in its
    // encoded form, handed on as one argument, never through a command line. False when
    // no program could be started for it.
    virtual bool open(const std::string& uri) = 0;

    // Makes the desktop show card and library files with the program's icons and open
    // them with this program. Never fails visibly: start-up goes on whatever happens.
    virtual void registerFileTypes() = 0;
};

} // namespace movrik
