#include "AltKeyGuard.h"

#include <QKeyEvent>
#include <QWidget>

namespace movrik {

AltKeyGuard::AltKeyGuard(QWidget* field) : QObject(field) {
    field->installEventFilter(this);
}

void AltKeyGuard::attach(QWidget* field) {
    new AltKeyGuard(field);
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Alt is how some systems write AltGr, which types letters of its own.
        const Qt::KeyboardModifiers held = key->modifiers();
        if (held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) &&
            !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace movrik
