/*
 * Drives the regroup panel. fill lists every person of the store, the four move buttons reorder
 * the selected entries inside the list widget by regroupOrder, and Apply hands the resulting order
 * of person numbers to the store and closes the dialog. Each entry carries its person number in a
 * data role, so the list can be reshuffled freely and still maps back to the store. The buttons'
 * enabled state follows the selection through ReGroupBoxClick, which also runs after each move.
 */
#include "RegroupPanel.h"

#include "DialogControls.h"
#include "ShownText.h"
#include "TForm2.h"
#include "data/RegroupMoves.h"
#include "platform/qt/CodePages.h"
#include "state/ProgramState.h"
#include "ui/main/TForm1.h"

#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTransform>

#include <optional>
#include <vector>

namespace movrik {

namespace {

// Each entry knows its person by number, as names need not differ.
constexpr int PersonNumberRole = Qt::UserRole;

// Matches the button by its object name; a button with any other name gives no move, and its click
// is ignored.
std::optional<RegroupMove> moveOf(const QToolButton* button) {
    const std::pair<const char*, RegroupMove> moves[] = {{"sbTop", RegroupMove::Top},
                                                         {"sbBottom", RegroupMove::Bottom},
                                                         {"sbUp", RegroupMove::Up},
                                                         {"sbDown", RegroupMove::Down}};
    for (const auto& [name, move] : moves) {
        if (button->objectName() == QLatin1String(name))
            return move;
    }
    return std::nullopt;
}

} // namespace

RegroupPanel::RegroupPanel(const DialogControls& ui, ProgramState& state,
                           const CodePages& codePages, TForm1& mainWindow, TForm2& dialog)
    : ui_(ui), state_(state), codePages_(codePages), main_(mainWindow), dialog_(dialog) {
    QObject::connect(ui_.ReGroupBox, &QListWidget::itemSelectionChanged, &dialog_,
                     [this] { ReGroupBoxClick(); });
    for (const QToolButton* button : {ui_.sbTop, ui_.sbUp, ui_.sbDown, ui_.sbBottom})
        QObject::connect(button, &QToolButton::clicked, &dialog_,
                         [this, button] { sbReGroupClick(button); });
    // The card's navigation glyphs (first, previous, next, last) turned upright.
    const std::pair<QToolButton*, int> pictures[] = {
        {ui_.sbTop, 5}, {ui_.sbUp, 6}, {ui_.sbDown, 7}, {ui_.sbBottom, 8}};
    for (const auto& [button, image] : pictures) {
        // Each icon is taken from the main window's image list at 16×16 and turned a quarter turn;
        // with no arrow type, the button shows the icon instead of an arrow.
        const QPixmap upright = main_.controls().ImageList.value(image).pixmap(16, 16).transformed(
            QTransform().rotate(90));
        button->setArrowType(Qt::NoArrow);
        button->setIcon(upright);
    }
}

void RegroupPanel::fill() {
    QListWidget* list = ui_.ReGroupBox;
    list->clear();
    const PersonStore& store = state_.store;
    // Person numbers run from 1 to PersonCount, so row r holds person r + 1 until a move.
    for (int number = 1; number <= store.PersonCount(); ++number) {
        auto* entry =
            new QListWidgetItem(shownText(codePages_.card(), store.person(number).Name), list);
        entry->setData(PersonNumberRole, number);
    }
}

void RegroupPanel::ReGroupBoxClick() {
    const bool anySelected = !ui_.ReGroupBox->selectedItems().isEmpty();
    for (QToolButton* button : {ui_.sbTop, ui_.sbBottom, ui_.sbUp, ui_.sbDown})
        button->setEnabled(anySelected);
}

void RegroupPanel::sbReGroupClick(const QToolButton* sender) {
    const std::optional<RegroupMove> move = moveOf(sender);
    if (!move)
        return;
    QListWidget* list = ui_.ReGroupBox;
    // The items and their selection are captured before the list is emptied, because the same
    // items are put back in the new order rather than made anew.
    std::vector<QListWidgetItem*> entries;
    std::vector<bool> selected;
    for (int row = 0; row < list->count(); ++row) {
        entries.push_back(list->item(row));
        selected.push_back(list->item(row)->isSelected());
    }
    // For each new row, regroupOrder gives the old row it comes from.
    const std::vector<std::size_t> order = regroupOrder(selected, *move);

    QListWidgetItem* current = list->currentItem();
    // Signals stay blocked while rows are taken out and added back, so itemSelectionChanged does
    // not fire at each step; the buttons are updated once, at the end.
    const QSignalBlocker quiet(list);
    while (list->count() > 0)
        list->takeItem(list->count() - 1);
    for (const std::size_t from : order) {
        list->addItem(entries[from]);
        entries[from]->setSelected(selected[from]);
    }
    if (current != nullptr)
        list->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    ReGroupBoxClick();
}

void RegroupPanel::bReGroupApply() {
    const QListWidget* list = ui_.ReGroupBox;
    std::vector<int> order;
    bool moved = false;
    for (int row = 0; row < list->count(); ++row) {
        order.push_back(list->item(row)->data(PersonNumberRole).toInt());
        // moved turns true at the first row holding a number other than row + 1: numbers 2, 1, 3
        // differ at row 0, while 1, 2, 3 leave the store untouched.
        moved = moved || order.back() != row + 1;
    }
    PersonStore& store = state_.store;
    // The card is marked modified only when the store accepts the new order.
    if (moved && store.reorderPersons(order)) {
        state_.CardModified = true;
        // The card keeps showing the person it showed, now at its new place.
        if (const int current = store.CurrentPerson(); current > 0)
            main_.DrawPerson(store.person(current).Name);
    }
    // The dialog closes whether or not anything was applied.
    dialog_.bCancelClick();
}

} // namespace movrik
