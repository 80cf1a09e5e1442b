#pragma once

#include <filesystem>
#include <string>

namespace movrik {

// Where the program lives. Run from a program folder of its own (the build's folder, a
// copy on a USB stick), everything lies beside the executable. Installed (the executable
// in a bin folder with the program's data in ../share/movrik), the program's data are
// read from that data folder and the user's files live in the user's folders.
struct ProgramLocation {
    // The folder relative paths are taken against, ending in "/": the executable's folder,
    // or, installed, the user's data folder $XDG_DATA_HOME/movrik.
    std::filesystem::path ProgramDir;
    // The program's own data (language files, pictures, manual, icons), ending in "/": the
    // executable's folder, or, installed, <prefix>/share/movrik. Read, never written.
    std::filesystem::path DataDir;
    // The settings file: the executable's path with the extension INI, or, installed,
    // $XDG_CONFIG_HOME/movrik/movrik.INI.
    std::filesystem::path SettingsPath;
    std::filesystem::path Executable; // the executable's full path
    bool Installed = false;

    // The program folder beside the executable.
    static ProgramLocation fromExecutable(const std::filesystem::path& executable);
    // The program installed with its data in dataDir, the user's files in userDataHome and
    // userConfigHome (the XDG data and configuration folders, without the program's name).
    static ProgramLocation installed(const std::filesystem::path& executable,
                                     const std::filesystem::path& dataDir,
                                     const std::filesystem::path& userDataHome,
                                     const std::filesystem::path& userConfigHome);
    // The data folder of an installed program: ../share/movrik beside the executable's
    // folder when that folder exists; empty for a program folder of its own.
    static std::filesystem::path installedDataDir(const std::filesystem::path& executable);
    // The location of the given executable, installed or not, with the user's folders
    // taken from the environment.
    static ProgramLocation of(const std::filesystem::path& executable);
    // The running executable, as the system reports it.
    static ProgramLocation ofRunningProgram();
};

} // namespace movrik
