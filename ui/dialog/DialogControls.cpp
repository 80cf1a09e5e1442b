/*
 * Creates every control of the auxiliary dialog in code, giving each a fixed pixel geometry and an
 * object name. build() makes the eight panels as hidden children of the dialog at its origin, each
 * filled by its own builder, and then the two common buttons. panels() hands the panels back in a
 * fixed order so the caller can hide all but one. applyStyleSheets() is separate from build() and
 * runs later, guarded so that repeated calls change nothing.
 */
#include "DialogControls.h"

#include "LibraryTreeView.h"
#include "controls/TAdvPicture.h"
#include "controls/TQelScrollText.h"
#include "controls/TQelURLex.h"
#include "controls/ToggleListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

namespace movrik {

namespace {

// Names and places any widget and returns it with its own type, so callers can go on configuring
// it without a cast.
template <typename Widget> Widget* place(Widget* widget, const char* name, QRect where) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(where);
    return widget;
}

// Every panel starts hidden at the dialog's top-left corner; only the width and height differ.
QWidget* panel(QDialog* dialog, const char* name, int width, int height) {
    auto* created = place(new QWidget(dialog), name, {0, 0, width, height});
    created->hide();
    return created;
}

QPushButton* button(QWidget* parent, const char* name, QRect where) {
    auto* created = place(new QPushButton(parent), name, where);
    // A QPushButton in a dialog is auto-default by default, so Enter would press the focused
    // button; this turns that off.
    created->setAutoDefault(false);
    return created;
}

QLabel* sunkenLabel(QWidget* parent, const char* name, QRect where) {
    auto* label = place(new QLabel(parent), name, where);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QComboBox* dropDownList(QWidget* parent, const char* name, QRect where) {
    auto* box = place(new QComboBox(parent), name, where);
    // Not editable, so the only values are the listed items.
    box->setEditable(false);
    return box;
}

QToolButton* regroupButton(QWidget* parent, const char* name, int left, Qt::ArrowType arrow) {
    // All four sit in one row at y 209, just below ReGroupBox (0 to 201). Each is 23 wide, so
    // lefts of 2, 25, 48 and 71 put them edge to edge.
    auto* created = place(new QToolButton(parent), name, {left, 209, 23, 22});
    created->setAutoRaise(true);
    created->setArrowType(arrow);
    return created;
}

// A link's place on the About panel; the link itself opens its address.
TQelURLex* linkLabel(QWidget* parent, const char* name, QRect where) {
    auto* label = place(new TQelURLex(parent), name, where);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

void DialogControls::build(QDialog* dialog) {
    // The panels come first because Qt stacks later-created siblings above earlier ones, which
    // keeps the common buttons on top.
    buildLibrary(dialog);
    buildManipulation(dialog);
    buildEdit(dialog);
    buildSearch(dialog);
    buildNatural(dialog);
    buildAbout(dialog);
    buildReGroup(dialog);
    buildBirthdays(dialog);
    // The common buttons stand in front of whichever panel is shown.
    bCancel = button(dialog, "bCancel", {0, 0, 75, 20});
    bApply = button(dialog, "bApply", {0, 0, 75, 20});
}

std::array<QWidget*, 8> DialogControls::panels() const {
    // These are the same eight panels build() creates, but in a different order.
    return {PanelSearch, PanelNatural, PanelManipulation, PanelAbout,
            PanelEdit,   PanelLibrary, PanelReGroup,      PanelBirthdays};
}

void DialogControls::buildLibrary(QDialog* dialog) {
    PanelLibrary = panel(dialog, "PanelLibrary", 321, 233);
    // The tree takes the left 233 by 233 square; the buttons stand in a column at x 238, with a
    // gap between bTest and bLoad.
    LibView = place(new LibraryTreeView(PanelLibrary), "LibView", {0, 0, 233, 233});
    bTest = button(PanelLibrary, "bTest", {238, 5, 75, 20});
    bLoad = button(PanelLibrary, "bLoad", {238, 56, 75, 20});
    bSave = button(PanelLibrary, "bSave", {238, 80, 75, 20});
}

void DialogControls::buildManipulation(QDialog* dialog) {
    PanelManipulation = panel(dialog, "PanelManipulation", 465, 297);
    PersonList = place(new ToggleListView(PanelManipulation), "PersonList", {0, 0, 297, 297});
    // A custom context menu policy makes Qt emit customContextMenuRequested instead of showing a
    // default menu.
    PersonList->setContextMenuPolicy(Qt::CustomContextMenu);
    // bExport, bImport and bDelete share one rectangle, so they overlap at the bottom of the
    // button column.
    bExport = button(PanelManipulation, "bExport", {304, 272, 75, 20});
    bImport = button(PanelManipulation, "bImport", {304, 272, 75, 20});
    bDelete = button(PanelManipulation, "bDelete", {304, 272, 75, 20});
    bSelAll = button(PanelManipulation, "bSelAll", {304, 8, 153, 20});
    bSelNone = button(PanelManipulation, "bSelNone", {304, 32, 153, 20});
}

void DialogControls::buildEdit(QDialog* dialog) {
    PanelEdit = panel(dialog, "PanelEdit", 473, 145);
    ListBox = place(new QListWidget(PanelEdit), "ListBox", {8, 8, 225, 129});
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is on, so items are kept in sorted order rather than insertion order.
    ListBox->setSortingEnabled(true);
    Edit = place(new QLineEdit(PanelEdit), "Edit", {240, 8, 225, 21});
    bAdd = button(PanelEdit, "bAdd", {312, 32, 75, 20});
    bDel = button(PanelEdit, "bDel", {392, 32, 75, 20});
    scPorts = sunkenLabel(PanelEdit, "scPorts", {240, 89, 89, 20});
    cPorts = dropDownList(PanelEdit, "cPorts", {336, 88, 129, 21});
    cPorts->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                      QStringLiteral("COM4")});
    scDial = sunkenLabel(PanelEdit, "scDial", {240, 113, 89, 20});
    cDial = dropDownList(PanelEdit, "cDial", {336, 112, 129, 21});
    // cDial starts with two items whose text is empty.
    cDial->addItems({QString(), QString()});
    // The buddies make each label's mnemonic move focus to its combo box.
    scPorts->setBuddy(cPorts);
    scDial->setBuddy(cDial);
}

void DialogControls::buildSearch(QDialog* dialog) {
    // A row below the hits holds the case choice and the number of hits; the button row
    // stands below it.
    PanelSearch = panel(dialog, "PanelSearch", 337, 273);
    sSearchText = sunkenLabel(PanelSearch, "sSearchText", {8, 8, 137, 20});
    SearchText = place(new QLineEdit(PanelSearch), "SearchText", {152, 8, 177, 21});
    scSearch = sunkenLabel(PanelSearch, "scSearch", {8, 32, 137, 20});
    cSearch = dropDownList(PanelSearch, "cSearch", {152, 32, 177, 21});
    sSearchText->setBuddy(SearchText);
    scSearch->setBuddy(cSearch);
    // The list runs from y 64 to 214, leaving room for the case row at 220 and the Search button
    // at 248.
    ListView = place(new QTreeWidget(PanelSearch), "ListView", {8, 64, 321, 150});
    ListView->setColumnCount(2);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->setSectionsClickable(false);
    cMatchCase = place(new QCheckBox(PanelSearch), "cMatchCase", {8, 220, 168, 20});
    sHits = place(new QLabel(PanelSearch), "sHits", {180, 220, 149, 20});
    sHits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bSearch = button(PanelSearch, "bSearch", {8, 248, 75, 20});
}

void DialogControls::applyStyleSheets() const {
    // Both sheets are set together, so a non-empty sheet on ListView means the call has already
    // run.
    if (!ListView->styleSheet().isEmpty())
        return;
    // The hits stand in a grid, one cell per name and value.
    ListView->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d4d4d4; border-bottom: 1px solid #d4d4d4; }"
        "QTreeView::item:selected { background: palette(highlight);"
        " color: palette(highlighted-text); }"));
    Panel->setStyleSheet(QStringLiteral("background: black"));
}

