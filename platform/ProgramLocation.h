#pragma once

#include <filesystem>
#include <string>

namespace movrik {

// Where the program lives: the folder of its executable and its settings file beside it.
struct ProgramLocation {
    std::filesystem::path ProgramDir;   // the executable's folder, ending in "/"
    std::filesystem::path SettingsPath; // the executable's path with the extension INI
    std::filesystem::path Executable;   // the executable's full path

    static ProgramLocation fromExecutable(const std::filesystem::path& executable);
    // The running executable, as the system reports it.
    static ProgramLocation ofRunningProgram();
};

} // namespace movrik
