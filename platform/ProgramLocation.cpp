/*
 * Works out the program's folders from the executable's path. of looks for <bin>/../share/movrik
 * and for the XDG data and configuration homes. Only when all three are found is the location an
 * installed one; otherwise everything lies beside the executable. ofRunningProgram reads the
 * executable's path from /proc/self/exe.
 */
#include "ProgramLocation.h"

#include "XdgFolders.h"

#include <unistd.h>

namespace movrik {

namespace {

constexpr char ProgramName[] = "movrik";

} // namespace

ProgramLocation ProgramLocation::fromExecutable(const std::filesystem::path& executable) {
    const std::string fileName = executable.filename().string();
    const std::size_t dot = fileName.rfind('.');
    // Only the last extension is replaced: movrik.bin gives movrik.INI, and a name without a dot
    // simply gets ".INI" added.
    const std::string settingsName =
        (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".INI";
    std::filesystem::path folder = executable.parent_path();
    // Appending an empty name gives the folder a trailing separator, as ProgramDir and DataDir
    // require.
    return ProgramLocation{folder / "", folder / "", folder / settingsName, executable, false};
}

ProgramLocation ProgramLocation::installed(const std::filesystem::path& executable,
                                           const std::filesystem::path& dataDir,
                                           const std::filesystem::path& userDataHome,
                                           const std::filesystem::path& userConfigHome) {
    return ProgramLocation{userDataHome / ProgramName / "", dataDir / "",
                           userConfigHome / ProgramName / "movrik.INI", executable, true};
}

std::filesystem::path ProgramLocation::installedDataDir(const std::filesystem::path& executable) {
    const std::filesystem::path binFolder = executable.parent_path();
    // An executable /usr/bin/movrik gives /usr/share/movrik; lexical normalizing removes redundant
    // parts of the path without touching the disk.
    const std::filesystem::path dataDir =
        (binFolder.parent_path() / "share" / ProgramName).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(dataDir, error))
        return dataDir;
    return {};
}

ProgramLocation ProgramLocation::of(const std::filesystem::path& executable) {
    const std::filesystem::path dataDir = installedDataDir(executable);
    const std::filesystem::path dataHome = xdgDataHome();
    const std::filesystem::path configHome = xdgConfigHome();
    // Without a home folder there is no user's folder to keep files in.
    if (dataDir.empty() || dataHome.empty() || configHome.empty())
        return fromExecutable(executable);
    return installed(executable, dataDir, dataHome, configHome);
}

ProgramLocation ProgramLocation::ofRunningProgram() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the executable is taken to be named movrik in the current
    // folder.
    if (error)
        executable = std::filesystem::current_path() / ProgramName;
    return of(executable);
}

} // namespace movrik
