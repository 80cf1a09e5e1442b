/*
 * Builds and wires the main card window: it creates the card view, the screen-reader texts, the
 * language loading and menu, and the command objects that do the menus' work, then connects the
 * buttons and menu items to them. Init must run after construction; it reads the settings, settles
 * the startup files, makes sure the card file exists, applies a language and opens the card file
 * before the first card is drawn. The window keeps the name box's row in step with the store,
 * whose persons count from 1 while rows count from 0. The library, search, regroup and birthdays
 * commands share one dialog, each showing its own panel.
 */
#include "TForm1.h"

#include "CardFileConversion.h"
#include "CardView.h"
#include "ContactCommands.h"
#include "FileCommands.h"
#include "FileErrorReport.h"
#include "FileQuestions.h"
#include "LanguageLoader.h"
#include "LanguageMenu.h"
#include "PersonCommands.h"
#include "PersonNameModel.h"
#include "PhotoCommands.h"
#include "RefusalNoteText.h"
#include "ScreenReaderTexts.h"
#include "ShortcutBeforeTyping.h"
#include "SyncCommands.h"
#include "VCardCommands.h"
#include "controls/AccessibleComboBox.h"
#include "controls/AltKeyGuard.h"
#include "controls/TAdvPicture.h"
#include "platform/Desktop.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "platform/qt/TypedTextGuard.h"
#include "platform/qt/WindowFont.h"
#include "state/ProgramState.h"
#include "state/StartupFiles.h"
#include "ui/dialog/NaturalPanel.h"
#include "ui/dialog/TForm2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace movrik {

// The picture paths ask the lambda for the card's code page each time they need it, so they follow
// the code page in use at that moment rather than the one at construction.
TForm1::TForm1(ProgramState& state, const StoredPaths& paths, const CodePages& codePages,
               QWidget* parent)
    : QMainWindow(parent), state_(state), paths_(paths), codePages_(codePages),
      picturePaths_(
          paths.inCodePage([&codePages]() -> const CodePage& { return codePages.card(); })) {
    setObjectName(QStringLiteral("Form1"));
    AccessibleComboBox::install();
    setFont(windowFont());
    ui_.build(this);
    // The name box lists the store's persons through this model, which the window owns as its Qt
    // parent.
    names_ = new PersonNameModel(state_.store, codePages_, this);
    ui_.Name->setModel(names_);
    // The helpers below are given ui_ and the state, so ui_.build must have run before any of them
    // is made.
    card_ = std::make_unique<CardView>(ui_, state_, paths_, picturePaths_, codePages_, this);
    readerTexts_ =
        std::make_unique<ScreenReaderTexts>(ui_, state_, picturePaths_, codePages_.program());
    language_ = std::make_unique<LanguageLoader>(this, state_, paths_, codePages_.program());
    languageMenu_ =
        std::make_unique<LanguageMenu>(ui_.m_language, state_, paths_, codePages_.program(),
                                       [this](const std::string& file) { LangChosen(file); });
    files_ = std::make_unique<FileCommands>(*this, state_, paths_, codePages_);
    persons_ = std::make_unique<PersonCommands>(*this, state_, codePages_);
    contacts_ = std::make_unique<ContactCommands>(*this, state_, paths_, codePages_);
    photos_ = std::make_unique<PhotoCommands>(*this, state_, picturePaths_);
    vcards_ = std::make_unique<VCardCommands>(*this, state_, paths_, codePages_);
    sync_ = std::make_unique<SyncCommands>(*this, state_, paths_, codePages_);
    conversion_ = std::make_unique<CardFileConversion>(state_, codePages_);
    conversion_->setConverted([this] { card_->followConversion(); });

    // A fixed-size window with minimize and close buttons but no maximize one; with the layout's
    // SetFixedSize below, the user cannot resize it.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectControls();
    connectCommands();
    // Centring needs the window's final size, so it comes after the layout is fixed;
    // centreOnScreen calls adjustSize itself.
    centreOnScreen();
    // Transfers of persons redraw the card through this callback; the destructor clears it again.
    state_.transfer.setRedraw([this] { redrawShownPerson(); });
}

