/*
 * Declares the main window's control set as a plain struct of public pointers. Each pointer is
 * null until build() has run on a window; after that the window's code reaches every widget, menu
 * and action through these members. The pointers do not own their widgets: Qt's parent chain from
 * the window does. ImageList holds the numbered glyphs so that menu items can share them by index.
 */
#pragma once

#include <QIcon>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QToolButton;

namespace movrik {

class TAdvPicture;

// The controls of the main window, each named as the window's layout names it, placed at
// its pixel position. Captions and hints come from the language file, not from here.
struct MainWindowControls {
    // Builds every control, menu and the image list into the window.
    void build(QMainWindow* window);

    // The 28 glyphs of menu items and buttons, by their image index.
    QList<QIcon> ImageList;

    // The built-in glyph of the given name ("00" to "27", "clear").
    static QIcon glyph(const QString& name);

    // The toolbar: B5 is a raised bevel, and the buttons are children of the client area placed
    // over it, not children of B5.
    QFrame* B5 = nullptr;
    QToolButton* bNewFile = nullptr;
    QToolButton* bSaveFile = nullptr;
    QToolButton* bOpenFile = nullptr;
    QToolButton* bReGroup = nullptr;
    QToolButton* bLib = nullptr;
    QToolButton* bSearch = nullptr;
    QToolButton* bSync = nullptr;

    // The photo panel; its controls are children of P1, so their positions are relative to P1.
    QFrame* P1 = nullptr;
    TAdvPicture* Image = nullptr;
    QSlider* PhotoBar = nullptr;
    QToolButton* bPhoto_add = nullptr;
    QToolButton* bPhoto_del = nullptr;
    QToolButton* bPhoto_chg = nullptr;
    QToolButton* bPhotoCopy2PHOTO = nullptr;
    QToolButton* bPhotoDel2PHOTO = nullptr;
    QCheckBox* ImageScale = nullptr;
    QToolButton* bBegin = nullptr;
    QToolButton* bLeft = nullptr;
    QLabel* tStatus = nullptr;
    QToolButton* bRight = nullptr;
    QToolButton* bEnd = nullptr;

    // The card panel; each field has a t-label caption as its buddy, and the three list boxes each
    // have a small c-label in front.
    QFrame* P2 = nullptr;
    QLabel* tName = nullptr;
    QComboBox* Name = nullptr;
    QToolButton* bChange = nullptr;
    QToolButton* bNew = nullptr;
    QToolButton* bDelete = nullptr;
    QLabel* tAddress = nullptr;
    QPlainTextEdit* Address = nullptr;
    QLabel* tBirthDay = nullptr;
    QDateEdit* Birthday = nullptr;
    // Lies over Birthday's text area and is hidden when built.
    QLineEdit* BirthDayX = nullptr;
    QToolButton* bResetBirth = nullptr;
    QLabel* tPhone = nullptr;
    QLabel* cPhone = nullptr;
    QComboBox* Phone = nullptr;
    QToolButton* sbPhoneEdit = nullptr;
    QToolButton* bCall = nullptr;
    QLabel* tEmail = nullptr;
    QLabel* cEMail = nullptr;
    QComboBox* EMail = nullptr;
    QToolButton* sbEmailEdit = nullptr;
    QToolButton* bSendEMail = nullptr;
    QLabel* tHTTP = nullptr;
    QLabel* cHTTP = nullptr;
    QComboBox* HTTP = nullptr;
    QToolButton* sbInetEdit = nullptr;
    QToolButton* bGoToInet = nullptr;

    // Menus and their actions; each action is owned by the menu it was added to.
    QMenu* m_file = nullptr;
    QAction* file_new = nullptr;
    QAction* file_open = nullptr;
    QAction* file_save = nullptr;
    QAction* file_save_as = nullptr;
    QAction* file_export_group = nullptr;
    QAction* file_import_group = nullptr;
    QAction* file_quick_export = nullptr;
    QAction* file_import = nullptr;
    QAction* file_import_vcard = nullptr;
    QAction* file_export_vcard = nullptr;
    QAction* file_exit = nullptr;
    QMenu* m_movrik = nullptr;
    QAction* movrik_lib = nullptr;
    QAction* movrik_regroup = nullptr;
    QAction* movrik_delete = nullptr;
    QAction* movrik_search = nullptr;
    QAction* movrik_birthdays = nullptr;
    QAction* movrik_first = nullptr;
    QAction* movrik_previous = nullptr;
    QAction* movrik_next = nullptr;
    QAction* movrik_last = nullptr;
    QAction* movrik_sync_settings = nullptr;
    QAction* movrik_sync_now = nullptr;
    QMenu* m_options = nullptr;
    QAction* options_photo_add = nullptr;
    QAction* options_photo_del = nullptr;
    QAction* options_photo_chg = nullptr;
    QAction* options_photo_copy2PHOTOS = nullptr;
    QAction* options_photo_del2PHOTOS = nullptr;
    QAction* options_rename = nullptr;
    QAction* options_new = nullptr;
    QAction* options_delete = nullptr;
    QAction* options_email_edit = nullptr;
    QAction* options_email_send = nullptr;
    QAction* options_inet_edit = nullptr;
    QAction* options_inet_go = nullptr;
    QAction* options_phone_edit = nullptr;
    QAction* options_phone_call = nullptr;
    QAction* options_reset_birth = nullptr;
    QAction* options_natural_size = nullptr;
    QMenu* m_language = nullptr;
    QMenu* m_help = nullptr;
    QAction* help_manual = nullptr;
    QAction* help_about = nullptr;

private:
    // Called only from build(): picture side, data side, toolbar and menu in this order, then
    // setTabOrder once all pointers are set.
    void buildToolbar(QWidget* client);
    void buildPictureSide(QWidget* client);
    void buildDataSide(QWidget* client);
    void buildMenu(QMainWindow* window);
    void setTabOrder() const;
};

} // namespace movrik
