#pragma once

#include <QString>

#include <string>

class QWidget;

namespace movrik {

class CodePage;
class StoredPaths;
struct ProgramState;

// Applies a language file: every caption and hint of the main window, and the kept texts
// of messages and the auxiliary dialog.
class LanguageLoader {
public:
    LanguageLoader(QWidget* window, ProgramState& state, const StoredPaths& paths,
                   const CodePage& codePage);

    // Applies the file at path (in stored form; relative to the program folder when not
    // absolute). A path that names no file changes nothing. The file becomes the language
    // setting, relative to the program folder when it lies in it or below. When the file
    // cannot be read the user is told, and every text stays as it was.
    void LoadLangFile(const std::string& path);

private:
    void setCaption(const QString& control, const QString& text);
    void setHint(const QString& control, const QString& text);

    QWidget* window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
};

} // namespace movrik
