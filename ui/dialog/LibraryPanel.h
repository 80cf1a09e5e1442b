#pragma once

#include <QPersistentModelIndex>
#include <QPoint>

#include <string>

class QAction;

namespace movrik {

class CodePage;
class LibraryTreeModel;
class LibraryTreeView;
class StoredPaths;
class TForm1;
class TForm2;
struct DialogControls;
struct ProgramState;

// The library panel: a tree of groups of card files, read from and written to the library
// file (LibraryPath), edited with its context menu and by dragging, and the place from
// which a card file is opened with a double click.
class LibraryPanel {
public:
    LibraryPanel(const DialogControls& ui, ProgramState& state, const CodePage& codePage,
                 TForm1& mainWindow, TForm2& dialog);

    // How far a library file was read.
    enum class Reading { NotRead, Partly, Whole };

    // Connects the tree's context menu once the dialog has made it.
    void connectMenu();
    // Each opening of the panel shows the library of LibraryPath, when there is one.
    void showLibrary();

    // Replaces the tree with the library file's; every failure is reported, naming the file.
    Reading LoadLib(const std::string& fileName);
    // Opens the card file of the selected entry, when the double click was on it.
    void LibViewDblClick(const QModelIndex& index);
    // Enter on the tree: opens the selected entry, or opens and closes a group.
    void LibViewEnter();
    // The context menu, opened on node (none: the empty space), at a place of the screen.
    void showMenu(const QModelIndex& node, QPoint at);
    // Before the context menu opens: the node it works on, and which commands apply.
    void PopupControl(const QModelIndex& node);
    // The commands of the context menu: add a group, add a card file, and delete a group
    // or a card file entry.
    void addGroup(const QAction* item);
    void addCardFile(QAction* item);
    void deletePopupNode();

    void bTestClick();
    void bLoadClick();
    void bSaveClick();
    // Apply: writes the tree to LibraryPath and closes the dialog.
    void bOkClick();

private:
    const StoredPaths& paths() const;
    // The text every loaded library's first node shows: the library command's caption.
    std::string rootText() const;
    void reportLevelJump(const std::string& fileName, std::size_t depth,
                         const std::string& text) const;
    // Tells that the library file was read only in part, and why.
    void reportNotRead(const std::string& fileName, const std::string& message) const;
    void addNode(const QModelIndex& parent, std::string text);
    // Whether node may get a group: the root, a top-level node or a group, never a card
    // file entry, which would stop being one.
    bool takesGroups(const QModelIndex& node) const;
    // Where a card file added on node goes: into node when it takes groups, otherwise
    // beside the card file entry node; nowhere (the top level) without a node.
    QModelIndex placeForCardFile(const QModelIndex& node) const;
    void reportPruned(const std::vector<std::string>& removed) const;
    // Asks for a file name and writes the tree there, which then is the library; returns
    // whether it was written.
    bool saveUnderName();
    bool writeTo(const std::string& fileName);

    const DialogControls& ui_;
    ProgramState& state_;
    const CodePage& codePage_;
    TForm1& main_;
    TForm2& dialog_;
    LibraryTreeView* view_;
    LibraryTreeModel* model_;
    QPersistentModelIndex popupNode_;
    // The tree shown is the whole content of the file at LibraryPath (read from it or
    // written to it), so Apply may replace that file without asking for a name.
    bool treeIsLibraryFile_ = false;
};

} // namespace movrik
