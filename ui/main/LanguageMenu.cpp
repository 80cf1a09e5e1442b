/*
 * Fills the language menu with one checkable item for each language file found in the program
 * folder and, when it differs, the data folder. Choosing an item hands that file's stored name to
 * the choose callback. All items share one group that allows none to be checked, so a setting that
 * matches no file leaves every item unchecked.
 */
#include "LanguageMenu.h"

#include "FileErrorReport.h"
#include "TForm1.h"
#include "i18n/LangFile.h"
#include "platform/FileError.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/NativeName.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace movrik {

LanguageMenu::LanguageMenu(QMenu* menu, ProgramState& state, const StoredPaths& paths,
                           const CodePage& codePage, std::function<void(const std::string&)> choose)
    : menu_(menu), group_(new QActionGroup(menu)), state_(state), paths_(paths),
      codePage_(codePage), choose_(std::move(choose)) {
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

void LanguageMenu::build() {
    // Installed, the user's own language files come first, then the program's.
    std::vector<std::filesystem::path> folders{state_.location.ProgramDir};
    if (state_.location.DataDir != state_.location.ProgramDir)
        folders.push_back(state_.location.DataDir);
    // A file whose Language key cannot be read is reported and left out of the menu.
    for (const std::string& name : findLanguageFiles(folders, MaxEntries)) {
        const std::string fileName = codePage_.encodePath(nativeNameText(name));
        std::string language;
        if (!reportingFileErrors(state_, paths_, [&] {
                language = GetLangText(paths_.resolve(fileName), "Language");
            }))
            continue;
        auto* item = menu_->addAction(codePage_.decode(language));
        item->setCheckable(true);
        group_->addAction(item);
        QObject::connect(item, &QAction::triggered, item, [this, item] { LangClick(item); });
        // Checked when its encoded file name equals the stored language setting.
        item->setChecked(fileName == state_.settings.LanguagePath);
        entries_.push_back({fileName, TForm1::Caption2String(item->text()), item});
    }
}

void LanguageMenu::LangClick(const QAction* sender) {
    // Unchecks the items before the clicked one on the way; checking the clicked one in the
    // exclusive group unchecks any after it.
    for (const LangEntry& entry : entries_) {
        if (entry.MenuItem == sender) {
            entry.MenuItem->setChecked(true);
            choose_(entry.FileName);
            return;
        }
        entry.MenuItem->setChecked(false);
    }
}

} // namespace movrik
