#include "TForm1.h"

#include "FileErrorReport.h"
#include "PersonNameModel.h"
#include "app/ProgramState.h"
#include "app/StartupFiles.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QScreen>

namespace movrik {

namespace {

const QString TitlePrefix = QStringLiteral("Моврик v1.4 - ");
constexpr int NameBoxVisibleItems = 20;

} // namespace

TForm1::TForm1(ProgramState& state, const StoredPaths& paths, const CodePage& codePage,
               QWidget* parent)
    : QMainWindow(parent), state_(state), paths_(paths), codePage_(codePage) {
    setObjectName(QStringLiteral("Form1"));
    buildLayout();
    state_.transfer.setRedraw([this] { redrawShownPerson(); });
}

TForm1::~TForm1() {
    state_.transfer.setRedraw(nullptr);
}

void TForm1::buildLayout() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    auto* dataSide = new QFrame(client);
    dataSide->setObjectName(QStringLiteral("P2"));
    dataSide->setFrameStyle(QFrame::Panel | QFrame::Raised);
    dataSide->setGeometry(159, 0, 402, 212);

    names_ = new PersonNameModel(state_.store, codePage_, this);
    nameBox_ = new QComboBox(dataSide);
    nameBox_->setObjectName(QStringLiteral("Name"));
    nameBox_->setGeometry(72, 8, 265, 21);
    nameBox_->setMaxVisibleItems(NameBoxVisibleItems);
    nameBox_->setModel(names_);
    connect(nameBox_, &QComboBox::activated, this,
            [this](int row) { DrawPerson(state_.store.person(row + 1).Name); });

    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen();
}

void TForm1::centreOnScreen() {
    adjustSize();
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

void TForm1::Init() {
    // Registering the document types with the desktop, and the date format of birthdays,
    // come first once the card view and the desktop integration exist.
    state_.store.reset();
    // The speed buttons' glyphs are given here once the card's buttons exist.
    readSettings();
    settleStartupFiles(state_.settings, state_.StartupFile);
    createCardFileIfMissing();
    // The language file is applied and the language menu built here.
    DrawPerson({});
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
    std::string& cardFilePath = state_.settings.CardFilePath;
    cardFilePath = paths_.storedForm(cardFilePath);
    updateTitle();

    const bool personGiven = !name.empty();
    nameBox_->setEnabled(personGiven);
    PersonStore& store = state_.store;
    if (personGiven) {
        if (const int shown = store.lastPersonNumber(name); shown != 0) {
            store.setCurrentPerson(shown);
            nameBox_->setCurrentIndex(shown - 1);
        }
    } else {
        store.setCurrentPerson(0);
        nameBox_->setCurrentIndex(-1);
    }
}

void TForm1::updateTitle() {
    QString cardFile = codePage_.decode(state_.settings.CardFilePath);
    cardFile.chop(4);
    setWindowTitle(TitlePrefix + cardFile);
}

void TForm1::redrawShownPerson() {
    const PersonStore& store = state_.store;
    if (store.PersonCount() == 0)
        return;
    const int row = nameBox_->currentIndex();
    DrawPerson(store.person(row >= 0 ? row + 1 : 1).Name);
}

bool TForm1::FormCloseQuery() {
    // Unsaved changes are asked about here once the card can be edited.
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