TForm1::~TForm1() {
    // Without this the transfer state would keep a callback into a window that no longer exists.
    state_.transfer.setRedraw(nullptr);
}

void TForm1::connectControls() {
    // activated is sent only for the user's choice in the box, not when the code sets the index.
    connect(ui_.Name, &QComboBox::activated, this, &TForm1::ChangeName);
    connect(ui_.PhotoBar, &QSlider::valueChanged, this, &TForm1::ChangePhoto);
    connect(ui_.Birthday, &QDateEdit::dateChanged, this, &TForm1::ChangeBirth);
    // The calendar opens on today for a person without a birthday: picking today there
    // changes no date, and is a choice all the same.
    if (QCalendarWidget* calendar = ui_.Birthday->calendarWidget()) {
        connect(calendar, &QCalendarWidget::clicked, this, &TForm1::ChangeBirth);
        connect(calendar, &QCalendarWidget::activated, this, &TForm1::ChangeBirth);
    }
    // Any change of the address text, typed or set, marks the card file as changed.
    connect(ui_.Address, &QPlainTextEdit::textChanged, this,
            [this] { state_.CardModified = true; });
    connect(ui_.ImageScale, &QCheckBox::clicked, this, &TForm1::ImageScaleClick);
    // Typing into the address is checked against the card's code page, looked up through the
    // lambda at each use, with the refusal note and the conversion offer as its answers to
    // characters it refuses.
    TypedTextGuard::attach(
        ui_.Address, [this]() -> const CodePage& { return codePages_.card(); },
        refusalNoteText(state_.texts, codePages_),
        [this](const QString& characters) { return conversion_->offer(characters); });
    AltKeyGuard::attach(ui_.Address);
    // Ctrl+X leaves the program wherever the focus is, also in the card's text fields,
    // unless it cuts selected text there.
    auto* exitFirst = new ShortcutBeforeTyping(ui_.file_exit, this);
    // The casts give the initializer list a single element type.
    for (QWidget* field : {static_cast<QWidget*>(ui_.Address), static_cast<QWidget*>(ui_.Birthday)})
        field->installEventFilter(exitFirst);
}

