/*
 * Gives each non-editable drop-down list an interface of its own: install() registers a factory
 * once, the factory wraps each such QComboBox the toolkit asks about, and the interface reports
 * the current entry as its value and the drop-down view as its single child.
 */
#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace movrik {

namespace {

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    // Any other class, or an editable box, gets null and is left to other interfaces.
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    // An editable box is a text field as well, which the toolkit's interface knows.
    return box != nullptr && !box->isEditable() ? new AccessibleComboBox(box) : nullptr;
}

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

void AccessibleComboBox::install() {
    // A function-local static runs the registration only at the first call, however often
    // install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    (void)installed;
}

QComboBox* AccessibleComboBox::box() const {
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return box()->currentText();
    const QString own = QAccessibleWidget::text(kind);
    // A box that nothing names is known by what it holds, as before.
    return own.isEmpty() && kind == QAccessible::Name ? box()->currentText() : own;
}

int AccessibleComboBox::childCount() const {
    return box()->view() != nullptr ? 1 : 0;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    return index == 0 && box()->view() != nullptr
               ? QAccessible::queryAccessibleInterface(box()->view())
               : nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    // Index 0 means the view, and only while the box has one, which matches what childCount and
    // child report.
    return child != nullptr && box()->view() != nullptr && child->object() == box()->view() ? 0
                                                                                            : -1;
}

} // namespace movrik
