/*
 * Links the open card file to a CardDAV address book and runs a sync of it in a worker thread.
 * movrik_sync_nowClick saves the window's changes, reads or creates the link kept beside the card
 * file, gets the password and calls startSync. startSync disables the menus and the central
 * widget, then runs a SyncSession on a QThread that fills a SyncOutcome. When the thread finishes,
 * syncEnded reloads and redraws the card and reports the result, offering to trust a refused
 * certificate and run again. stop sets stopping_ and waits for the worker.
 */
#include "SyncCommands.h"

#include "FileCommands.h"
#include "FileErrorReport.h"
#include "GuiThreadDialogs.h"
#include "SyncErrorText.h"
#include "SyncLogin.h"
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

// A certificate the server showed and the program refused, which the user may trust.
bool refusedCertificate(const CardDavError& error, const QByteArray& fingerprint) {
    // A certificate error with no fingerprint has nothing to show the user, so it is reported as
    // an ordinary error.
    return error.kind() == CardDavError::Kind::Certificate && !fingerprint.isEmpty();
}

} // namespace

// How a sync in the worker thread ended, for the windows' thread to tell, and what it ran
// with, to run it again.
struct SyncOutcome {
    // The worker sets summary on success, or the fields of the one catch that ran;
    // refusedCertificate goes with serverError.
    std::optional<SyncSummary> summary;
    std::optional<CardDavError> serverError;
    QByteArray refusedCertificate;
    std::optional<FileError> fileError;
    std::string otherError;
    // cardFile and password let offerTrust start the same sync again after the user trusts the
    // certificate.
    std::filesystem::path cardFile;
    std::string password;
};

SyncCommands::SyncCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                           const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages) {}

SyncCommands::~SyncCommands() {
    // Waits for a running worker, so the thread never outlives this object.
    stop();
}

SecretStore& SyncCommands::secretStore() {
    // A store is created on first use unless secrets_ already points to one; desktopSecrets_ owns
    // only the store made here.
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
    // An empty stored path, or a file not yet on disk, asks the user to save first and gives
    // nullopt.
    if (!path || !std::filesystem::exists(*path)) {
        showMessage(state_.texts.text(OwnText::SyncSaveFirst));
        return std::nullopt;
    }
    return path;
}

