#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

namespace movrik {

class CodePage;
class StoredPaths;
struct ProgramState;

// The Language menu: one radio entry per language file in the program folder, captioned
// with the language's own name.
class LanguageMenu {
public:
    static constexpr std::size_t MaxEntries = 10;

    struct LangEntry {
        std::string FileName; // the file's name in the program folder, in stored form
        QString Caption;      // the entry's caption without "&"
        QAction* MenuItem;
    };

    // choose runs when an entry is clicked, with the file to apply.
    LanguageMenu(QMenu* menu, ProgramState& state, const StoredPaths& paths,
                 const CodePage& codePage, std::function<void(const std::string&)> choose);

    // Lists the language files once; the entry of the current language file is checked.
    void build();

    // The click on an entry: it is checked and its file applied (also when another
    // language file gives the same language name); the entries before it are unchecked.
    void LangClick(const QAction* sender);

    const std::vector<LangEntry>& entries() const { return entries_; }

private:
    QMenu* menu_;
    QActionGroup* group_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
    std::function<void(const std::string&)> choose_;
    std::vector<LangEntry> entries_;
};

} // namespace movrik
