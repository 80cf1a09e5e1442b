/*
 * A list view whose clicks and space bar flip a boolean SelectedRole in the model instead of using
 * the view's own selection.
 */
#include "ToggleListView.h"

#include <QKeyEvent>

namespace movrik {

ToggleListView::ToggleListView(QWidget* parent) : QListView(parent) {
    // The view keeps no selection and opens no editor, so a click only toggles.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this, &ToggleListView::toggle);
}

void ToggleListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        toggle(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void ToggleListView::toggle(const QModelIndex& index) {
    if (!index.isValid() || !model())
        return;
    // An unset role reads as false, so the first toggle writes true.
    const bool selected = index.data(SelectedRole).toBool();
    model()->setData(index, !selected, SelectedRole);
}

} // namespace movrik
