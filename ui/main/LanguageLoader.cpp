/*
 * Applies a language file's text to the main window and the program state. LoadLangFile reads the
 * whole file first and stops on a read error. apply then walks the key table: kept texts go into
 * the state's texts, and captions and hints are decoded from the code page onto controls found by
 * object name. Own texts missing from the file fall back to built-in ones. The locale key sets the
 * toolkit translations and the birthday picker, and hint twins then copy menu item texts onto
 * toolbar buttons. Window updates stay off for the whole pass so the window repaints once.
 */
#include "LanguageLoader.h"

#include "FileErrorReport.h"
#include "TForm1.h"
#include "i18n/BuiltInEnglish.h"
#include "i18n/LangFile.h"
#include "i18n/LangKeyTable.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace movrik {

namespace {

// Counts at compile time the table entries kept as texts, so the assertion stops the build when
// that count is not 48.
constexpr std::size_t KeptCount = static_cast<std::size_t>(
    std::count_if(LangKeyTable.begin(), LangKeyTable.end(),
                  [](const LangPlace& place) { return place.target == LangTarget::Kept; }));
static_assert(KeptCount == 48, "the language table keeps 48 texts");

// Object names in the tables are Latin-1. The view need not end in a null character, so its size
// is passed along with its data.
QString controlName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

LanguageLoader::LanguageLoader(QWidget* window, ProgramState& state, const StoredPaths& paths,
                               const CodePage& codePage)
    : window_(window), state_(state), paths_(paths), codePage_(codePage) {}

void LanguageLoader::applyBuiltInEnglish() {
    apply(builtInEnglishText());
}

void LanguageLoader::LoadLangFile(const std::string& path) {
    const std::filesystem::path file = paths_.resolve(path);
    // A path naming no file is not an error: nothing is reported and nothing changes.
    if (!fileExists(file))
        return;

    // The file is read whole before any text is applied, so a file that fails half-way
    // leaves the window as it was.
    std::string text;
    if (!reportingFileErrors(state_, paths_, [&] { text = readTextFile(file); }))
        return;
    // Stored only after the read succeeded, so a file that failed does not become the language
    // setting.
    state_.settings.LanguagePath = paths_.storedForm(path);
    apply(text);
}

void LanguageLoader::apply(std::string_view text) {
    window_->setUpdatesEnabled(false);
    for (const LangPlace& place : LangKeyTable) {
        const std::string placeText = langTextIn(text, place.key);
        switch (place.target) {
        // Kept texts are stored as read, not decoded through the code page.
        case LangTarget::Kept:
            state_.texts.set(place.key, placeText);
            break;
        case LangTarget::Caption:
            setCaption(controlName(place.control), codePage_.decode(placeText));
            break;
        case LangTarget::Hint:
            setHint(controlName(place.control), codePage_.decode(placeText));
            break;
        }
    }
    // A file without one of the program's own texts gives the built-in one, not the text
    // of the language applied before.
    for (const std::string_view key : OwnText::All) {
        if (std::string ownText = langTextIn(text, key); ownText == NotFoundText)
            state_.texts.forget(key);
        else
            state_.texts.set(key, std::move(ownText));
    }
    for (const OwnPlace& place : OwnPlaceTable) {
        const std::string placeText = langTextIn(text, place.key);
        // The built-in fallback is already UTF-8, so it bypasses the code page.
        const QString shown =
            placeText == NotFoundText
                ? QString::fromUtf8(place.builtInUtf8.data(),
                                    static_cast<qsizetype>(place.builtInUtf8.size()))
                : codePage_.decode(placeText);
        if (place.target == LangTarget::Hint)
            setHint(controlName(place.control), shown);
        else
            setCaption(controlName(place.control), shown);
    }
    const std::string locale = langTextIn(text, LocaleKey);
    // Without a locale key the system locale is used; otherwise the value is read as a Latin-1
    // locale name.
    applyLocale(locale == NotFoundText ? QLocale::system()
                                       : QLocale(QString::fromLatin1(locale.c_str())));
    for (const HintTwin& twin : HintTwinTable) {
        const auto* item = window_->findChild<QAction*>(controlName(twin.menuItem));
        // Runs after every caption above, so each button gets its menu item's new text, as
        // Caption2String converts it.
        setHint(controlName(twin.button), TForm1::Caption2String(item->text()));
    }
    window_->setUpdatesEnabled(true);
}

void LanguageLoader::setCaption(const QString& control, const QString& text) {
    // A name that finds no object, or finds an object of none of these types, changes nothing.
    QObject* target = window_->findChild<QObject*>(control);
    if (auto* menu = qobject_cast<QMenu*>(target))
        menu->setTitle(text);
    else if (auto* item = qobject_cast<QAction*>(target))
        item->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* field = qobject_cast<QLineEdit*>(target))
        field->setText(text);
}

void LanguageLoader::applyLocale(const QLocale& locale) {
    translations_.apply(locale);
    // The birthday picker writes its dates as the locale does, in full.
    if (auto* picker = window_->findChild<QDateEdit*>(QStringLiteral("Birthday"))) {
        picker->setLocale(locale);
        picker->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
    }
}

void LanguageLoader::setHint(const QString& control, const QString& text) {
    // Hints go only on buttons; a control of another type keeps no hint.
    if (auto* button = window_->findChild<QAbstractButton*>(control))
        button->setToolTip(text);
}

} // namespace movrik
