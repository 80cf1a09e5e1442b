#include "TForm1.h"

#include "CardView.h"
#include "FileErrorReport.h"
#include "LanguageLoader.h"
#include "LanguageMenu.h"
#include "PersonNameModel.h"
#include "app/ProgramState.h"
#include "app/StartupFiles.h"
#include "controls/TAdvPicture.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

namespace movrik {

TForm1::TForm1(ProgramState& state, const StoredPaths& paths, const CodePage& codePage,
               QWidget* parent)
    : QMainWindow(parent), state_(state), paths_(paths), codePage_(codePage) {
    setObjectName(QStringLiteral("Form1"));
    ui_.build(this);
    names_ = new PersonNameModel(state_.store, codePage_, this);
    ui_.Name->setModel(names_);
    card_ = std::make_unique<CardView>(ui_, state_, paths_, codePage_, this);
    language_ = std::make_unique<LanguageLoader>(this, state_, paths_, codePage_);
    languageMenu_ =
        std::make_unique<LanguageMenu>(ui_.m_language, state_, paths_, codePage_,
                                       [this](const std::string& file) { LangChosen(file); });

    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectControls();
    centreOnScreen();
    state_.transfer.setRedraw([this] { redrawShownPerson(); });
}

TForm1::~TForm1() {
    state_.transfer.setRedraw(nullptr);
}

void TForm1::connectControls() {
    connect(ui_.Name, &QComboBox::activated, this, &TForm1::ChangeName);
    connect(ui_.PhotoBar, &QSlider::valueChanged, this, &TForm1::ChangePhoto);
    connect(ui_.Birthday, &QDateEdit::dateChanged, this, &TForm1::ChangeBirth);
    connect(ui_.Address, &QPlainTextEdit::textChanged, this,
            [this] { state_.CardModified = true; });
    connect(ui_.ImageScale, &QCheckBox::clicked, this, &TForm1::ImageScaleClick);
}

void TForm1::centreOnScreen() {
    adjustSize();
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

void TForm1::Init() {
    // Registering the document types with the desktop comes first once it exists.
    state_.store.reset();
    giveGlyphs();
    readSettings();
    settleStartupFiles(state_.settings, state_.StartupFile);
    createCardFileIfMissing();
    LoadLangFile(state_.settings.LanguagePath);
    languageMenu_->build();
    DrawPerson({});
}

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
    };
    for (const auto& [button, item] : twins)
        button->setIcon(item->icon());
    const std::pair<QToolButton*, int> fixed[] = {
        {ui_.bBegin, 5},      {ui_.bLeft, 6},      {ui_.bRight, 7}, {ui_.bEnd, 8},
        {ui_.bSendEMail, 12}, {ui_.bGoToInet, 13}, {ui_.bCall, 22},
    };
    for (const auto& [button, index] : fixed)
        button->setIcon(ui_.ImageList.value(index));
}

void TForm1::readSettings() {
    try {
        FetchSettings(state_.location.SettingsPath, state_.settings);
    } catch (const FileError& error) {
        state_.settings = Settings{};
        reportFileError(state_.dialogs, state_.texts, paths_, error);
    }
}

void TForm1::createCardFileIfMissing() {
    try {
        createFileIfMissing(paths_.resolve(state_.settings.CardFilePath));
    } catch (const FileError& error) {
        reportFileError(state_.dialogs, state_.texts, paths_, error);
    }
}

void TForm1::DrawPerson(std::string_view name) {
    card_->DrawPerson(name);
}

void TForm1::Save2Mem() {
    card_->Save2Mem();
}

void TForm1::LoadLangFile(const std::string& path) {
    language_->LoadLangFile(path);
}

std::string TForm1::shownName() const {
    const int row = ui_.Name->currentIndex();
    return row >= 0 && row < state_.store.PersonCount() ? state_.store.person(row + 1).Name
                                                        : std::string();
}

void TForm1::redrawShownPerson() {
    const PersonStore& store = state_.store;
    if (store.PersonCount() == 0)
        return;
    const int row = ui_.Name->currentIndex();
    DrawPerson(store.person(row >= 0 ? row + 1 : 1).Name);
}

void TForm1::ChangeName(int index) {
    if (index < 0 || index >= state_.store.PersonCount())
        return;
    const QSignalBlocker quiet(ui_.PhotoBar);
    ui_.PhotoBar->setValue(0);
    DrawPerson(state_.store.person(index + 1).Name);
}

void TForm1::ChangePhoto(int position) {
    state_.CurrentPhoto = position;
    DrawPerson(shownName());
}

void TForm1::ChangeBirth() {
    ui_.BirthDayX->hide();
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

QString TForm1::Caption2String(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text;
}

bool TForm1::FormCloseQuery() {
    // Unsaved changes are asked about here once the card can be saved.
    try {
        StoreSettings(state_.location.SettingsPath, state_.settings);
    } catch (const FileError& error) {
        reportFileError(state_.dialogs, state_.texts, paths_, error);
    }
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

} // namespace movrik