bool SyncCommands::readLink(const std::filesystem::path& cardFile, std::optional<SyncState>& link) {
    // False when reading failed and the failure was reported.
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
    // When modalScript_ is set, it answers the dialog in place of exec.
    if (modalScript_)
        return modalScript_(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool SyncCommands::askPlainHttp(const std::string& server) {
    return state_.dialogs.askYesNo(state_.texts.text(OwnText::Question),
                                   state_.texts.text(OwnText::SyncAllowPlainHttp, {server}),
                                   Answer::No) == Answer::Yes;
}

bool SyncCommands::askTrustCertificate(const std::string& server, const QByteArray& fingerprint) {
    return state_.dialogs.askYesNo(state_.texts.text(OwnText::Question),
                                   state_.texts.text(OwnText::SyncTrustCertificate,
                                                     {server, fingerprintShown(fingerprint)}),
                                   Answer::No) == Answer::Yes;
}

bool SyncCommands::writeLink(const std::filesystem::path& cardFile, const SyncState& link) {
    return reportingFileErrors(state_, paths_, [&] { link.write(SyncState::pathFor(cardFile)); });
}

bool SyncCommands::findAddressBook(const QString& address, const std::string& password,
                                   SyncState& link) {
    const std::string server = syncServerName(address.toStdString());
    // Plain HTTP is asked about only once per link; the consent is stored in link, which the
    // caller writes to the link file.
    if (isPlainHttpAway(address.toStdString()) && !link.plainHttpAllowed) {
        if (!askPlainHttp(server))
            return false;
        link.plainHttpAllowed = true;
    }
    // Repeats the lookup until it succeeds, fails with an error other than a refused certificate,
    // or the user declines to trust. Each trusted certificate is stored in link and used by the
    // next try.
    for (;;) {
        window_.statusBar()->showMessage(
            codePages_.program().decode(state_.texts.text(OwnText::SyncFinding, {server})));
        // The cursor and the status message are restored before any message box appears.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QtCardDavServer book(address.toStdString(), syncLogin(link, password));
        std::optional<CardDavError> failed;
        try {
            link.url = book.addressBookUrl();
        } catch (const CardDavError& error) {
            failed = error;
        }
        QApplication::restoreOverrideCursor();
        window_.statusBar()->clearMessage();
        if (!failed)
            return true;
        const QByteArray refused = book.connection().refusedCertificate();
        if (!refusedCertificate(*failed, refused)) {
            showMessage(syncErrorText(state_.texts, *failed, server));
            return false;
        }
        if (!askTrustCertificate(server, refused))
            return false;
        link.trustedCertificate = refused.toStdString();
    }
}

void SyncCommands::keepPassword(const SyncState& link, const std::optional<SyncState>& old,
                                const std::string& password) {
    SecretStore& secrets = secretStore();
    // A password kept under an old url or user is removed, so the old pair's entry is not left
    // behind.
    if (old && (old->url != link.url || old->user != link.user))
        secrets.remove(old->url, old->user);
    const SecretAnswer kept = secrets.write(link.url, link.user, password);
    switch (kept.status) {
    case SecretAnswer::Status::Done:
        showInformation(state_.texts.text(OwnText::SyncLinked, {link.url}));
        break;
    // Without a secret store the link still works; passwordFor then asks at each sync.
    case SecretAnswer::Status::Unavailable:
        showInformation(state_.texts.text(OwnText::SyncNoSecretStore, {link.url}));
        break;
    case SecretAnswer::Status::NotFound:
    case SecretAnswer::Status::Failed:
        showMessage(state_.texts.text(OwnText::SyncPasswordNotKept, {link.url, kept.reason}));
        break;
    }
}

// Returns the password typed, for the sync that follows, or nullopt if linking was given up or
// could not be written.
std::optional<std::string> SyncCommands::linkCardFile() {
    // What the user typed into the card is kept before anything else happens.
    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    const std::optional<std::filesystem::path> cardFile = cardFilePath();
    std::optional<SyncState> old;
    if (!cardFile || !readLink(*cardFile, old))
        return std::nullopt;

    std::unique_ptr<SyncSettingsDialog> dialog = newDialog();
    // An existing link fills in the dialog, with the password the secret store returns for it.
    if (old) {
        const SecretAnswer stored = secretStore().read(old->url, old->user);
        dialog->setLink(QString::fromStdString(old->url), QString::fromStdString(old->user),
                        QString::fromStdString(stored.password));
    }
    // The same dialog object is shown again after a missing field or a failed lookup, so what was
    // typed stays. Only Cancel or a failed write leaves the loop.
    for (;;) {
        if (!showDialog(*dialog))
            return std::nullopt;
        if (dialog->address().isEmpty() || dialog->user().isEmpty()) {
            showMessage(state_.texts.text(OwnText::SyncIncomplete));
            continue;
        }
        // A new link starts empty; only the trust of the same server host is carried over, even
        // when the path differs.
        SyncState link;
        link.user = dialog->user().toStdString();
        // The same server keeps the trust the user gave it.
        if (old && syncServerName(old->url) == syncServerName(dialog->address().toStdString())) {
            link.trustedCertificate = old->trustedCertificate;
            link.plainHttpAllowed = old->plainHttpAllowed;
        }
        if (findAddressBook(dialog->address(), dialog->password().toStdString(), link)) {
            // The same address book and user keep what the last sync left.
            if (old && old->url == link.url && old->user == link.user) {
                // kept is the old link with the trust settings this lookup may have added.
                SyncState kept = *old;
                kept.trustedCertificate = link.trustedCertificate;
                kept.plainHttpAllowed = link.plainHttpAllowed;
                link = std::move(kept);
            }
            // The password is stored only after the link file was written.
            if (!writeLink(*cardFile, link))
                return std::nullopt;
            keepPassword(link, old, dialog->password().toStdString());
            return dialog->password().toStdString();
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
    // The dialog now asks only for the password of the known link; Cancel gives nullopt and no
    // sync runs.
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
    // A total of 0 means the count is not known yet: (0, 0) shows SyncRunning, and (3, 10) shows
    // SyncProgress with 3 and 10.
    const std::string text =
        total > 0 ? state_.texts.text(OwnText::SyncProgress,
                                      {server_, std::to_string(done), std::to_string(total)})
                  : state_.texts.text(OwnText::SyncRunning, {server_});
    window_.statusBar()->showMessage(codePages_.program().decode(text));
}

void SyncCommands::movrik_sync_nowClick() {
    // A click while a sync runs is ignored.
    if (isRunning())
        return;
    if (state_.store.CurrentPerson() > 0)
        window_.Save2Mem();
    const std::optional<std::filesystem::path> cardFile = cardFilePath();
    std::optional<SyncState> link;
    if (!cardFile || !readLink(*cardFile, link))
        return;
    // The password just typed to link the card file serves this sync too.
    std::optional<std::string> password;
    // With no link yet, linking runs first, and the link is read back from the file it wrote.
    if (!link) {
        password = linkCardFile();
        if (!password || !readLink(*cardFile, link) || !link)
            return;
    }
    // The sync works on the card file on the disk: the changes in the window go there first.
    if (state_.CardModified) {
        window_.fileCommands().file_savingClick(window_.controls().file_save);
        // If saving did not clear CardModified, for example because it was cancelled or failed, no
        // sync starts.
        if (state_.CardModified)
            return;
    }
    // A link made before may still lack plain HTTP consent; it is asked and written before any
    // connection.
    if (isPlainHttpAway(link->url) && !link->plainHttpAllowed) {
        if (!askPlainHttp(syncServerName(link->url)))
            return;
        link->plainHttpAllowed = true;
        if (!writeLink(*cardFile, *link))
            return;
    }
    if (!password)
        password = passwordFor(*link);
    if (!password)
        return;
    startSync(*cardFile, std::move(*link), *password);
}

void SyncCommands::startSync(const std::filesystem::path& cardFile, SyncState link,
                             std::string password) {
    // server_ names the server in the progress texts and in the messages of syncEnded and
    // offerTrust.
    server_ = syncServerName(link.url);
    outcome_ = std::make_unique<SyncOutcome>();
    outcome_->cardFile = cardFile;
    outcome_->password = password;
    // stop leaves stopping_ set, so it is cleared for each new sync.
    stopping_ = false;
    setBusy(true);
    showProgress(0, 0);
    // Copies for the worker: the window may change its language meanwhile.
    auto work = [this, texts = state_.texts, path = cardFile, state = std::move(link),
                 password = std::move(password), outcome = outcome_.get()]() mutable {
        // Built outside the try, so the CardDavError catch can still ask its connection for the
        // refused certificate.
        QtCardDavServer server(state.url, syncLogin(state, password));
        try {
            GuiThreadDialogs dialogs(state_.dialogs, this, stopping_);
            const CardEncodings encodings{codePages_.singleByteEncoding(),
                                          codePages_.encodingOf(CardCodePage::Utf8),
                                          codePages_.forNewCardFiles()};
            SyncSession session(server, dialogs, texts, encodings, window_.picturePaths());
            session.setCancel(&stopping_);
            // Progress is posted as a queued call to this object's thread, so the status bar is
            // updated in the windows' thread.
            session.setProgress([this](int done, int total) {
                QMetaObject::invokeMethod(
                    this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
            });
            outcome->summary = session.run(path, std::move(state));
        } catch (const CardDavError& error) {
            outcome->serverError = error;
            outcome->refusedCertificate = server.connection().refusedCertificate();
        } catch (const FileError& error) {
            outcome->fileError = error;
        } catch (const std::exception& error) {
            outcome->otherError = error.what();
        }
    };
    // worker_ owns the thread; finished is connected with this as context, so syncEnded runs in
    // this object's thread.
    worker_.reset(QThread::create(std::move(work)));
    connect(worker_.get(), &QThread::finished, this, &SyncCommands::syncEnded);
    worker_->start();
}

void SyncCommands::offerTrust(const SyncOutcome& outcome) {
    if (!askTrustCertificate(server_, outcome.refusedCertificate))
        return;
    // The link is reread from its file, and the trust is added to what the file holds now before
    // the sync restarts.
    std::optional<SyncState> link;
    if (!readLink(outcome.cardFile, link) || !link)
        return;
    link->trustedCertificate = outcome.refusedCertificate.toStdString();
    if (writeLink(outcome.cardFile, *link))
        startSync(outcome.cardFile, std::move(*link), outcome.password);
}

void SyncCommands::syncEnded() {
    // stop calls syncEnded directly, and the queued finished signal may arrive too; whichever
    // comes second finds worker_ empty.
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
    // The shown person is redrawn by name if the reloaded store still has that name; otherwise
    // redrawShownPerson draws the card.
    if (!shown.empty() && state_.store.GetPersonNumber(shown) > 0)
        window_.DrawPerson(shown);
    else
        window_.redrawShownPerson();

    const std::string caption = codePages_.program().encode(
        TForm1::Caption2String(window_.controls().movrik_sync_now->text()));
    window_.statusBar()->clearMessage();
    if (outcome->summary) {
        const std::string text = outcome->summary->text(state_.texts);
        // Only the first line goes to the status bar: "A\r\nB" shows "A", and text without "\r\n"
        // shows whole.
        window_.statusBar()->showMessage(codePages_.decodeMixed(text.substr(0, text.find("\r\n"))));
        const SyncSummary& summary = *outcome->summary;
        // The full summary is shown in a box only when it holds conflicts, lost letters, problems
        // or a cancel.
        if (!summary.conflicts.empty() || !summary.lettersLost.empty() ||
            !summary.problems.empty() || summary.cancelled)
            state_.dialogs.showInformation(caption, text);
    } else if (outcome->serverError &&
               refusedCertificate(*outcome->serverError, outcome->refusedCertificate)) {
        offerTrust(*outcome);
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
    // Called directly so that the busy state is undone and the outcome dropped; with stopping_
    // set, nothing is reported.
    syncEnded();
}

} // namespace movrik
