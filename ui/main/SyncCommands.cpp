#include "SyncCommands.h"

#include "FileErrorReport.h"
#include "SyncErrorText.h"
#include "TForm1.h"
#include "platform/CardDavServer.h"
#include "platform/Dialogs.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtCardDavServer.h"
#include "platform/qt/QtSecretStore.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "sync/SyncState.h"
#include "ui/dialog/SyncSettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>

namespace movrik {

namespace {

// The server's name as messages give it: its host, and the port when there is one.
std::string serverOf(const std::string& address) {
    QString text = QString::fromStdString(address).trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    return DavConnection::serverName(QUrl(text)).toStdString();
}

bool isPlainHttpAway(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
           !DavConnection::isLocal(QUrl(address));
}

} // namespace

SyncCommands::SyncCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                           const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages) {}

SyncCommands::~SyncCommands() = default;

SecretStore& SyncCommands::secretStore() {
    if (!secrets_) {
        desktopSecrets_ = std::make_unique<QtSecretStore>();
        secrets_ = desktopSecrets_.get();
    }
    return *secrets_;
}

void SyncCommands::showMessage(const std::string& text) {
    state_.dialogs.showMessage(state_.texts.text("Error"), text);
}

void SyncCommands::showInformation(const std::string& text) {
    state_.dialogs.showInformation(state_.texts.text(OwnText::Information), text);
}

std::optional<std::filesystem::path> SyncCommands::cardFilePath() {
    const std::string& stored = state_.settings.CardFilePath;
    std::optional<std::filesystem::path> path;
    if (!stored.empty())
        path = paths_.resolve(stored);
    if (!path || !std::filesystem::exists(*path)) {
        showMessage(state_.texts.text(OwnText::SyncSaveFirst));
        return std::nullopt;
    }
    return path;
}

bool SyncCommands::readLink(const std::filesystem::path& cardFile, std::optional<SyncState>& link) {
    return reportingFileErrors(state_, paths_,
                               [&] { link = SyncState::read(SyncState::pathFor(cardFile)); });
}

std::unique_ptr<SyncSettingsDialog> SyncCommands::newDialog() {
    const CodePage& program = codePages_.program();
    const auto text = [&](std::string_view key) { return program.decode(state_.texts.text(key)); };
    SyncSettingsDialog::Captions captions{
        .title = TForm1::Caption2String(window_.controls().movrik_sync_settings->text()),
        .address = text(OwnText::SyncAddress),
        .user = text(OwnText::SyncUser),
        .password = text(OwnText::SyncPassword),
        .ok = text("Ok"),
        .cancel = text("Cancel"),
    };
    return std::make_unique<SyncSettingsDialog>(captions, &window_);
}

bool SyncCommands::showDialog(SyncSettingsDialog& dialog) {
    if (modalScript_)
        return modalScript_(dialog);
    return dialog.exec() == QDialog::Accepted;
}

std::string SyncCommands::findAddressBook(const QString& address, const QString& user,
                                          const QString& password) {
    const std::string server = serverOf(address.toStdString());
    if (isPlainHttpAway(address)) {
        showMessage(state_.texts.text(OwnText::SyncPlainHttp, {server}));
        return {};
    }
    window_.statusBar()->showMessage(
        codePages_.program().decode(state_.texts.text(OwnText::SyncFinding, {server})));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string found;
    try {
        DavLogin login;
        login.user = user;
        login.password = password;
        QtCardDavServer book(address.toStdString(), login);
        found = book.addressBookUrl();
    } catch (const CardDavError& error) {
        QApplication::restoreOverrideCursor();
        window_.statusBar()->clearMessage();
        showMessage(syncErrorText(state_.texts, error, server));
        return {};
    }
    QApplication::restoreOverrideCursor();
    window_.statusBar()->clearMessage();
    return found;
}

void SyncCommands::keepPassword(const SyncState& link, const std::optional<SyncState>& old,
                                const std::string& password) {
    SecretStore& secrets = secretStore();
    if (old && (old->url != link.url || old->user != link.user))
        secrets.remove(old->url, old->user);
    const SecretAnswer kept = secrets.write(link.url, link.user, password);
    switch (kept.status) {
    case SecretAnswer::Status::Done:
        showInformation(state_.texts.text(OwnText::SyncLinked, {link.url}));
        break;
    case SecretAnswer::Status::Unavailable:
        showInformation(state_.texts.text(OwnText::SyncNoSecretStore, {link.url}));
        break;
    case SecretAnswer::Status::NotFound:
    case SecretAnswer::Status::Failed:
        showMessage(state_.texts.text(OwnText::SyncPasswordNotKept, {link.url, kept.reason}));
        break;
    }
}

bool SyncCommands::movrik_sync_settingsClick() {
    // What the user typed into the card is kept before anything else happens.
    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    const std::optional<std::filesystem::path> cardFile = cardFilePath();
    std::optional<SyncState> old;
    if (!cardFile || !readLink(*cardFile, old))
        return false;

    std::unique_ptr<SyncSettingsDialog> dialog = newDialog();
    if (old) {
        const SecretAnswer stored = secretStore().read(old->url, old->user);
        dialog->setLink(QString::fromStdString(old->url), QString::fromStdString(old->user),
                        QString::fromStdString(stored.password));
    }
    for (;;) {
        if (!showDialog(*dialog))
            return false;
        if (dialog->address().isEmpty() || dialog->user().isEmpty()) {
            showMessage(state_.texts.text(OwnText::SyncIncomplete));
            continue;
        }
        const std::string book =
            findAddressBook(dialog->address(), dialog->user(), dialog->password());
        if (!book.empty()) {
            SyncState link;
            link.url = book;
            link.user = dialog->user().toStdString();
            // The same address book and user keep what the last sync left.
            if (old && old->url == link.url && old->user == link.user)
                link = *old;
            if (!reportingFileErrors(state_, paths_,
                                     [&] { link.write(SyncState::pathFor(*cardFile)); }))
                return false;
            keepPassword(link, old, dialog->password().toStdString());
            return true;
        }
    }
}

} // namespace movrik
