#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QWidget;
class QFrame;

#include <array>

namespace movrik {

class LibraryTreeView;
class TAdvPicture;
class TQelScrollText;
class TQelURLex;
class ToggleListView;

// The controls of the auxiliary dialog: eight panels at the dialog's top-left corner, one
// shown at a time, and the two common buttons in front of them. Each control is named and
// placed as the dialog's layout names it; captions come from the kept language texts each
// time the dialog opens.
struct DialogControls {
    void build(QDialog* dialog);
    // The style sheets of the search grid and of the About picture's frame, given when the
    // dialog first opens: the first style sheet brings in a style sheet engine, a cost the
    // start of the program need not bear. Giving them again changes nothing.
    void applyStyleSheets() const;

    QWidget* PanelLibrary = nullptr;
    LibraryTreeView* LibView = nullptr;
    QPushButton* bTest = nullptr;
    QPushButton* bLoad = nullptr;
    QPushButton* bSave = nullptr;

    QWidget* PanelManipulation = nullptr;
    ToggleListView* PersonList = nullptr;
    QPushButton* bExport = nullptr;
    QPushButton* bImport = nullptr;
    QPushButton* bDelete = nullptr;
    QPushButton* bSelAll = nullptr;
    QPushButton* bSelNone = nullptr;

    QWidget* PanelEdit = nullptr;
    QListWidget* ListBox = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* bAdd = nullptr;
    QPushButton* bDel = nullptr;
    QLabel* scPorts = nullptr;
    QComboBox* cPorts = nullptr;
    QLabel* scDial = nullptr;
    QComboBox* cDial = nullptr;

    QWidget* PanelSearch = nullptr;
    QLabel* sSearchText = nullptr;
    QLineEdit* SearchText = nullptr;
    QLabel* scSearch = nullptr;
    QComboBox* cSearch = nullptr;
    QTreeWidget* ListView = nullptr;
    QCheckBox* cMatchCase = nullptr;
    QLabel* sHits = nullptr;
    QPushButton* bSearch = nullptr;

    QWidget* PanelNatural = nullptr;
    QScrollArea* NaturalView = nullptr;
    TAdvPicture* Image1 = nullptr;

    QWidget* PanelAbout = nullptr;
    QFrame* Panel = nullptr;
    TAdvPicture* Image = nullptr;
    TQelURLex* bUpdate = nullptr;
    TQelURLex* bMail2Author = nullptr;
    TQelURLex* bHome = nullptr;
    TQelScrollText* QelScrollText1 = nullptr;

    QWidget* PanelReGroup = nullptr;
    QListWidget* ReGroupBox = nullptr;
    QToolButton* sbTop = nullptr;
    QToolButton* sbUp = nullptr;
    QToolButton* sbDown = nullptr;
    QToolButton* sbBottom = nullptr;

    QWidget* PanelBirthdays = nullptr;
    QLabel* sBirthdays = nullptr;
    QTreeWidget* BirthdayList = nullptr;

    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;

    QMenu* PersonListMenu = nullptr;
    QMenu* LibraryMenu = nullptr;

    // The panels, in the order they are hidden when another one is shown.
    std::array<QWidget*, 8> panels() const;

private:
    void buildLibrary(QDialog* dialog);
    void buildManipulation(QDialog* dialog);
    void buildEdit(QDialog* dialog);
    void buildSearch(QDialog* dialog);
    void buildNatural(QDialog* dialog);
    void buildAbout(QDialog* dialog);
    void buildReGroup(QDialog* dialog);
    void buildBirthdays(QDialog* dialog);
};

} // namespace movrik
