#pragma once

#include <memory>
#include <string>

namespace movrik {

class CodePages;
class StoredPaths;
class TForm1;
class TForm2;
struct ProgramState;

// The card file named by the program's first argument, made absolute against the current
// folder; empty when there is no argument or no file of that name.
std::string startupFileFromArgument(const char* argument, const StoredPaths& paths);

// The two windows, created in start-up order.
struct Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    Windows();
    Windows(Windows&&) noexcept;
    Windows& operator=(Windows&&) noexcept;
    ~Windows();
};

// Start-up once the paths are known: the main window and its Init, then the auxiliary
// dialog, then every person of the card file loaded into the store and the first shown.
Windows startWindows(ProgramState& state, const StoredPaths& paths, CodePages& codePages);

} // namespace movrik
