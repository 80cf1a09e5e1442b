/*
 * Shows a file error under the Error title: the path as messages show it, a CRLF line break, then
 * the system's reason.
 */
#include "FileErrorReport.h"

#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/qt/StoredPaths.h"

namespace movrik {

void reportFileError(Dialogs& dialogs, const LangTexts& texts, const StoredPaths& paths,
                     const FileError& error) {
    dialogs.showMessage(texts.text("Error"),
                        paths.forMessage(error.path()) + "\r\n" + error.reason());
}

} // namespace movrik
