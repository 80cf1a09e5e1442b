/*
 * Runs the library part of the dialog by wiring its tree view, its buttons and the tree's context
 * menu to a LibraryTreeModel, and by reading and writing library files inside reportingFileErrors.
 * treeIsLibraryFile_ is set by showLibrary, bLoadClick and saveUnderName, and bOkClick reads it to
 * choose between overwriting LibraryPath directly and asking for a name. PopupControl stores
 * popupNode_ before the menu opens, and the menu commands then act on that node. Card file entries
 * hold paths without CardExtension: it is added when a file is checked or opened and dropped when
 * an entry is added.
 */
#include "LibraryPanel.h"

#include "DialogControls.h"
#include "LibraryTreeModel.h"
#include "LibraryTreeView.h"
#include "TForm2.h"
#include "controls/EnterKeyFilter.h"
#include "data/LibraryFile.h"
#include "i18n/LangTexts.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "ui/main/FileCommands.h"
#include "ui/main/FileErrorReport.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace movrik {

namespace {

// Appended to an entry's text to find its card file, so the entry "cards/abc" names
// "cards/abc.KVE".
constexpr std::string_view CardExtension = ".KVE";
// A damaged line is shown up to this many bytes; it may be megabytes long.
constexpr std::size_t ShownLineLength = 80;
// The characters stripped from, or avoided at, the start of a new entry's text.
constexpr std::string_view Blanks = " \t";
// The removed entries that the report of Test names one by one.
constexpr std::size_t NamedRemovals = 20;

} // namespace

LibraryPanel::LibraryPanel(const DialogControls& ui, ProgramState& state, const CodePage& codePage,
                           TForm1& mainWindow, TForm2& dialog)
    : ui_(ui), state_(state), codePage_(codePage), main_(mainWindow), dialog_(dialog),
      view_(ui.LibView), model_(new LibraryTreeModel(codePage, ui.LibView)) {
    view_->setLibraryModel(model_);
    // The view takes its images from the main window's image list.
    view_->setImages(main_.controls().ImageList);
    // A node dropped onto a collapsed group stays in sight.
    QObject::connect(model_, &QAbstractItemModel::rowsMoved, &dialog_,
                     [this](const QModelIndex&, int, int, const QModelIndex& destination, int) {
                         view_->expand(destination);
                     });
    QObject::connect(view_, &QAbstractItemView::doubleClicked, &dialog_,
                     [this](const QModelIndex& index) { LibViewDblClick(index); });
    // Enter on the tree goes to LibViewEnter, which toggles groups and opens entries.
    EnterKeyFilter::attach(view_, [this] { LibViewEnter(); });
    QObject::connect(ui_.bTest, &QPushButton::clicked, &dialog_, [this] { bTestClick(); });
    QObject::connect(ui_.bLoad, &QPushButton::clicked, &dialog_, [this] { bLoadClick(); });
    QObject::connect(ui_.bSave, &QPushButton::clicked, &dialog_, [this] { bSaveClick(); });
}

void LibraryPanel::connectMenu() {
    QMenu* menu = ui_.LibraryMenu;
    // The menu works on the node it was opened on: the one under the pointer, or the
    // current one when the keyboard opened it (the view places that request on it).
    QObject::connect(view_, &QWidget::customContextMenuRequested, &dialog_, [this](QPoint at) {
        // indexAt gives an invalid index over empty space, and PopupControl treats that as no
        // node.
        showMenu(view_->indexAt(at), view_->viewport()->mapToGlobal(at));
    });
    // Each item runs its own command, whatever texts the language file gives them.
    const QList<QAction*> items = menu->actions();
    // Items 0 and 1 add a group and a card file, and items 2 and 3 both delete; PopupControl
    // enables item 2 for groups and item 3 for entries.
    QObject::connect(items[0], &QAction::triggered, &dialog_,
                     [this, item = items[0]] { addGroup(item); });
    QObject::connect(items[1], &QAction::triggered, &dialog_,
                     [this, item = items[1]] { addCardFile(item); });
    for (QAction* remove : {items[2], items[3]})
        QObject::connect(remove, &QAction::triggered, &dialog_, [this] { deletePopupNode(); });
}

const StoredPaths& LibraryPanel::paths() const {
    return main_.storedPaths();
}

std::string LibraryPanel::rootText() const {
    // Encoded into the code page so the first node's text is stored the way the file's texts are.
    return codePage_.encode(TForm1::Caption2String(main_.controls().movrik_lib->text()));
}

void LibraryPanel::showLibrary() {
    const std::string& libraryPath = state_.settings.LibraryPath;
    // An empty LibraryPath leaves both the tree and treeIsLibraryFile_ as they are; a partial read
    // sets the flag to false.
    if (!libraryPath.empty())
        treeIsLibraryFile_ = LoadLib(libraryPath) == Reading::Whole;
}