void TForm1::connectCommands() {
    // The lambdas capture references to the command objects; these live in unique_ptrs of this
    // window, and connections made with this as context end when the window does.
    FileCommands& files = *files_;
    PersonCommands& persons = *persons_;
    connect(ui_.file_new, &QAction::triggered, this, [&files] { files.file_newClick(); });
    // Open and both import items share one loading command, which is told which item chose it.
    for (QAction* item : {ui_.file_open, ui_.file_import_group, ui_.file_import})
        connect(item, &QAction::triggered, this, [&files, item] { files.file_loadingClick(item); });
    // The save, save-as and both export items share one saving command, told which item chose it.
    for (QAction* item :
         {ui_.file_save, ui_.file_save_as, ui_.file_export_group, ui_.file_quick_export})
        connect(item, &QAction::triggered, this, [&files, item] { files.file_savingClick(item); });
    connect(ui_.file_exit, &QAction::triggered, this, [&files] { files.file_exitClick(); });
    // The toolbar buttons run the commands of their menu items.
    connect(ui_.bNewFile, &QToolButton::clicked, this, [&files] { files.file_newClick(); });
    // The toolbar buttons pass the menu item they stand for, so the command runs as if that item
    // had been chosen.
    connect(ui_.bOpenFile, &QToolButton::clicked, this,
            [this, &files] { files.file_loadingClick(ui_.file_open); });
    connect(ui_.bSaveFile, &QToolButton::clicked, this,
            [this, &files] { files.file_savingClick(ui_.file_save); });
    connect(ui_.bLib, &QToolButton::clicked, this, &TForm1::movrik_libClick);
    connect(ui_.bSearch, &QToolButton::clicked, this, &TForm1::movrik_searchClick);
    connect(ui_.bReGroup, &QToolButton::clicked, this, &TForm1::movrik_regroupClick);
    connect(ui_.movrik_lib, &QAction::triggered, this, &TForm1::movrik_libClick);
    connect(ui_.movrik_search, &QAction::triggered, this, &TForm1::movrik_searchClick);
    connect(ui_.movrik_regroup, &QAction::triggered, this, &TForm1::movrik_regroupClick);
    connect(ui_.movrik_delete, &QAction::triggered, this, [&files] { files.movrik_deleteClick(); });
    connect(ui_.movrik_birthdays, &QAction::triggered, this, &TForm1::movrik_birthdaysClick);
    VCardCommands& vcards = *vcards_;
    connect(ui_.file_import_vcard, &QAction::triggered, this,
            [&vcards] { vcards.file_import_vcardClick(); });
    connect(ui_.file_export_vcard, &QAction::triggered, this,
            [&vcards] { vcards.file_export_vcardClick(); });
    SyncCommands& sync = *sync_;
    connect(ui_.movrik_sync_settings, &QAction::triggered, this,
            [&sync] { sync.movrik_sync_settingsClick(); });
    connect(ui_.movrik_sync_now, &QAction::triggered, this,
            [&sync] { sync.movrik_sync_nowClick(); });
    connect(ui_.bSync, &QToolButton::clicked, this, [&sync] { sync.movrik_sync_nowClick(); });

    // The card's buttons run the commands of their menu items.
    const std::pair<QToolButton*, QAction*> personButtons[] = {
        {ui_.bChange, ui_.options_rename},       {ui_.bNew, ui_.options_new},
        {ui_.bDelete, ui_.options_delete},       {ui_.sbEmailEdit, ui_.options_email_edit},
        {ui_.sbInetEdit, ui_.options_inet_edit}, {ui_.sbPhoneEdit, ui_.options_phone_edit}};
    for (const auto& [button, item] : personButtons)
        connect(button, &QToolButton::clicked, this,
                [&persons, button, item] { persons.PersonProcess(item, button); });
    // From the menu, the item stands for both the command and the control that started it.
    for (QAction* item : {ui_.options_rename, ui_.options_new, ui_.options_delete})
        connect(item, &QAction::triggered, this,
                [&persons, item] { persons.PersonProcess(item, item); });
    // The edit items of email, web address and phone go to optionsClick, while their card buttons
    // go through PersonProcess above.
    for (QAction* item : {ui_.options_email_edit, ui_.options_inet_edit, ui_.options_phone_edit})
        connect(item, &QAction::triggered, this, [&persons, item] { persons.optionsClick(item); });
    connect(ui_.bResetBirth, &QToolButton::clicked, this,
            [&persons] { persons.bResetBirthClick(); });
    connect(ui_.options_reset_birth, &QAction::triggered, this,
            [&persons] { persons.bResetBirthClick(); });
    // Both the navigation button and its menu item pass the button, so the command gets the same
    // argument whichever the user chose.
    for (const auto& [item, button] : navigationItems()) {
        connect(button, &QToolButton::clicked, this,
                [&persons, button] { persons.bNavigation(button); });
        connect(item, &QAction::triggered, this,
                [&persons, button] { persons.bNavigation(button); });
    }

    ContactCommands& contacts = *contacts_;
    for (QToolButton* button : {ui_.bSendEMail, ui_.bGoToInet})
        connect(button, &QToolButton::clicked, this,
                [&contacts, button] { contacts.JumpToURL(button); });
    connect(ui_.bCall, &QToolButton::clicked, this, [&contacts] { contacts.Dial(); });
    connect(ui_.options_phone_call, &QAction::triggered, this, [&contacts] { contacts.Dial(); });
    // The send and go menu items pass their buttons, so JumpToURL works from a button in both
    // cases.
    const std::pair<QAction*, QToolButton*> addressItems[] = {
        {ui_.options_email_send, ui_.bSendEMail}, {ui_.options_inet_go, ui_.bGoToInet}};
    for (const auto& [item, button] : addressItems)
        connect(item, &QAction::triggered, this,
                [&contacts, button] { contacts.JumpToURL(button); });
    connect(ui_.help_manual, &QAction::triggered, this,
            [&contacts] { contacts.help_manualClick(); });
    connect(ui_.help_about, &QAction::triggered, this, [&contacts] { contacts.help_aboutClick(); });
    connectPhotoCommands();
}

