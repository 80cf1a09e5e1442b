// Writes the desktop's files of the installed program into a folder laid out as
// <prefix>/share: the MIME packages of card and library files, their icons and the
// program's icon in the hicolor theme, and the launcher movrik.desktop. They are the files
// a program folder of its own registers for its user at every start.
//
// Usage: movrik_desktop_files PROGRAM ICON_FOLDER SHARE_FOLDER

#include "platform/qt/FileTypeRegistration.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "Usage: movrik_desktop_files PROGRAM ICON_FOLDER SHARE_FOLDER\n";
        return 2;
    }
    movrik::FileTypeRegistration registration(argv[1], argv[2], argv[3]);
    movrik::describeDocumentTypes(registration);
    // Every file is new in an empty folder; fewer means one could not be written (told on
    // standard error).
    constexpr std::size_t FilesWritten = 2 + 2 * 3 + 1 + 3;
    return registration.written().size() == FilesWritten ? 0 : 1;
}
