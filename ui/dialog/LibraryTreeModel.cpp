/*
 * Holds the library tree as heap Nodes under root_, an unshown node whose children are the
 * top-level nodes. Each QModelIndex carries its Node* as the internal pointer, and each Node
 * caches its row, which renumber restores after every erase. load builds the tree from
 * depth-tagged lines and lines() writes it back in the same form. The tree is changed by addNode,
 * removeNode, moveNode, dragging (whose mime data holds a token and the path of rows) and
 * pruneMissing. Whole-tree walks use explicit stacks, not recursion.
 */
#include "LibraryTreeModel.h"

#include "ShownText.h"
#include "platform/qt/LocaleOrder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QMimeData>

#include <unordered_set>
#include <vector>

namespace movrik {

namespace {

// Private format, so only drags made by mimeData are understood.
const QString NodeMimeType = QStringLiteral("application/x-movrik-library-node");

} // namespace

struct LibraryTreeModel::Node {
    std::string text;
    QString shown; // the text as the tree shows it
    Node* parent = nullptr;
    std::vector<Node*> children;
    // Must equal the node's index in parent->children; index() and indexOf rely on it.
    int row = 0; // the place among the parent's children
};

namespace {

using Node = LibraryTreeModel::Node;

void renumber(Node* parent, std::size_t from) {
    // Only rows from `from` onwards can have changed after an erase at `from`.
    for (std::size_t i = from; i < parent->children.size(); ++i)
        parent->children[i]->row = static_cast<int>(i);
}

// Deletes the nodes below node without recursion, so that no depth of a tree read from
// a file can exhaust the stack.
void deleteDescendants(Node* node) {
    std::vector<Node*> pending(node->children.begin(), node->children.end());
    node->children.clear();
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        // Children are queued before their parent is deleted, so no pointer is read after its
        // delete. root_ itself is kept, with its children list emptied.
        pending.insert(pending.end(), next->children.begin(), next->children.end());
        delete next;
    }
}

// node and every node below it, each before its children.
std::vector<Node*> preorder(Node* node) {
    std::vector<Node*> order;
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        order.push_back(next);
        // Children are pushed in reverse so that the first child is popped first.
        pending.insert(pending.end(), next->children.rbegin(), next->children.rend());
    }
    return order;
}

} // namespace

LibraryTreeModel::LibraryTreeModel(const CodePage& codePage, QObject* parent)
    : QAbstractItemModel(parent), codePage_(codePage), root_(new Node) {
    // Drags of another model or program carry another token and are refused.
    dragToken_ = QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                 QByteArray::number(reinterpret_cast<quintptr>(this));
}

LibraryTreeModel::~LibraryTreeModel() {
    deleteDescendants(root_);
    delete root_;
}

void LibraryTreeModel::load(const LibraryLines& nodes, const std::optional<std::string>& rootText) {
    beginResetModel();
    // Only the nodes below root_ are deleted; root_ itself is kept.
    deleteDescendants(root_);
    // The last node made at each depth, the parents of the lines that follow.
    std::vector<Node*> path;
    for (const LibraryLine& line : nodes) {
        // A depth beyond the last one is clamped. With depths 0, 1 and 3, the third line gets
        // depth 2 and becomes a child of the second.
        const std::size_t depth = std::min(line.depth, path.size());
        path.resize(depth);
        // A depth of 0 attaches to root_; otherwise the last node one level up is the parent.
        Node* parent = depth == 0 ? root_ : path.back();
        auto* node = new Node{line.text,
                              shownText(codePage_, line.text),
                              parent,
                              {},
                              static_cast<int>(parent->children.size())};
        parent->children.push_back(node);
        path.push_back(node);
    }
    // The root text and the sort apply only when the caller passes a root text and at least one
    // node was read.
    if (rootText && !root_->children.empty()) {
        Node* root = root_->children.front();
        root->text = *rootText;
        root->shown = shownText(codePage_, root->text);
        sortAll();
    }
    endResetModel();
}

void LibraryTreeModel::sortAll() {
    for (Node* node : preorder(root_)) {
        if (node->children.size() < 2)
            continue;
        // Sorts by the shown text, and renumber then restores every child's row.
        sortByLocale(node->children,
                     [](const Node* child) -> const QString& { return child->shown; });
        renumber(node, 0);
    }
}