void TForm1::connectPhotoCommands() {
    PhotoCommands& photos = *photos_;
    for (QToolButton* button : {ui_.bPhoto_add, ui_.bPhoto_del, ui_.bPhoto_chg})
        connect(button, &QToolButton::clicked, this,
                [&photos, button] { photos.bPhoto_Click(button); });
    // The menu items run the commands of their buttons.
    const std::pair<QAction*, QToolButton*> photoItems[] = {
        {ui_.options_photo_add, ui_.bPhoto_add},
        {ui_.options_photo_del, ui_.bPhoto_del},
        {ui_.options_photo_chg, ui_.bPhoto_chg}};
    for (const auto& [item, button] : photoItems)
        connect(item, &QAction::triggered, this,
                [&photos, button] { photos.bPhoto_Click(button); });
    // The folder commands of the menu are those of their buttons.
    const std::pair<QAction*, QToolButton*> folderCommands[] = {
        {ui_.options_photo_copy2PHOTOS, ui_.bPhotoCopy2PHOTO},
        {ui_.options_photo_del2PHOTOS, ui_.bPhotoDel2PHOTO}};
    for (const auto& [item, button] : folderCommands) {
        connect(button, &QToolButton::clicked, this,
                [&photos, button] { photos.bPHOTOClick(button); });
        connect(item, &QAction::triggered, this, [&photos, button] { photos.bPHOTOClick(button); });
    }
    // Clicking the picture does the same as the natural-size menu item.
    connect(ui_.Image, &TAdvPicture::clicked, this, [&photos] { photos.ShowNatural(); });
    connect(ui_.options_natural_size, &QAction::triggered, this,
            [&photos] { photos.ShowNatural(); });
}

