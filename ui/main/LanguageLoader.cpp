#include "LanguageLoader.h"

#include "FileErrorReport.h"
#include "TForm1.h"
#include "state/ProgramState.h"
#include "i18n/LangFile.h"
#include "i18n/LangKeyTable.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace movrik {

namespace {

constexpr std::size_t KeptCount = static_cast<std::size_t>(
    std::count_if(LangKeyTable.begin(), LangKeyTable.end(),
                  [](const LangPlace& place) { return place.target == LangTarget::Kept; }));
static_assert(KeptCount == 48, "the language table keeps 48 texts");

QString controlName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

LanguageLoader::LanguageLoader(QWidget* window, ProgramState& state, const StoredPaths& paths,
                               const CodePage& codePage)
    : window_(window), state_(state), paths_(paths), codePage_(codePage) {}

void LanguageLoader::LoadLangFile(const std::string& path) {
    const std::filesystem::path file = paths_.resolve(path);
    if (!fileExists(file))
        return;

    // Every text is read before any is applied, so a file that fails half-way leaves the
    // window as it was.
    std::vector<std::string> texts;
    std::vector<std::pair<std::string_view, std::string>> ownTexts;
    const bool read = reportingFileErrors(state_, paths_, [&] {
        for (const LangPlace& place : LangKeyTable)
            texts.push_back(GetLangText(file, place.key));
        for (const std::string_view key : OwnText::All) {
            if (std::string text = GetLangText(file, key); text != NotFoundText)
                ownTexts.emplace_back(key, std::move(text));
        }
    });
    if (!read)
        return;

    state_.settings.LanguagePath = paths_.storedForm(path);
    window_->setUpdatesEnabled(false);
    for (std::size_t i = 0; i < LangKeyTable.size(); ++i) {
        const LangPlace& place = LangKeyTable[i];
        switch (place.target) {
        case LangTarget::Kept:
            state_.texts.set(place.key, texts[i]);
            break;
        case LangTarget::Caption:
            setCaption(controlName(place.control), codePage_.decode(texts[i]));
            break;
        case LangTarget::Hint:
            setHint(controlName(place.control), codePage_.decode(texts[i]));
            break;
        }
    }
    for (auto& [key, text] : ownTexts)
        state_.texts.set(key, std::move(text));
    // Captions of the program's own commands: the file's text, or the built-in one.
    for (const OwnCaption& own : OwnCaptions)
        setCaption(controlName(own.control), codePage_.decode(state_.texts.text(own.key)));
    for (const HintTwin& twin : HintTwinTable) {
        const auto* item = window_->findChild<QAction*>(controlName(twin.menuItem));
        setHint(controlName(twin.button), TForm1::Caption2String(item->text()));
    }
    window_->setUpdatesEnabled(true);
}

void LanguageLoader::setCaption(const QString& control, const QString& text) {
    QObject* target = window_->findChild<QObject*>(control);
    if (auto* menu = qobject_cast<QMenu*>(target))
        menu->setTitle(text);
    else if (auto* item = qobject_cast<QAction*>(target))
        item->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
}

void LanguageLoader::setHint(const QString& control, const QString& text) {
    if (auto* button = window_->findChild<QAbstractButton*>(control))
        button->setToolTip(text);
}

} // namespace movrik
