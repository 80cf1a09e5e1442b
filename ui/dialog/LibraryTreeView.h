#pragma once

#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeView>

namespace movrik {

class LibraryTreeModel;

// The library panel's tree: the selection only ever moves to a node without children
// (groups still expand and collapse), each node shows the image of its kind, and the node
// under the pointer can be dragged onto another one.
class LibraryTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit LibraryTreeView(QWidget* parent = nullptr);

    void setLibraryModel(LibraryTreeModel* model);
    LibraryTreeModel* libraryModel() const { return model_; }

    // The image list the nodes' images are taken from, by image index.
    void setImages(const QList<QIcon>& images) { images_ = images; }
    QIcon imageOf(const QModelIndex& index) const;

    // The selected node, or an invalid index when none is selected.
    QModelIndex selectedNode() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    LibraryTreeModel* model_ = nullptr;
    QList<QIcon> images_;
    QPersistentModelIndex pressed_;
    QPoint pressedAt_;
};

} // namespace movrik