LibraryLines LibraryTreeModel::lines() const {
    LibraryLines lines;
    std::vector<std::pair<const Node*, std::size_t>> pending;
    // Children are pushed in reverse so lines come out in preorder, each carrying its depth from
    // the top level (0).
    for (auto child = root_->children.rbegin(); child != root_->children.rend(); ++child)
        pending.emplace_back(*child, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        lines.push_back({depth, node->text});
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.emplace_back(*child, depth + 1);
    }
    return lines;
}

QModelIndex LibraryTreeModel::firstTopLevel() const {
    // Invalid when the tree is empty.
    return index(0, 0);
}

bool LibraryTreeModel::isTopLevel(const QModelIndex& index) const {
    return index.isValid() && nodeOf(index)->parent == root_;
}

std::string LibraryTreeModel::text(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index)->text : std::string();
}

int LibraryTreeModel::imageIndex(const QModelIndex& index, bool expanded) const {
    const Node* node = nodeOf(index);
    // A top-level node shows a group image even when it has no children.
    if (node->parent == root_ || !node->children.empty())
        return expanded ? OpenGroupImage : GroupImage;
    return EntryImage;
}

QModelIndex LibraryTreeModel::addNode(const QModelIndex& parent, std::string text) {
    // An invalid parent maps to root_, which makes the new node a top-level node.
    Node* parentNode = nodeOf(parent);
    const int row = static_cast<int>(parentNode->children.size());
    beginInsertRows(parent, row, row);
    auto* node = new Node{std::move(text), {}, parentNode, {}, row};
    node->shown = shownText(codePage_, node->text);
    parentNode->children.push_back(node);
    endInsertRows();
    // The new node is last, so no sibling's row changes.
    return createIndex(row, 0, node);
}

void LibraryTreeModel::removeNode(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Goes through the parent, so the node and everything below it are deleted.
    removeChildren(nodeOf(index)->parent, index.row(), index.row());
}

void LibraryTreeModel::removeChildren(Node* parent, int first, int last) {
    beginRemoveRows(indexOf(parent), first, last);
    const auto begin = parent->children.begin() + first;
    // first and last are inclusive rows of one contiguous run.
    const auto end = parent->children.begin() + last + 1;
    for (auto child = begin; child != end; ++child) {
        deleteDescendants(*child);
        delete *child;
    }
    parent->children.erase(begin, end);
    // Rows from `first` on shift down by the number removed.
    renumber(parent, static_cast<std::size_t>(first));
    endRemoveRows();
}

bool LibraryTreeModel::canMove(const QModelIndex& node, const QModelIndex& target) const {
    // An invalid target (the root) is refused, so a moved node never becomes top-level.
    if (!node.isValid() || !target.isValid() || isTopLevel(node))
        return false;
    const Node* moved = nodeOf(node);
    // Walks from target up to root_; meeting the moved node means target is the node or lies below
    // it.
    for (const Node* above = nodeOf(target); above != nullptr; above = above->parent) {
        if (above == moved)
            return false;
    }
    return true;
}

bool LibraryTreeModel::moveNode(const QModelIndex& node, const QModelIndex& target) {
    if (!canMove(node, target))
        return false;
    Node* moved = nodeOf(node);
    Node* from = moved->parent;
    Node* to = nodeOf(target);
    const int row = moved->row;
    const int destination = static_cast<int>(to->children.size());
    // Qt's beginMoveRows refuses a move inside one parent to row + 1, which is this case, so the
    // no-op succeeds here.
    if (from == to && row == destination - 1)
        return true; // already the last child
    if (!beginMoveRows(indexOf(from), row, row, target, destination))
        return false;
    from->children.erase(from->children.begin() + row);
    renumber(from, static_cast<std::size_t>(row));
    moved->parent = to;
    // The moved node always goes last under target; a card file entry as target becomes a group.
    moved->row = static_cast<int>(to->children.size());
    to->children.push_back(moved);
    endMoveRows();
    return true;
}

