#include "ProgramLocation.h"

#include <unistd.h>

namespace movrik {

ProgramLocation ProgramLocation::fromExecutable(const std::filesystem::path& executable) {
    const std::string fileName = executable.filename().string();
    const std::size_t dot = fileName.rfind('.');
    const std::string settingsName =
        (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".INI";
    std::filesystem::path folder = executable.parent_path();
    return ProgramLocation{folder / "", folder / settingsName, executable};
}

ProgramLocation ProgramLocation::ofRunningProgram() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        executable = std::filesystem::current_path() / "movrik";
    return fromExecutable(executable);
}

} // namespace movrik