LibraryPanel::Reading LibraryPanel::LoadLib(const std::string& fileName) {
    // NotRead leaves the model untouched, and so does a failed read inside reportingFileErrors.
    if (fileName.empty())
        return Reading::NotRead;
    LibraryReading reading;
    if (!reportingFileErrors(state_, paths(),
                             [&] { reading = readLibraryFile(paths().resolve(fileName)); }))
        return Reading::NotRead;
    // A partial read passes no root text, so the first node keeps its text from the file, nothing
    // is sorted and nothing is expanded.
    if (!reading.complete) {
        // The nodes above the damaged line stay, as they were read.
        model_->load(reading.nodes, std::nullopt);
        // A positive faultDepth means a line jumped levels; otherwise text followed the end mark.
        if (reading.faultDepth > 0)
            reportLevelJump(fileName, reading.faultDepth, reading.faultText);
        else
            reportNotRead(fileName, state_.texts.text(OwnText::LibraryTextAfterEndMark));
        return Reading::Partly;
    }
    // Only a whole read renames the first node, sorts every group by locale and opens the first
    // top-level node.
    model_->load(reading.nodes, rootText());
    view_->expand(model_->firstTopLevel());
    return Reading::Whole;
}

void LibraryPanel::reportLevelJump(const std::string& fileName, std::size_t depth,
                                   const std::string& text) const {
    // A 200-byte line is shown as its first 80 bytes followed by "...", 83 characters in all; a
    // line of 80 bytes or fewer is shown as it is.
    const std::string shownLine =
        text.size() > ShownLineLength ? text.substr(0, ShownLineLength) + "..." : text;
    reportNotRead(fileName,
                  state_.texts.text(OwnText::LibraryLevelJump, {std::to_string(depth), shownLine}));
}

void LibraryPanel::reportNotRead(const std::string& fileName, const std::string& message) const {
    // The message is the file's path in display form, a CRLF, then the reason.
    state_.dialogs.showMessage(state_.texts.text("Error"),
                               paths().forMessage(paths().resolve(fileName)) + "\r\n" + message);
}

void LibraryPanel::LibViewDblClick(const QModelIndex& index) {
    // A double click on a group only expands or collapses it.
    const QModelIndex selected = view_->selectedNode();
    // The clicked node must be the selected one and must have no children; nodes with children are
    // groups.
    if (!selected.isValid() || selected != index || model_->hasChildren(selected))
        return;
    const std::string cardFile = model_->text(selected) + std::string(CardExtension);
    // A missing card file is ignored without a message.
    if (!fileExists(paths().resolve(cardFile)))
        return;
    main_.fileCommands().openFromLibrary(cardFile);
}

void LibraryPanel::LibViewEnter() {
    const QModelIndex current = view_->currentIndex();
    // On a node with children Enter toggles it; any other index, invalid ones included, goes to
    // LibViewDblClick, which checks the selection itself.
    if (current.isValid() && model_->hasChildren(current))
        view_->setExpanded(current, !view_->isExpanded(current));
    else
        LibViewDblClick(current);
}

void LibraryPanel::showMenu(const QModelIndex& node, QPoint at) {
    // Must run before popup so that popupNode_ and the enabled items belong to this node.
    PopupControl(node);
    ui_.LibraryMenu->popup(at);
}

void LibraryPanel::PopupControl(const QModelIndex& node) {
    // A persistent index follows the node when rows move and turns invalid once the node is
    // removed.
    popupNode_ = node;
    const bool given = popupNode_.isValid();
    const bool group = given && model_->hasChildren(popupNode_);
    const bool topLevel = given && model_->isTopLevel(popupNode_);
    const QList<QAction*> items = ui_.LibraryMenu->actions();
    // Add card file is always enabled: on empty space the entry goes to the top level. A childless
    // top-level node enables neither delete item.
    items[0]->setEnabled(takesGroups(popupNode_));
    items[1]->setEnabled(true);
    items[2]->setEnabled(group && !topLevel);
    items[3]->setEnabled(given && !group && !topLevel);
}

bool LibraryPanel::takesGroups(const QModelIndex& node) const {
    // A childless top-level node still takes groups; a childless node below it does not, as a
    // child would turn the entry into a group.
    return node.isValid() && (model_->hasChildren(node) || model_->isTopLevel(node));
}

QModelIndex LibraryPanel::placeForCardFile(const QModelIndex& node) const {
    // Invalid stays invalid, meaning the top level; a group or a top-level node receives the
    // entry; a card file entry passes it to its parent.
    if (!node.isValid() || takesGroups(node))
        return node;
    return node.parent();
}

void LibraryPanel::addGroup(const QAction* item) {
    // Also covers a node removed since the menu opened, whose persistent index is then invalid.
    if (!takesGroups(popupNode_))
        return;
    std::optional<std::string> name = state_.dialogs.inputText(
        codePage_.encode(item->text()), state_.texts.text("LibAddSubItem"), {});
    if (!name)
        return;
    // Leading blanks would be read back from the file as one more level each.
    name->erase(0, name->find_first_not_of(Blanks));
    addNode(popupNode_, std::move(*name));
}

