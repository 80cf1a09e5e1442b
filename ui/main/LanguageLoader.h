#pragma once

#include "QtTranslations.h"

#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace movrik {

class CodePage;
class StoredPaths;
struct ProgramState;

// Applies a language file: every caption and hint of the main window, the kept texts of
// messages and the auxiliary dialog, and the locale of the toolkit's own texts and dates.
class LanguageLoader {
public:
    LanguageLoader(QWidget* window, ProgramState& state, const StoredPaths& paths,
                   const CodePage& codePage);

    // Applies the file at path (in stored form; relative to the program folder when not
    // absolute). A path that names no file changes nothing. The file becomes the language
    // setting, relative to the program folder when it lies in it or below. When the file
    // cannot be read the user is told, and every text stays as it was.
    void LoadLangFile(const std::string& path);
    // Applies the built-in English texts, as a language file that gives them all would, so
    // that a window without a language file shows no empty caption or hint.
    void applyBuiltInEnglish();

private:
    // Applies a language file's text.
    void apply(std::string_view text);
    void setCaption(const QString& control, const QString& text);
    void setHint(const QString& control, const QString& text);
    void applyLocale(const QLocale& locale);

    QWidget* window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
    QtTranslations translations_;
};

} // namespace movrik
