/*
 * Creates the main window's widgets, menu bar and glyph list at fixed pixel positions, and keeps
 * each in the MainWindowControls member of the same name. build() fills ImageList first, because
 * buildMenu looks glyphs up there by index. It then makes a fixed-size client area the central
 * widget and fills it with the picture side, the data side and the toolbar, adds the menus, and
 * chains the Tab order last, since that needs every control to exist. Menus, actions and most
 * widgets are created without text. Every widget hangs from the window through Qt parents, so the
 * window deletes them all.
 */
#include "MainWindowControls.h"

#include "GlyphStyle.h"
#include "controls/FocusFrameSlider.h"
#include "controls/TAdvPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

namespace movrik {

namespace {

// Glyphs "00" to "27" are loaded, and buildMenu indexes ImageList with these numbers; an index
// past the end gives a null icon through QList::value.
constexpr int ImageCount = 28;
// Neighbouring buttons are placed exactly ButtonSize apart, so each left edge is the previous one
// plus 20 (3, 23, 43 in the toolbar).
constexpr int ButtonSize = 20;
// A 16-pixel glyph in a 20-pixel button leaves a 2-pixel margin on every side.
constexpr int GlyphSize = 16;
constexpr int NameBoxVisibleItems = 20;

// Sets the object name and an absolute geometry in the parent's coordinates, and returns the same
// pointer with its own type, so a widget can be created, placed and stored in one expression.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A flat button that shows one glyph and its hint.
QToolButton* speedButton(QWidget* parent, const char* name, int left, int top) {
    auto* button = place(new QToolButton(parent), name, left, top, ButtonSize, ButtonSize);
    button->setAutoRaise(true);
    button->setIconSize(QSize(GlyphSize, GlyphSize));
    // Every button is reached with Tab, as every command must be without a mouse.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// A fixed-size centred text, framed as given.
QLabel* staticText(QWidget* parent, const char* name, QRect where, int frame) {
    auto* label =
        place(new QLabel(parent), name, where.x(), where.y(), where.width(), where.height());
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(frame);
    return label;
}

// The field captions and the small 21-pixel labels before the three list boxes share this sunken
// panel look.
QLabel* sunkenLabel(QWidget* parent, const char* name, QRect where) {
    return staticText(parent, name, where, QFrame::Panel | QFrame::Sunken);
}

// Raised panels only group controls visually; the controls drawn on them are created afterwards,
// which stacks them above the bevel.
QFrame* bevel(QWidget* parent, const char* name, QRect where, QFrame::Shadow shadow) {
    auto* frame =
        place(new QFrame(parent), name, where.x(), where.y(), where.width(), where.height());
    frame->setFrameStyle(QFrame::Panel | shadow);
    return frame;
}

// Not editable, so the shown text is always one of the items and currentIndex() points at it; the
// person commands rely on item i of Name being person i + 1.
QComboBox* dropDownList(QWidget* parent, const char* name, QRect where) {
    auto* box =
        place(new QComboBox(parent), name, where.x(), where.y(), where.width(), where.height());
    box->setEditable(false);
    return box;
}

} // namespace

// Loads ":/glyphs/<name>.png" from the resources; a missing name reads a null image and so gives a
// null icon, not an error.
QIcon MainWindowControls::glyph(const QString& name) {
    // Read as PNG and nothing else: a reader that may guess the format asks every image
    // format plug-in there is, loading each of them at start.
    QImageReader reader(QStringLiteral(":/glyphs/") + name + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

void MainWindowControls::build(QMainWindow* window) {
    // The number is zero-padded to two digits, so index 5 loads "05" and 27 loads "27", and each
    // ImageList index equals its glyph's number.
    for (int index = 0; index < ImageCount; ++index)
        ImageList << glyph(QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')));

    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("ClientArea"));
    // P2 ends at x 159 + 402 = 561 and P1 at y 24 + 188 = 212, so 562 by 212 holds both panels
    // exactly; the fixed size keeps the pixel layout from stretching.
    client->setFixedSize(562, 212);
    window->setCentralWidget(client);

    // The toolbar comes after both sides, so its bevel B5, which overlaps P1 by two rows and P2 by
    // two columns, is stacked above them.
    buildPictureSide(client);
    buildDataSide(client);
    buildToolbar(client);
    buildMenu(window);
    // Must run last: every pointer in the chain has to be set by then.
    setTabOrder();
}

void MainWindowControls::setTabOrder() const {
    // The card first, as it reads, then the toolbar, then the photo side.
    const QWidget* chain[] = {Name,
                              bChange,
                              bNew,
                              bDelete,
                              Address,
                              Birthday,
                              bResetBirth,
                              Phone,
                              sbPhoneEdit,
                              bCall,
                              EMail,
                              sbEmailEdit,
                              bSendEMail,
                              HTTP,
                              sbInetEdit,
                              bGoToInet,
                              bNewFile,
                              bSaveFile,
                              bOpenFile,
                              bReGroup,
                              bLib,
                              bSearch,
                              PhotoBar,
                              bPhoto_add,
                              bPhoto_del,
                              bPhoto_chg,
                              bPhotoCopy2PHOTO,
                              bPhotoDel2PHOTO,
                              ImageScale,
                              bBegin,
                              bLeft,
                              bRight,
                              bEnd};
    // Links neighbours pairwise, each call putting chain[i] right after chain[i - 1], so the 33
    // entries need 32 calls; bSync is not in the chain and keeps Qt's default place.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
}

void MainWindowControls::buildToolbar(QWidget* client) {
    B5 = bevel(client, "B5", {0, 0, 161, 26}, QFrame::Raised);
    // Buttons step by 20 within a group; the jumps from 43 to 70 and from 70 to 98 leave gaps that
    // split the bar into three groups, and the last button ends at 158, inside the 161-pixel
    // bevel.
    bNewFile = speedButton(client, "bNewFile", 3, 3);
    bSaveFile = speedButton(client, "bSaveFile", 23, 3);
    bOpenFile = speedButton(client, "bOpenFile", 43, 3);
    bSync = speedButton(client, "bSync", 70, 3);
    bReGroup = speedButton(client, "bReGroup", 98, 3);
    bLib = speedButton(client, "bLib", 118, 3);
    bSearch = speedButton(client, "bSearch", 138, 3);
}

void MainWindowControls::buildPictureSide(QWidget* client) {
    // Starts at y 24, just below the toolbar bevel, and has the same 161-pixel width.
    P1 = bevel(client, "P1", {0, 24, 161, 188}, QFrame::Raised);
    P1->setLineWidth(2);
    bevel(P1, "B1", {8, 8, 104, 104}, QFrame::Raised);
    bevel(P1, "B3", {8, 110, 104, 24}, QFrame::Raised);
    bevel(P1, "B2", {127, 8, 25, 126}, QFrame::Raised);
    bevel(P1, "B4", {8, 154, 144, 24}, QFrame::Raised);

    // The 100-pixel picture sits 2 pixels inside bevel B1 (8, 8, 104, 104), and the slider sits
    // the same way inside B2.
    Image = place(new TAdvPicture(P1), "Image", 10, 10, 100, 100);
    PhotoBar = place(new FocusFrameSlider(Qt::Vertical, P1), "PhotoBar", 129, 10, 21, 121);
    // A range of 0 to 1 with page step and tick interval 1 makes each Page key and each tick move
    // one value. Inverted appearance puts the minimum at the top of the vertical bar.
    PhotoBar->setRange(0, 1);
    PhotoBar->setPageStep(1);
    PhotoBar->setTickInterval(1);
    PhotoBar->setTickPosition(QSlider::TicksRight);
    PhotoBar->setInvertedAppearance(true);

    // This row of five photo buttons lies inside bevel B3 (8, 110, 104, 24).
    bPhoto_add = speedButton(P1, "bPhoto_add", 10, 112);
    bPhoto_del = speedButton(P1, "bPhoto_del", 30, 112);
    bPhoto_chg = speedButton(P1, "bPhoto_chg", 50, 112);
    bPhotoCopy2PHOTO = speedButton(P1, "bPhotoCopy2PHOTO", 70, 112);
    bPhotoDel2PHOTO = speedButton(P1, "bPhotoDel2PHOTO", 90, 112);

    // Checked when built, before any photo is shown.
    ImageScale = place(new QCheckBox(P1), "ImageScale", 8, 136, 145, 17);
    ImageScale->setChecked(true);

    // The bottom row lies inside bevel B4, and tStatus fills the gap from 51 to 110 between bLeft
    // and bRight.
    bBegin = speedButton(P1, "bBegin", 10, 156);
    bLeft = speedButton(P1, "bLeft", 30, 156);
    tStatus = staticText(P1, "tStatus", {51, 158, 59, 16}, QFrame::Box | QFrame::Plain);
    bRight = speedButton(P1, "bRight", 110, 156);
    bEnd = speedButton(P1, "bEnd", 130, 156);
}

void MainWindowControls::buildDataSide(QWidget* client) {
    // Starting at x 159, P2 overlaps P1's right edge (0 + 161) by two pixels, so the two bevels
    // meet without a gap.
    P2 = bevel(client, "P2", {159, 0, 402, 212}, QFrame::Raised);
    P2->setLineWidth(2);

    tName = sunkenLabel(P2, "tName", {8, 10, 60, 17});
    Name = dropDownList(P2, "Name", {72, 8, 265, 21});
    Name->setMaxVisibleItems(NameBoxVisibleItems);
    // Styles that open the list around the chosen entry show every entry at once; a
    // scrolled list of NameBoxVisibleItems suits a card file of a thousand persons.
    Name->setProperty(GlyphStyle::ScrolledListPopup, true);
    bChange = speedButton(P2, "bChange", 338, 9);
    bNew = speedButton(P2, "bNew", 358, 9);
    bDelete = speedButton(P2, "bDelete", 378, 9);

    tAddress = sunkenLabel(P2, "tAddress", {8, 34, 60, 17});
    Address = place(new QPlainTextEdit(P2), "Address", 72, 32, 325, 73);
    Address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines wrap within the field; Tab moves on to the next field, for a tab in an
    // address line would only be saved into the card file.
    Address->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Address->setTabChangesFocus(true);

    tBirthDay = sunkenLabel(P2, "tBirthDay", {8, 113, 105, 17});
    Birthday = place(new QDateEdit(P2), "Birthday", 119, 111, 234, 21);
    Birthday->setCalendarPopup(true);
    // The display format comes from the system locale's long date format, so the field writes
    // dates the way the user's locale does.
    Birthday->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    // Every birthday a card file can hold, from year 1 on.
    Birthday->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    // Lies over the date edit's text area (122, 113 inside 119, 111) and starts hidden; while
    // shown it covers the date with its fixed text.
    BirthDayX = place(new QLineEdit(P2), "BirthDayX", 122, 113, 213, 18);
    BirthDayX->setText(QStringLiteral("Неизвестно"));
    BirthDayX->setFrame(false);
    BirthDayX->setReadOnly(true);
    // Disabled as well as read-only, so it never takes focus or input while it covers the date
    // edit.
    BirthDayX->setEnabled(false);
    // Disabled, yet as legible as any text of the card.
    QPalette unknown = BirthDayX->palette();
    // Copies the active text and base colours into the disabled group; otherwise the style would
    // grey the text out.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        unknown.setColor(QPalette::Disabled, role, unknown.color(QPalette::Active, role));
    BirthDayX->setPalette(unknown);
    BirthDayX->hide();
    // Placed at x 354, directly right of Birthday, which ends at 119 + 234 = 353.
    bResetBirth = speedButton(P2, "bResetBirth", 354, 111);

    tPhone = sunkenLabel(P2, "tPhone", {8, 137, 60, 17});
    cPhone = sunkenLabel(P2, "cPhone", {70, 136, 21, 21});
    Phone = dropDownList(P2, "Phone", {90, 136, 263, 21});
    // In each list row the box ends at 353, the edit button starts at 354 and the action button 20
    // pixels further at 374.
    sbPhoneEdit = speedButton(P2, "sbPhoneEdit", 354, 137);
    bCall = speedButton(P2, "bCall", 374, 137);

    tEmail = sunkenLabel(P2, "tEmail", {8, 161, 60, 17});
    cEMail = sunkenLabel(P2, "cEMail", {70, 160, 21, 21});
    EMail = dropDownList(P2, "EMail", {90, 160, 263, 21});
    sbEmailEdit = speedButton(P2, "sbEmailEdit", 354, 161);
    bSendEMail = speedButton(P2, "bSendEMail", 374, 161);

    tHTTP = sunkenLabel(P2, "tHTTP", {8, 185, 60, 17});
    cHTTP = sunkenLabel(P2, "cHTTP", {70, 184, 21, 21});
    HTTP = dropDownList(P2, "HTTP", {90, 184, 263, 21});
    sbInetEdit = speedButton(P2, "sbInetEdit", 354, 185);
    bGoToInet = speedButton(P2, "bGoToInet", 374, 185);

    // Each field is named by the label beside it.
    const std::pair<QLabel*, QWidget*> buddies[] = {{tName, Name},         {tAddress, Address},
                                                    {tBirthDay, Birthday}, {tPhone, Phone},
                                                    {tEmail, EMail},       {tHTTP, HTTP}};
    // A buddy lets the caption's "&" letter, once a caption sets one, move focus to the field
    // beside it.
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);
}

// Menus and actions get object names only; every title, caption and hint is left empty here.
void MainWindowControls::buildMenu(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // addMenu appends, so the menus appear on the bar in the order they are created below.
    auto menu = [&](const char* name) {
        QMenu* created = bar->addMenu(QString());
        created->setObjectName(QLatin1String(name));
        return created;
    };
    // The program's own key comes first; a usual key of other programs may follow.
    auto item = [&](QMenu* parent, const char* name, int image = -1,
                    const QList<QKeySequence>& shortcuts = {}) {
        // With image -1, or an index past ImageList, the action has no icon; an empty shortcut
        // list leaves it without keys.
        QAction* action = parent->addAction(QString());
        action->setObjectName(QLatin1String(name));
        if (image >= 0)
            action->setIcon(ImageList.value(image));
        action->setShortcuts(shortcuts);
        return action;
    };

    m_file = menu("m_file");
    file_new = item(m_file, "file_new", 16);
    file_open = item(m_file, "file_open", 15, {Qt::Key_F3, Qt::CTRL | Qt::Key_O});
    file_save = item(m_file, "file_save", 14, {Qt::Key_F2, Qt::CTRL | Qt::Key_S});
    file_save_as = item(m_file, "file_save_as");
    m_file->addSeparator();
    file_export_group = item(m_file, "file_export_group", -1, {Qt::CTRL | Qt::Key_E});
    file_import_group = item(m_file, "file_import_group", -1, {Qt::CTRL | Qt::Key_I});
    m_file->addSeparator();
    // The key left of 1 (grave accent on most layouts).
    file_quick_export = item(m_file, "file_quick_export", -1, {Qt::CTRL | Qt::Key_QuoteLeft});
    file_import = item(m_file, "file_import");
    m_file->addSeparator();
    file_import_vcard = item(m_file, "file_import_vcard");
    file_export_vcard = item(m_file, "file_export_vcard");
    m_file->addSeparator();
    file_exit = item(m_file, "file_exit", -1, {Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_Q});

    m_movrik = menu("m_movrik");
    movrik_lib = item(m_movrik, "movrik_lib", 17);
    movrik_regroup = item(m_movrik, "movrik_regroup", 27);
    movrik_delete = item(m_movrik, "movrik_delete");
    movrik_search = item(m_movrik, "movrik_search", 24, {Qt::CTRL | Qt::Key_F});
    movrik_birthdays = item(m_movrik, "movrik_birthdays", -1, {Qt::CTRL | Qt::Key_B});
    m_movrik->addSeparator();
    movrik_first = item(m_movrik, "movrik_first", 5, {Qt::ALT | Qt::Key_Home});
    movrik_previous = item(m_movrik, "movrik_previous", 6, {Qt::ALT | Qt::Key_Left});
    movrik_next = item(m_movrik, "movrik_next", 7, {Qt::ALT | Qt::Key_Right});
    movrik_last = item(m_movrik, "movrik_last", 8, {Qt::ALT | Qt::Key_End});
    m_movrik->addSeparator();
    movrik_sync_settings = item(m_movrik, "movrik_sync_settings");
    movrik_sync_now = item(m_movrik, "movrik_sync_now", -1, {Qt::Key_F5});
    // This glyph is loaded by name rather than from ImageList, so it is set after item() has
    // created the action.
    movrik_sync_now->setIcon(glyph(QStringLiteral("sync")));

    m_options = menu("m_options");
    options_photo_add = item(m_options, "options_photo_add", 0);
    options_photo_del = item(m_options, "options_photo_del", 1);
    options_photo_chg = item(m_options, "options_photo_chg", 2);
    options_photo_copy2PHOTOS = item(m_options, "options_photo_copy2PHOTOS", 3);
    options_photo_del2PHOTOS = item(m_options, "options_photo_del2PHOTOS", 4);
    m_options->addSeparator();
    options_rename = item(m_options, "options_rename", 9);
    options_new = item(m_options, "options_new", 10);
    options_delete = item(m_options, "options_delete", 11);
    m_options->addSeparator();
    options_email_edit = item(m_options, "options_email_edit", 20);
    options_email_send = item(m_options, "options_email_send", 12);
    options_inet_edit = item(m_options, "options_inet_edit", 21);
    options_inet_go = item(m_options, "options_inet_go", 13);
    options_phone_edit = item(m_options, "options_phone_edit", 23);
    options_phone_call = item(m_options, "options_phone_call", 22);
    options_reset_birth = item(m_options, "options_reset_birth");
    // Loaded by name, as for the sync action.
    options_reset_birth->setIcon(glyph(QStringLiteral("clear")));
    options_natural_size = item(m_options, "options_natural_size");

    // Created with no items.
    m_language = menu("m_language");

    m_help = menu("m_help");
    help_manual = item(m_help, "help_manual", 25, {Qt::Key_F1});
    m_help->addSeparator();
    help_about = item(m_help, "help_about", 26);
}

} // namespace movrik