void DialogControls::buildNatural(QDialog* dialog) {
    PanelNatural = panel(dialog, "PanelNatural", 113, 113);
    // The picture keeps its natural size; the view scrolls when the screen cannot hold it.
    NaturalView = place(new QScrollArea(PanelNatural), "NaturalView", {1, 1, 111, 111});
    NaturalView->setFrameShape(QFrame::NoFrame);
    // Image1 has no parent here; setWidget reparents it into the scroll area, which then owns it.
    // smNever and no centring keep it at natural size in the top-left.
    Image1 = place(new TAdvPicture, "Image1", {0, 0, 111, 111});
    Image1->setStretchMode(TAdvPicture::smNever);
    Image1->setCentered(false);
    NaturalView->setWidget(Image1);
}

void DialogControls::buildAbout(QDialog* dialog) {
    PanelAbout = panel(dialog, "PanelAbout", 489, 201);
    Panel = place(new QFrame(PanelAbout), "Panel", {8, 8, 169, 185});
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image = place(new TAdvPicture(Panel), "Image", {8, 7, 150, 170});
    Image->setStretchMode(TAdvPicture::smNever);
    Image->setCentered(false);
    Image->setAnimated(false);
    // bUpdate spans the whole column from x 208 and is 273 wide. The other two links, 129 wide
    // each, fill 208 to 337 and 352 to 481, so their row ends where bUpdate does.
    bUpdate = linkLabel(PanelAbout, "bUpdate", {208, 8, 273, 17});
    bMail2Author = linkLabel(PanelAbout, "bMail2Author", {208, 32, 129, 17});
    bHome = linkLabel(PanelAbout, "bHome", {352, 32, 129, 17});
    QelScrollText1 = place(new TQelScrollText(PanelAbout), "QelScrollText1", {208, 56, 273, 137});
}

