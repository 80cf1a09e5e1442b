#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace movrik {

class CodePage;
class StoredPaths;
struct MainWindowControls;
struct ProgramState;

// What a screen reader tells about the main window's controls beyond their own texts: the
// names of fields, lists and picture buttons, the photo shown, the position in the card
// file and the number of entries of each list.
class ScreenReaderTexts {
public:
    ScreenReaderTexts(MainWindowControls& controls, const ProgramState& state,
                      const StoredPaths& paths, const CodePage& programCodePage);

    // After a language file was applied: every name in the new language.
    void languageApplied();
    // After a person (or the empty card) was drawn: what changed with the person, and the
    // name box tells a reader its new name and value.
    void personShown();

    // Names every control below root that shows no text of its own: a field by the label
    // it stands beside (its buddy), a picture button by its hint.
    static void nameByLabelsAndHints(const QWidget* root);

private:
    QString text(std::string_view key) const;
    QString photoDescription() const;

    MainWindowControls& ui_;
    const ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
};

} // namespace movrik