void TForm1::centreOnScreen() {
    adjustSize();
    // The available geometry leaves out the desktop's panels; with no screen the window stays
    // where it is.
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

// Settings are read before the startup files are settled and before the card file is created or
// opened, since those steps use the paths the settings hold.
void TForm1::Init() {
    // Card and library files open in this program from the file manager.
    state_.desktop.registerFileTypes();
    // The store is emptied before any card file is read into it.
    state_.store.reset();
    giveGlyphs();
    readSettings();
    settleStartupFiles(state_.settings, state_.StartupFile);
    createCardFileIfMissing();
    // Without a language file, or with one that cannot be read, the English texts stand.
    language_->applyBuiltInEnglish();
    LoadLangFile(state_.settings.LanguagePath);
    languageMenu_->build();
    // The card file named in the settings is opened only after language and menus are ready, and
    // the card is drawn last.
    files_->useCardFile(state_.settings.CardFilePath);
    DrawPerson({});
}

// Each toolbar and card button takes the icon of its menu twin, so both always show the same
// glyph; the other buttons take fixed entries of the image list.
void TForm1::giveGlyphs() {
    const std::pair<QToolButton*, QAction*> twins[] = {
        {ui_.bPhoto_add, ui_.options_photo_add},
        {ui_.bPhoto_del, ui_.options_photo_del},
        {ui_.bPhoto_chg, ui_.options_photo_chg},
        {ui_.bPhotoCopy2PHOTO, ui_.options_photo_copy2PHOTOS},
        {ui_.bPhotoDel2PHOTO, ui_.options_photo_del2PHOTOS},
        {ui_.sbInetEdit, ui_.options_inet_edit},
        {ui_.sbEmailEdit, ui_.options_email_edit},
        {ui_.sbPhoneEdit, ui_.options_phone_edit},
        {ui_.bChange, ui_.options_rename},
        {ui_.bNew, ui_.options_new},
        {ui_.bDelete, ui_.options_delete},
        {ui_.bNewFile, ui_.file_new},
        {ui_.bSaveFile, ui_.file_save},
        {ui_.bOpenFile, ui_.file_open},
        {ui_.bSearch, ui_.movrik_search},
        {ui_.bLib, ui_.movrik_lib},
        {ui_.bReGroup, ui_.movrik_regroup},
        {ui_.bSync, ui_.movrik_sync_now},
    };
    for (const auto& [button, item] : twins)
        button->setIcon(item->icon());
    const std::pair<QToolButton*, int> fixed[] = {
        {ui_.bBegin, 5},      {ui_.bLeft, 6},      {ui_.bRight, 7}, {ui_.bEnd, 8},
        {ui_.bSendEMail, 12}, {ui_.bGoToInet, 13}, {ui_.bCall, 22},
    };
    for (const auto& [button, index] : fixed)
        button->setIcon(ui_.ImageList.value(index));
    // The image list has no glyph for an unknown birthday: a "clear" sign of its own says
    // it (the style's sign would be looked up through the whole icon theme at start).
    ui_.bResetBirth->setIcon(MainWindowControls::glyph(QStringLiteral("clear")));
}

void TForm1::readSettings() {
    try {
        // Only a FileError is caught here; any other exception goes on to the caller.
        FetchSettings(state_.location.SettingsPath, state_.settings);
    } catch (const FileError& error) {
        // Every setting stays empty, and the file that could not be read is kept for the
        // user to look at rather than written over at closing.
        state_.settings = Settings{};
        state_.SettingsUnreadable = true;
        const LangTexts& texts = state_.texts;
        // The message shows the path, the reason, a blank line and the note that the settings will
        // not be written.
        state_.dialogs.showMessage(texts.text("Error"),
                                   paths_.forMessage(error.path()) + "\r\n" + error.reason() +
                                       "\r\n\r\n" + texts.text(OwnText::SettingsNotWritten));
    }
}

// Creation works on the resolved path; a failure is reported to the user through
// reportingFileErrors instead of leaving the method.
void TForm1::createCardFileIfMissing() {
    reportingFileErrors(state_, paths_,
                        [&] { createFileIfMissing(paths_.resolve(state_.settings.CardFilePath)); });
}

// The menu items copy their buttons' enabled state after the card is drawn, so they follow
// whatever state the drawing left the buttons in.
void TForm1::DrawPerson(std::string_view name) {
    card_->DrawPerson(name);
    readerTexts_->personShown();
    // The menu items of the card's buttons can be chosen when their buttons can.
    for (const auto& [item, button] : buttonItems())
        item->setEnabled(button->isEnabled());
}

// Each navigation menu item paired with the toolbar button it stands for.
std::array<std::pair<QAction*, QToolButton*>, 4> TForm1::navigationItems() const {
    return {{{ui_.movrik_first, ui_.bBegin},
             {ui_.movrik_previous, ui_.bLeft},
             {ui_.movrik_next, ui_.bRight},
             {ui_.movrik_last, ui_.bEnd}}};
}

// The pairs whose menu item's enabled state follows its button: the four address, call and
// birthday pairs plus the four navigation ones, eight in all.
std::vector<std::pair<QAction*, QToolButton*>> TForm1::buttonItems() const {
    std::vector<std::pair<QAction*, QToolButton*>> items = {
        {ui_.options_email_send, ui_.bSendEMail},
        {ui_.options_inet_go, ui_.bGoToInet},
        {ui_.options_phone_call, ui_.bCall},
        {ui_.options_reset_birth, ui_.bResetBirth}};
    for (const auto& pair : navigationItems())
        items.push_back(pair);
    return items;
}

// The card view keeps the edits of the card shown, knowing which person comes next, before that
// person is drawn.
void TForm1::switchToPerson(std::string_view name) {
    card_->keepEditsBeforeShowing(name);
    DrawPerson(name);
}

// Guards a card text field the same way as the address field in connectControls.
void TForm1::guardCardText(QLineEdit* field) {
    TypedTextGuard::attach(
        field, [this]() -> const CodePage& { return codePages_.card(); },
        refusalNoteText(state_.texts, codePages_),
        [this](const QString& characters) { return conversion_->offer(characters); });
}

void TForm1::Save2Mem() {
    card_->Save2Mem();
}

void TForm1::LoadLangFile(const std::string& path) {
    language_->LoadLangFile(path);
    readerTexts_->languageApplied();
}

// Row r of the name box is person r+1 of the store: row 0 gives person 1. With no row chosen (-1)
// or a row past the store's end, the name is empty.
std::string TForm1::shownName() const {
    const int row = ui_.Name->currentIndex();
    return row >= 0 && row < state_.store.PersonCount() ? state_.store.person(row + 1).Name
                                                        : std::string();
}

// With no row chosen the first person is drawn; an empty store draws nothing.
void TForm1::redrawShownPerson() {
    const PersonStore& store = state_.store;
    if (store.PersonCount() == 0)
        return;
    const int row = ui_.Name->currentIndex();
    DrawPerson(store.person(row >= 0 ? row + 1 : 1).Name);
}

// Out-of-range indexes, including -1 for no choice, are ignored.
void TForm1::ChangeName(int index) {
    if (index < 0 || index >= state_.store.PersonCount())
        return;
    // The blocker stops the reset to 0 from reaching ChangePhoto, which would save and draw the
    // card once more before the switch.
    const QSignalBlocker quiet(ui_.PhotoBar);
    ui_.PhotoBar->setValue(0);
    switchToPerson(state_.store.person(index + 1).Name);
}

void TForm1::ChangePhoto(int position) {
    // Drawing the same person again refills the card from the store: what the user typed
    // goes there first.
    Save2Mem();
    state_.CurrentPhoto = position;
    DrawPerson(shownName());
}

// Any picked date, even one equal to the date shown, marks the card file as changed.
void TForm1::ChangeBirth() {
    ui_.BirthDayX->hide();
    card_->birthdayPicked();
    state_.CardModified = true;
}

void TForm1::ImageScaleClick() {
    ui_.Image->setStretchMode(ui_.ImageScale->isChecked() ? TAdvPicture::smShrink
                                                          : TAdvPicture::smNever);
}

void TForm1::LangChosen(const std::string& languageFile) {
    // What the user typed into the card is kept before the card is drawn anew.
    Save2Mem();
    LoadLangFile(languageFile);
    DrawPerson(shownName());
}

// Every '&' accelerator mark is removed, so "&Open" becomes "Open"; a doubled "&&" loses both
// signs.
QString TForm1::Caption2String(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text;
}

// Shows one panel of the shared dialog modally: all panels are hidden, Cancel and Apply are placed
// at the given positions, Apply is bound to the panel's own work, and the dialog is sized to the
// panel and centred. Once the dialog closes, the card is drawn again, empty when the store holds
// no persons.
void TForm1::SetFormSettings(QWidget* panel, int cancelLeft, int cancelTop, int applyLeft,
                             int applyTop) {
    // What the user typed into the card stays, whatever the panel does before the card
    // is drawn again.
    Save2Mem();
    TForm2& form = *dialog_;
    const DialogControls& dialogControls = form.controls();
    for (QWidget* each : dialogControls.panels())
        each->hide();
    auto placeButton = [](QWidget* button, int left, int top) {
        button->move(left, top);
        // A position of (0,0) hides the button: search and birthdays pass 0,0 for Apply and show
        // only Cancel.
        button->setVisible(left != 0 || top != 0);
    };
    placeButton(dialogControls.bCancel, cancelLeft, cancelTop);
    placeButton(dialogControls.bApply, applyLeft, applyTop);
    // Library and regroup have their own apply work; every other panel uses the common one.
    if (panel == dialogControls.PanelLibrary)
        form.bindApply([&form] { form.bOkClick(); });
    else if (panel == dialogControls.PanelReGroup)
        form.bindApply([&form] { form.bReGroupApply(); });
    else
        form.bindApply([&form] { form.bApplyClick(); });
    panel->show();
    form.setFixedSize(panel->size());
    if (const QScreen* shownOn = form.screen()) {
        const QSize screenSize = shownOn->geometry().size();
        const QSize frame = NaturalPanel::FrameSize;
        // Centred on the whole screen with the frame added: a screen 1920 wide, a panel 400 wide
        // and a frame 16 wide give x = (1920 - 400 - 16) / 2 = 752.
        form.move((screenSize.width() - panel->width() - frame.width()) / 2,
                  (screenSize.height() - panel->height() - frame.height()) / 2);
    }
    form.InitPanel();
    form.runModal();
    // The dialog may have changed or emptied the store, so the card is drawn from the store again.
    DrawPerson(state_.store.PersonCount() > 0 ? shownName() : std::string());
}

// dialogOpener_ records the menu item that opened the dialog before the dialog is shown.
void TForm1::movrik_libClick() {
    dialogOpener_ = ui_.movrik_lib;
    SetFormSettings(dialog_->controls().PanelLibrary, 238, 208, 238, 181);
}

void TForm1::movrik_searchClick() {
    dialogOpener_ = ui_.movrik_search;
    SetFormSettings(dialog_->controls().PanelSearch, 256, 248, 0, 0);
}

void TForm1::movrik_regroupClick() {
    dialogOpener_ = ui_.movrik_regroup;
    SetFormSettings(dialog_->controls().PanelReGroup, 288, 232, 288, 208);
}

void TForm1::movrik_birthdaysClick() {
    dialogOpener_ = ui_.movrik_birthdays;
    SetFormSettings(dialog_->controls().PanelBirthdays, 256, 224, 0, 0);
}

void TForm1::runTransfer(TransferMode mode) {
    // The selection is counted before the transfer runs; that count is the number an export
    // reports.
    const int selected = state_.personList.selectedCount();
    const bool anySelected = selected > 0;
    FileQuestions questions(state_, paths_);
    // A refused question ends the command with nothing changed.
    if (mode == DeleteMode && !questions.mayDeleteSelected())
        return;
    if (mode == SaveMode && !questions.maySaveSelectedInto(state_.transfer.TransferFilePath()))
        return;
    // done is false once a file error has been reported; the summary below is then not shown.
    const bool done =
        reportingFileErrors(state_, paths_, [&] { state_.transfer.ProcessSelectedPersons(mode); });
    // Persons deleted or loaded into the store are changes to keep.
    if (anySelected && (mode == DeleteMode || mode == LoadMode))
        state_.CardModified = true;
    // An export or an import ends by saying how many persons went where.
    if (done && anySelected && (mode == SaveMode || mode == LoadMode)) {
        const LangTexts& texts = state_.texts;
        const std::string summary =
            mode == SaveMode ? texts.text(OwnText::GroupExported, {std::to_string(selected)})
                             : texts.text(OwnText::GroupImported,
                                          {std::to_string(state_.transfer.personsLoaded())});
        state_.dialogs.showInformation(
            texts.text(OwnText::Information),
            paths_.forMessage(paths_.resolve(state_.transfer.TransferFilePath())) + "\r\n" +
                summary);
    }
}

// The flag makes closeEvent accept without asking; it is never cleared, so the window closes.
void TForm1::closeWithoutQuery() {
    closingWithoutQuery_ = true;
    close();
}

// Menu items give their text, buttons their tooltip, and anything else an empty string.
QString TForm1::openerText(const QObject* opener) {
    if (const auto* item = qobject_cast<const QAction*>(opener))
        return item->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(opener))
        return button->toolTip();
    return {};
}

// Unlike openerText, a menu item's text loses its '&' marks here; a button still gives its
// tooltip.
QString TForm1::commandText(const QObject* sender) {
    if (const auto* item = qobject_cast<const QAction*>(sender))
        return Caption2String(item->text());
    return openerText(sender);
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only an activation that leaves this window active, with the dialog already made, leads to a
    // check of the card file on disk.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || dialog_ == nullptr)
        return;
    // After the events of the activation, and never under a modal window: the question or
    // dialog that was open has its own work to finish first.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget() == nullptr && isActiveWindow())
            files_->checkCardFileOnDisk();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A closing started by closeWithoutQuery skips FormCloseQuery; otherwise that query decides,
    // and an ignored event keeps the window open.
    if (closingWithoutQuery_ || files_->FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

} // namespace movrik
