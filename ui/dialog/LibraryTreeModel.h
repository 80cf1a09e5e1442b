#pragma once

#include "data/LibraryFile.h"

#include <QAbstractItemModel>
#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace movrik {

class CodePage;

// The library tree of the library panel. Every node has a text, in the code page as the
// library file holds it, and an ordered list of children: a node with children is a group,
// one without is a card file entry (its text is the card file's path without ".KVE").
// Dragging a node onto another makes it that node's last child; the top-level nodes stay
// where they are.
class LibraryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Images of the main window's image list: a top-level node or a group, collapsed and
    // expanded, and a card file entry.
    static constexpr int GroupImage = 17;
    static constexpr int OpenGroupImage = 18;
    static constexpr int EntryImage = 19;

    // A node of the tree; only the model looks inside.
    struct Node;

    explicit LibraryTreeModel(const CodePage& codePage, QObject* parent = nullptr);
    ~LibraryTreeModel() override;

    // Replaces the tree. Given a root text, the first top-level node takes it and the
    // children of every node, the top-level nodes too, are put in the locale's order.
    void load(const LibraryLines& nodes, const std::optional<std::string>& rootText);
    // The tree in depth-first order, as the library file holds it.
    LibraryLines lines() const;

    QModelIndex firstTopLevel() const;
    bool isTopLevel(const QModelIndex& index) const;
    std::string text(const QModelIndex& index) const;
    int imageIndex(const QModelIndex& index, bool expanded) const;

    // Adds a node as the last child of parent, or as the last top-level node when parent is
    // invalid; returns the new node.
    QModelIndex addNode(const QModelIndex& parent, std::string text);
    // Removes the node with everything below it.
    void removeNode(const QModelIndex& index);

    // Whether node may become the last child of target: it is not a top-level node, and
    // target is neither the node itself nor below it.
    bool canMove(const QModelIndex& node, const QModelIndex& target) const;
    bool moveNode(const QModelIndex& node, const QModelIndex& target);

    // Removes, below the first top-level node, every card file entry without a file, and
    // every group whose entries are all removed unless hasFile(its text) too. hasFile is
    // asked at most once per node. Returns the texts of the removed nodes in the tree's
    // order.
    std::vector<std::string>
    pruneMissing(const std::function<bool(const std::string& text)>& hasFile);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    // The node a drag of this model carries, or an invalid index for anything else.
    QModelIndex draggedNode(const QMimeData* data) const;
    void sortAll();
    void removeChildren(Node* parent, int first, int last);

    const CodePage& codePage_;
    Node* root_; // not shown; its children are the top-level nodes
    QByteArray dragToken_;
};

} // namespace movrik