void DialogControls::buildReGroup(QDialog* dialog) {
    PanelReGroup = panel(dialog, "PanelReGroup", 369, 257);
    ReGroupBox = place(new QListWidget(PanelReGroup), "ReGroupBox", {0, 0, 361, 201});
    // Extended selection lets several rows be selected at once with Shift and Ctrl.
    ReGroupBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sbTop = regroupButton(PanelReGroup, "sbTop", 2, Qt::UpArrow);
    sbUp = regroupButton(PanelReGroup, "sbUp", 25, Qt::UpArrow);
    sbDown = regroupButton(PanelReGroup, "sbDown", 48, Qt::DownArrow);
    sbBottom = regroupButton(PanelReGroup, "sbBottom", 71, Qt::DownArrow);
}

// Laid out like the search panel, whose hits its rows imitate.
void DialogControls::buildBirthdays(QDialog* dialog) {
    PanelBirthdays = panel(dialog, "PanelBirthdays", 337, 249);
    sBirthdays = place(new QLabel(PanelBirthdays), "sBirthdays", {8, 8, 321, 20});
    BirthdayList = place(new QTreeWidget(PanelBirthdays), "BirthdayList", {8, 32, 321, 182});
    BirthdayList->setColumnCount(3);
    sBirthdays->setBuddy(BirthdayList);
    BirthdayList->setRootIsDecorated(false);
    BirthdayList->setSelectionBehavior(QAbstractItemView::SelectRows);
    BirthdayList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BirthdayList->header()->setSectionsClickable(false);
    // With no horizontal scroll bar, the three columns must fit within the list's width.
    BirthdayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The age takes what the name and the date leave.
    BirthdayList->header()->setMinimumSectionSize(30);
    // 160 for the name plus 96 for the date leaves about 65 of the 321 pixels for the age, the
    // last column, which cannot shrink below 30.
    BirthdayList->header()->resizeSection(0, 160);
    BirthdayList->header()->resizeSection(1, 96);
}

} // namespace movrik
