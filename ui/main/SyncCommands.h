#pragma once

#include <QObject>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QThread;

namespace movrik {

class CodePages;
class SecretStore;
class StoredPaths;
class SyncSettingsDialog;
class TForm1;
struct ProgramState;
struct SyncState;
struct SyncOutcome;

// The Cards menu's sync commands: the link of the card file in use to a CardDAV address book
// (kept beside the card file, the password in the desktop's secret store), and the sync.
class SyncCommands : public QObject {
    Q_OBJECT
public:
    SyncCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                 const CodePages& codePages);
    ~SyncCommands() override;

    // Shows the link, lets the user change it, and keeps it once the server has shown the
    // address book and accepted the login. Returns whether a link was kept.
    bool movrik_sync_settingsClick() { return linkCardFile().has_value(); }

    // Syncs the card file in use with its address book in a worker thread, the progress in
    // the status bar; the card file is saved first, edits wait until the sync has ended,
    // and the card shown is read again afterwards. A card file without a link is linked
    // first. Where no secret store keeps the password, the user is asked for it.
    void movrik_sync_nowClick();
    bool isRunning() const { return worker_ != nullptr; }
    // Stops a running sync between two requests and waits for it to end.
    void stop();

    // What the settings dialog does instead of being shown, for tests: true stands for OK.
    void setModalScript(std::function<bool(SyncSettingsDialog&)> script) {
        modalScript_ = std::move(script);
    }
    // The secret store the passwords go to (the desktop's unless a test gives another).
    void setSecretStore(SecretStore& store) { secrets_ = &store; }
    SecretStore& secretStore();

private:
    // The settings dialog's work: the password the server accepted, when a link was kept.
    std::optional<std::string> linkCardFile();
    std::optional<std::filesystem::path> cardFilePath();
    bool readLink(const std::filesystem::path& cardFile, std::optional<SyncState>& link);
    bool showDialog(SyncSettingsDialog& dialog);
    std::unique_ptr<SyncSettingsDialog> newDialog();
    // Finds the address book at address as link's user and keeps its URL in link, with what
    // the user chose to trust on the way; false after telling the user why not.
    bool findAddressBook(const QString& address, const std::string& password, SyncState& link);
    // The questions before the program reaches a server it would otherwise refuse; Yes
    // stands for trusting it from now on.
    bool askPlainHttp(const std::string& server);
    bool askTrustCertificate(const std::string& server, const QByteArray& fingerprint);
    bool writeLink(const std::filesystem::path& cardFile, const SyncState& link);
    void startSync(const std::filesystem::path& cardFile, SyncState link, std::string password);
    // After a sync refused the server's certificate: trusts it if the user says so, and
    // syncs again.
    void offerTrust(const SyncOutcome& outcome);
    void keepPassword(const SyncState& link, const std::optional<SyncState>& old,
                      const std::string& password);
    std::optional<std::string> passwordFor(const SyncState& link);
    void setBusy(bool busy);
    void showProgress(int done, int total);
    void syncEnded();
    void showMessage(const std::string& text);
    void showInformation(const std::string& text);

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
    std::unique_ptr<SecretStore> desktopSecrets_;
    SecretStore* secrets_ = nullptr;
    std::function<bool(SyncSettingsDialog&)> modalScript_;
    std::unique_ptr<QThread> worker_;
    std::unique_ptr<SyncOutcome> outcome_;
    std::atomic<bool> stopping_ = false;
    std::string server_; // of the running sync, as messages name it
    std::vector<QAction*> heldBack_;
};

} // namespace movrik