std::vector<std::string>
LibraryTreeModel::pruneMissing(const std::function<bool(const std::string&)>& hasFile) {
    std::vector<std::string> removed;
    // An empty tree removes nothing and never calls hasFile.
    if (root_->children.empty())
        return removed;
    Node* first = root_->children.front();
    const std::vector<Node*> order = preorder(first);
    // Children come after their parent in the order, so walking it backwards settles
    // every child before its parent.
    std::unordered_set<const Node*> kept;
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        // The first top-level node is always kept, and so is any node with a kept child.
        // Short-circuiting means hasFile is called only for the rest.
        bool keep = *node == first;
        for (const Node* child : (*node)->children)
            keep = keep || kept.count(child) != 0;
        if (keep || hasFile((*node)->text))
            kept.insert(*node);
    }
    // Preorder gives the removed texts in the tree's order, parents before their children.
    for (const Node* node : order) {
        if (kept.count(node) == 0)
            removed.push_back(node->text);
    }
    // Only kept nodes lose children. An unkept child has no kept descendant, so removing it takes
    // its whole subtree; the deleted pointers are only looked up in kept, never read.
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        if (kept.count(*node) == 0)
            continue;
        std::vector<Node*>& children = (*node)->children;
        // Runs of removed children are taken from the end. With [A kept, B, C, D kept], last = 2
        // finds firstGone = 1 and removes rows 1 to 2, and the loop continues at row 0. Removing
        // from the end keeps the earlier rows valid.
        for (int last = static_cast<int>(children.size()) - 1; last >= 0; --last) {
            if (kept.count(children[static_cast<std::size_t>(last)]) != 0)
                continue;
            int firstGone = last;
            while (firstGone > 0 &&
                   kept.count(children[static_cast<std::size_t>(firstGone - 1)]) == 0)
                --firstGone;
            removeChildren(*node, firstGone, last);
            last = firstGone;
        }
    }
    return removed;
}

QModelIndex LibraryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* parentNode = nodeOf(parent);
    // Rows out of range and any column but 0 give an invalid index.
    if (column != 0 || row < 0 || row >= static_cast<int>(parentNode->children.size()))
        return {};
    return createIndex(row, 0, parentNode->children[static_cast<std::size_t>(row)]);
}

QModelIndex LibraryTreeModel::parent(const QModelIndex& child) const {
    // The parent of a top-level node is root_, which indexOf maps to an invalid index.
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int LibraryTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(nodeOf(parent)->children.size());
}

int LibraryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant LibraryTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Display and edit roles both return the text converted for showing.
    return nodeOf(index)->shown;
}

Qt::ItemFlags LibraryTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // Top-level nodes cannot be dragged; every node accepts drops.
    if (!isTopLevel(index))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions LibraryTreeModel::supportedDragActions() const {
    return Qt::MoveAction;
}

Qt::DropActions LibraryTreeModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList LibraryTreeModel::mimeTypes() const {
    return {NodeMimeType};
}

QMimeData* LibraryTreeModel::mimeData(const QModelIndexList& indexes) const {
    // Only the first index is carried.
    if (indexes.isEmpty() || !indexes.constFirst().isValid())
        return nullptr;
    // The node travels as its path of rows from the top.
    QList<int> rows;
    for (const Node* node = nodeOf(indexes.constFirst()); node != root_; node = node->parent)
        rows.prepend(node->row);
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    stream << dragToken_ << rows;
    auto* data = new QMimeData;
    data->setData(NodeMimeType, encoded);
    return data;
}

QModelIndex LibraryTreeModel::draggedNode(const QMimeData* data) const {
    if (data == nullptr || !data->hasFormat(NodeMimeType))
        return {};
    QDataStream stream(data->data(NodeMimeType));
    QByteArray token;
    QList<int> rows;
    stream >> token >> rows;
    // A foreign token, a corrupt stream or an empty path is rejected.
    if (stream.status() != QDataStream::Ok || token != dragToken_ || rows.isEmpty())
        return {};
    QModelIndex node;
    for (const int row : rows) {
        // The path is resolved again in the current tree, so a row that no longer exists gives an
        // invalid index.
        node = index(row, 0, node);
        if (!node.isValid())
            return {};
    }
    return node;
}

bool LibraryTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex& parent) const {
    // The row and column of the drop are ignored: a dropped node always becomes the target's last
    // child.
    return action == Qt::MoveAction && canMove(draggedNode(data), parent);
}

bool LibraryTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                    const QModelIndex& parent) {
    return action == Qt::MoveAction && moveNode(draggedNode(data), parent);
}

LibraryTreeModel::Node* LibraryTreeModel::nodeOf(const QModelIndex& index) const {
    // An invalid index stands for root_, the parent of the top-level nodes.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_;
}

QModelIndex LibraryTreeModel::indexOf(const Node* node) const {
    if (node == nullptr || node == root_)
        return {};
    // The const_cast only gives createIndex the pointer that nodeOf later reads back.
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

} // namespace movrik
