#include "LibraryTreeView.h"

#include "LibraryTreeModel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QStyledItemDelegate>

namespace movrik {

namespace {

// Draws each node with the image its kind and its expanded state give.
class LibraryImageDelegate : public QStyledItemDelegate {
public:
    explicit LibraryImageDelegate(LibraryTreeView* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->icon = view_->imageOf(index);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }

private:
    LibraryTreeView* view_;
};

} // namespace

LibraryTreeView::LibraryTreeView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new LibraryImageDelegate(this));
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // A drop always lands on the node under the pointer, never between two nodes.
    setDragDropOverwriteMode(true);
    setDropIndicatorShown(true);
    // A white tree whose selection stays as visible when another control has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void LibraryTreeView::setLibraryModel(LibraryTreeModel* model) {
    model_ = model;
    setModel(model);
}

QIcon LibraryTreeView::imageOf(const QModelIndex& index) const {
    if (model_ == nullptr || !index.isValid())
        return {};
    return images_.value(model_->imageIndex(index, isExpanded(index)));
}

QModelIndex LibraryTreeView::selectedNode() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.constFirst();
}

QItemSelectionModel::SelectionFlags LibraryTreeView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // A group never becomes the selection: a click or a key onto it leaves the selection
    // where it was.
    if (index.isValid() && model()->hasChildren(index))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void LibraryTreeView::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position().toPoint();
    pressed_ = indexAt(pressedAt_);
    QTreeView::mousePressEvent(event);
}

void LibraryTreeView::mouseMoveEvent(QMouseEvent* event) {
    // The node under the pointer is dragged, whatever the selection holds.
    if ((event->buttons() & Qt::LeftButton) && pressed_.isValid() &&
        (model()->flags(pressed_) & Qt::ItemIsDragEnabled) &&
        (event->position().toPoint() - pressedAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
        startDrag(Qt::MoveAction);
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void LibraryTreeView::startDrag(Qt::DropActions) {
    const QModelIndex dragged = pressed_;
    pressed_ = QPersistentModelIndex();
    if (!dragged.isValid() || !(model()->flags(dragged) & Qt::ItemIsDragEnabled))
        return;
    QMimeData* data = model()->mimeData({dragged});
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(imageOf(dragged).pixmap(16, 16));
    // The model moves the node when it is dropped; nothing is left to remove here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    setState(NoState);
}

} // namespace movrik
