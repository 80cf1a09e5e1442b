#include "SyncCommands.h"

#include "FileCommands.h"
#include "FileErrorReport.h"
#include "GuiThreadDialogs.h"
#include "SyncErrorText.h"
#include "TForm1.h"
#include "platform/CardDavServer.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtCardDavServer.h"
#include "platform/qt/QtSecretStore.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "sync/SyncSession.h"
#include "sync/SyncState.h"
#include "ui/dialog/SyncSettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QThread>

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

// How a sync in the worker thread ended, for the windows' thread to tell.
struct SyncOutcome {
    std::optional<SyncSummary> summary;
    std::optional<CardDavError> serverError;
    std::optional<FileError> fileError;
    std::string otherError;
};

SyncCommands::SyncCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                           const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages) {}

SyncCommands::~SyncCommands() {
    stop();
}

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

std::optional<std::string> SyncCommands::passwordFor(const SyncState& link) {
    const SecretAnswer kept = secretStore().read(link.url, link.user);
    if (kept.status == SecretAnswer::Status::Done)
        return kept.password;
    // No secret store, or none that keeps it: the user gives it for this sync.
    std::unique_ptr<SyncSettingsDialog> dialog = newDialog();
    dialog->setWindowTitle(TForm1::Caption2String(window_.controls().movrik_sync_now->text()));
    dialog->setLink(QString::fromStdString(link.url), QString::fromStdString(link.user), {});
    dialog->askPasswordOnly();
    if (!showDialog(*dialog))
        return std::nullopt;
    return dialog->password().toStdString();
}

void SyncCommands::setBusy(bool busy) {
    MainWindowControls& ui = window_.controls();
    if (busy) {
        // Nothing may change the store or the card file while the sync rewrites it.
        for (QMenu* menu : {ui.m_file, ui.m_movrik, ui.m_options})
            for (QAction* action : menu->actions())
                if (action->isEnabled() && !action->isSeparator()) {
                    action->setEnabled(false);
                    heldBack_.push_back(action);
                }
    } else {
        for (QAction* action : heldBack_)
            action->setEnabled(true);
        heldBack_.clear();
    }
    window_.centralWidget()->setEnabled(!busy);
}

void SyncCommands::showProgress(int done, int total) {
    const std::string text =
        total > 0 ? state_.texts.text(OwnText::SyncProgress,
                                      {server_, std::to_string(done), std::to_string(total)})
                  : state_.texts.text(OwnText::SyncRunning, {server_});
    window_.statusBar()->showMessage(codePages_.program().decode(text));
}

void SyncCommands::movrik_sync_nowClick() {
    if (isRunning())
        return;
    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    const std::optional<std::filesystem::path> cardFile = cardFilePath();
    std::optional<SyncState> link;
    if (!cardFile || !readLink(*cardFile, link))
        return;
    if (!link) {
        if (!movrik_sync_settingsClick() || !readLink(*cardFile, link) || !link)
            return;
    }
    // The sync works on the card file on the disk: the changes in the window go there first.
    if (state_.CardModified) {
        window_.fileCommands().file_savingClick(window_.controls().file_save);
        if (state_.CardModified)
            return;
    }
    const std::optional<std::string> password = passwordFor(*link);
    if (!password)
        return;

    server_ = serverOf(link->url);
    outcome_ = std::make_unique<SyncOutcome>();
    stopping_ = false;
    setBusy(true);
    showProgress(0, 0);
    // Copies for the worker: the window may change its language meanwhile.
    auto work = [this, texts = state_.texts, path = *cardFile, state = *link, password = *password,
                 outcome = outcome_.get()]() mutable {
        try {
            DavLogin login;
            login.user = QString::fromStdString(state.user);
            login.password = QString::fromStdString(password);
            QtCardDavServer server(state.url, login);
            GuiThreadDialogs dialogs(state_.dialogs, this, stopping_);
            const CardEncodings encodings{codePages_.singleByteEncoding(),
                                          codePages_.encodingOf(CardCodePage::Utf8),
                                          codePages_.forNewCardFiles()};
            SyncSession session(server, dialogs, texts, encodings, window_.picturePaths());
            session.setCancel(&stopping_);
            session.setProgress([this](int done, int total) {
                QMetaObject::invokeMethod(
                    this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
            });
            outcome->summary = session.run(path, std::move(state));
        } catch (const CardDavError& error) {
            outcome->serverError = error;
        } catch (const FileError& error) {
            outcome->fileError = error;
        } catch (const std::exception& error) {
            outcome->otherError = error.what();
        }
    };
    worker_.reset(QThread::create(std::move(work)));
    connect(worker_.get(), &QThread::finished, this, &SyncCommands::syncEnded);
    worker_->start();
}

void SyncCommands::syncEnded() {
    if (!worker_)
        return;
    worker_->wait();
    worker_.reset();
    setBusy(false);
    const std::unique_ptr<SyncOutcome> outcome = std::move(outcome_);
    if (stopping_)
        return; // the window closes
    // The card file may have changed, even by a sync cut off: the window shows it anew.
    const std::string shown = window_.shownName();
    window_.fileCommands().checkCardFileOnDisk();
    if (!shown.empty() && state_.store.GetPersonNumber(shown) > 0)
        window_.DrawPerson(shown);
    else
        window_.redrawShownPerson();

    const std::string caption = codePages_.program().encode(
        TForm1::Caption2String(window_.controls().movrik_sync_now->text()));
    window_.statusBar()->clearMessage();
    if (outcome->summary) {
        const std::string text = outcome->summary->text(state_.texts);
        window_.statusBar()->showMessage(codePages_.decodeMixed(text.substr(0, text.find("\r\n"))));
        const SyncSummary& summary = *outcome->summary;
        if (!summary.conflicts.empty() || !summary.lettersLost.empty() ||
            !summary.problems.empty() || summary.cancelled)
            state_.dialogs.showInformation(caption, text);
    } else if (outcome->serverError) {
        showMessage(syncErrorText(state_.texts, *outcome->serverError, server_));
    } else if (outcome->fileError) {
        reportFileError(state_.dialogs, state_.texts, paths_, *outcome->fileError);
    } else {
        showMessage(outcome->otherError);
    }
}

void SyncCommands::stop() {
    if (!worker_)
        return;
    stopping_ = true;
    // A question the worker waits for is answered (No) by the windows' thread meanwhile.
    while (!worker_->wait(50))
        QCoreApplication::processEvents();
    syncEnded();
}

} // namespace movrik
