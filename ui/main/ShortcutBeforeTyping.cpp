#include "ShortcutBeforeTyping.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

namespace movrik {

ShortcutBeforeTyping::ShortcutBeforeTyping(QAction* item, QObject* parent)
    : QObject(parent), item_(item) {}

bool ShortcutBeforeTyping::eventFilter(QObject* watched, QEvent* event) {
    // A field asks first whether it wants the keys itself; left unanswered, the keys go
    // to the menu item's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!item_->shortcut().isEmpty() &&
            QKeySequence(key->keyCombination()) == item_->shortcut())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace movrik
