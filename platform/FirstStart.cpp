/*
 * Copies the sample data into an installed program's user folders at the first start.
 * prepareUserFolders makes the settings folder first. A user data folder that did not exist before
 * marks the first start: that folder is then made, and every sample entry but the sample settings
 * is copied into it. The sample settings go only to a settings path that does not exist yet.
 * Copies skip what exists and are then made owner-writable. Each failure is written to errors, and
 * the start goes on.
 */
#include "FirstStart.h"

#include "ProgramLocation.h"

#include <filesystem>
#include <system_error>

namespace movrik {

namespace {

namespace fs = std::filesystem;

constexpr char SampleSettings[] = "movrik.INI";

bool makeFolder(const fs::path& folder, std::ostream& errors) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        errors << folder.string() << ": " << error.message() << '\n';
    return !error;
}

// The copies are the user's own files, which the program may change, whatever the access
// rights of the installed samples are.
void makeWritable(const fs::path& path, std::error_code& error) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    error);
    // Stops at a plain file or at the first error, which reaches copyMissing through error; a
    // directory also gets owner execute so its entries can be reached.
    if (error || !fs::is_directory(path, error))
        return;
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add, error);
    for (fs::directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error))
        makeWritable(entry->path(), error);
}

void copyMissing(const fs::path& from, const fs::path& to, std::ostream& errors) {
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    if (!error)
        makeWritable(to, error);
    if (error)
        errors << to.string() << ": " << error.message() << '\n';
}

} // namespace

void prepareUserFolders(const ProgramLocation& location, std::ostream& errors) {
    if (!location.Installed)
        return;
    const fs::path userFolder = location.ProgramDir.parent_path();
    const fs::path samples = location.DataDir / SampleFolder;
    std::error_code error;
    // Taken before makeFolder runs, because afterwards the folder would always exist.
    const bool firstStart = !fs::exists(userFolder, error);
    if (!makeFolder(location.SettingsPath.parent_path(), errors) || !firstStart ||
        !makeFolder(userFolder, errors))
        return;

    for (const fs::directory_entry& entry : fs::directory_iterator(samples, error)) {
        if (entry.path().filename() != SampleSettings)
            copyMissing(entry.path(), userFolder / entry.path().filename(), errors);
    }
    if (error)
        errors << samples.string() << ": " << error.message() << '\n';
    // Settings come last and only when absent, so settings the user already has are never
    // replaced.
    if (!fs::exists(location.SettingsPath, error))
        copyMissing(samples / SampleSettings, location.SettingsPath, errors);
}

} // namespace movrik
