#pragma once

namespace movrik {

class Dialogs;
class FileError;
class LangTexts;
class StoredPaths;

// Tells the user about a file that could not be read or written: the file's path, a line
// break and the system's reason, under the Error title.
void reportFileError(Dialogs& dialogs, const LangTexts& texts, const StoredPaths& paths,
                     const FileError& error);

} // namespace movrik
