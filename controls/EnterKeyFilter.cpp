/*
 * Runs the callback on a plain Enter or Return pressed in one control and swallows that key; the
 * filter is the control's child and goes with it.
 */
#include "EnterKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace movrik {

EnterKeyFilter::EnterKeyFilter(QWidget* control, std::function<void()> onEnter)
    : QObject(control), onEnter_(std::move(onEnter)) {
    control->installEventFilter(this);
}

void EnterKeyFilter::attach(QWidget* control, std::function<void()> onEnter) {
    new EnterKeyFilter(control, std::move(onEnter));
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so that keypad Enter counts; any other modifier lets the
        // key pass.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            onEnter_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace movrik
