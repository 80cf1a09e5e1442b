#include "ShortcutBeforeTyping.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace movrik {

namespace {

// A text field in which the user has selected text, which the keys of Cut would cut.
bool holdsSelectedText(const QObject* field) {
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(field))
        return lines->textCursor().hasSelection();
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->hasSelectedText();
    return false;
}

} // namespace

ShortcutBeforeTyping::ShortcutBeforeTyping(QAction* item, QObject* parent)
    : QObject(parent), item_(item) {}

bool ShortcutBeforeTyping::eventFilter(QObject* watched, QEvent* event) {
    // A field asks first whether it wants the keys itself; left unanswered, the keys go
    // to the menu item's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Selected text is cut, as in every other program, rather than lost with the
        // program.
        if (!item_->shortcut().isEmpty() &&
            QKeySequence(key->keyCombination()) == item_->shortcut() &&
            !(key->matches(QKeySequence::Cut) && holdsSelectedText(watched)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace movrik
