#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// Registers the program's document types with the desktop by the freedesktop standards,
// under the user's data folder: a shared-mime-info package for each type, the types'
// icons and the program's icon in the hicolor theme, and a desktop entry that opens a
// document by starting this executable with its path as the first argument. A file is
// written only when its content changes; then the desktop's update tools run, when they
// are installed, started directly (never through a shell). Nothing here stops start-up:
// a file that cannot be written is told on standard error and the rest goes on.
class FileTypeRegistration {
public:
    // executable: the program to start; iconFolder: where the program's icons lie (the
    // name of an icon group, ".png" at 32 pixels, "_16.png" at 16 pixels, ".svg");
    // dataHome: the user's data folder (see desktopDataHome).
    FileTypeRegistration(std::filesystem::path executable, std::filesystem::path iconFolder,
                         std::filesystem::path dataHome);

    // The MIME type "application/x-" + typeName for files ending in extension (in either
    // letter case), with its description and English description, shown with the icon
    // group at iconIndex ("0" KVEICON, "1" KVLICON, "2" MAINICON).
    void RegisterFileType(std::string_view extension, std::string_view typeName,
                          const QString& description, const QString& englishDescription,
                          std::string_view iconIndex);

    // The desktop entry of the program, for every type registered before, and its icon.
    void registerProgram();

    // Runs update-mime-database and update-desktop-database where something changed or
    // their caches are missing, when they are installed.
    void updateDatabases();

    // The files written, in order; empty when everything was as it should be.
    const std::vector<std::filesystem::path>& written() const { return written_; }

    // The Exec value of a desktop entry that starts program with one file: the path in
    // double quotes with the characters the desktop entry standard reserves escaped.
    static std::string execLine(const std::filesystem::path& program);

private:
    void writeIfChanged(const std::filesystem::path& file, const std::string& bytes, bool& changed);
    void installIcon(std::string_view iconGroup, const std::string& context,
                     const std::string& iconName, bool& changed);
    void runTool(const QString& tool, const std::filesystem::path& folder);

    std::filesystem::path executable_;
    std::filesystem::path iconFolder_;
    std::filesystem::path dataHome_;
    std::vector<std::string> mimeTypes_;
    std::vector<std::filesystem::path> written_;
    bool mimeChanged_ = false;
    bool entryChanged_ = false;
    bool iconMissingTold_ = false;
};

// The user's data folder by the XDG base directory standard: $XDG_DATA_HOME when it is an
// absolute path, otherwise ~/.local/share; empty when neither is known.
std::filesystem::path desktopDataHome();

// The files of the registration: card files, then library files, then the program's entry,
// each with its icons. The package of the program is built with the same files.
void describeDocumentTypes(FileTypeRegistration& registration);

// The registration the program does at every start: the files of describeDocumentTypes,
// then the update tools. Returns the files written.
std::vector<std::filesystem::path> registerDocumentTypes(const std::filesystem::path& executable,
                                                         const std::filesystem::path& iconFolder,
                                                         const std::filesystem::path& dataHome);

} // namespace movrik
