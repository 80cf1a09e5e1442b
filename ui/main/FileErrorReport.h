#pragma once

#include "platform/FileError.h"
#include "state/ProgramState.h"

namespace movrik {

class Dialogs;
class LangTexts;
class StoredPaths;

// Tells the user about a file that could not be read or written: the file's path, a line
// break and the system's reason, under the Error title.
void reportFileError(Dialogs& dialogs, const LangTexts& texts, const StoredPaths& paths,
                     const FileError& error);

// Runs work that reads or writes files; a file it cannot use is reported as above, and
// the work ends there. Returns whether the work went through.
template <typename Work>
bool reportingFileErrors(ProgramState& state, const StoredPaths& paths, Work&& work) {
    try {
        work();
        return true;
    } catch (const FileError& error) {
        reportFileError(state.dialogs, state.texts, paths, error);
        return false;
    }
}

} // namespace movrik