void LibraryPanel::addCardFile(QAction* item) {
    main_.setDialogOpener(item);
    const PreparedFileDialog dialog = main_.fileCommands().InitDialog(FileDialogMode::OpenCardFile);
    const std::optional<std::string> picked = state_.dialogs.openFileName(dialog.setup);
    if (!picked)
        return;
    std::string entry = paths().storedForm(*picked);
    // Leading blanks would be read back as levels; the full path begins with "/".
    if (!entry.empty() && Blanks.find(entry.front()) != std::string_view::npos)
        entry = *picked;
    // The last four characters are dropped whatever they are, so "/cards/abc.KVE" becomes
    // "/cards/abc"; a name shorter than that becomes empty.
    entry.resize(entry.size() >= CardExtension.size() ? entry.size() - CardExtension.size() : 0);
    addNode(placeForCardFile(popupNode_), std::move(entry));
}

void LibraryPanel::addNode(const QModelIndex& parent, std::string text) {
    // An invalid parent adds a top-level node, and there is no parent to expand.
    const QModelIndex added = model_->addNode(parent, std::move(text));
    if (parent.isValid())
        view_->expand(parent);
    view_->scrollTo(added);
}

void LibraryPanel::deletePopupNode() {
    // No command removes a top-level node.
    if (popupNode_.isValid() && !model_->isTopLevel(popupNode_))
        model_->removeNode(popupNode_);
}

void LibraryPanel::bTestClick() {
    // The model calls this only for nodes it keeps through no child, and only below the first
    // top-level node.
    reportPruned(model_->pruneMissing([this](const std::string& text) {
        return fileExists(paths().resolve(text + std::string(CardExtension)));
    }));
}

void LibraryPanel::reportPruned(const std::vector<std::string>& removed) const {
    const LangTexts& texts = state_.texts;
    if (removed.empty()) {
        state_.dialogs.showInformation(texts.text(OwnText::Information),
                                       texts.text(OwnText::LibraryNothingRemoved));
        return;
    }
    std::string report = texts.text(OwnText::LibraryRemoved, {std::to_string(removed.size())});
    // With 25 removals the report has the count line, 20 names each cut to 80 bytes, and then
    // "...".
    for (std::size_t i = 0; i < removed.size() && i < NamedRemovals; ++i)
        report += "\r\n" + removed[i].substr(0, ShownLineLength);
    if (removed.size() > NamedRemovals)
        report += "\r\n...";
    state_.dialogs.showInformation(texts.text(OwnText::Information), report);
}

void LibraryPanel::bLoadClick() {
    main_.setDialogOpener(main_.controls().file_open);
    const PreparedFileDialog dialog = main_.fileCommands().InitDialog(FileDialogMode::OpenLibrary);
    const std::optional<std::string> picked = state_.dialogs.openFileName(dialog.setup);
    // A cancelled dialog keeps the library as it is.
    if (!picked)
        return;
    // NotRead leaves the tree, the flag and LibraryPath unchanged. Partly replaces the tree with
    // the part read but keeps LibraryPath, so Apply asks for a name.
    const Reading reading = LoadLib(*picked);
    if (reading == Reading::Partly)
        treeIsLibraryFile_ = false;
    if (reading != Reading::Whole)
        return;
    state_.settings.LibraryPath = *picked;
    treeIsLibraryFile_ = true;
}

void LibraryPanel::bSaveClick() {
    saveUnderName();
}

bool LibraryPanel::saveUnderName() {
    main_.setDialogOpener(main_.controls().file_save);
    const PreparedFileDialog dialog = main_.fileCommands().InitDialog(FileDialogMode::SaveLibrary);
    const std::optional<std::string> name = state_.dialogs.saveFileName(dialog.setup);
    // On a cancelled dialog or a failed write, LibraryPath and the flag stay as they were.
    if (!name || !writeTo(*name))
        return false;
    state_.settings.LibraryPath = *name;
    treeIsLibraryFile_ = true;
    return true;
}

bool LibraryPanel::writeTo(const std::string& fileName) {
    // Writes the tree's lines depth-first; reportingFileErrors returns false on failure.
    return reportingFileErrors(
        state_, paths(), [&] { writeLibraryFile(paths().resolve(fileName), model_->lines()); });
}

void LibraryPanel::bOkClick() {
    const std::string& libraryPath = state_.settings.LibraryPath;
    // A file whose library could not be read whole is not replaced by what the tree shows
    // unless the user names it.
    const bool ask =
        libraryPath.empty() || (!treeIsLibraryFile_ && fileExists(paths().resolve(libraryPath)));
    // The dialog closes only after the tree has been written.
    if (ask ? saveUnderName() : writeTo(libraryPath))
        dialog_.bCancelClick();
}

} // namespace movrik
