#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace movrik {

class CodePages;
class SecretStore;
class StoredPaths;
class SyncSettingsDialog;
class TForm1;
struct ProgramState;
struct SyncState;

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
    bool movrik_sync_settingsClick();

    // What the settings dialog does instead of being shown, for tests: true stands for OK.
    void setModalScript(std::function<bool(SyncSettingsDialog&)> script) {
        modalScript_ = std::move(script);
    }
    // The secret store the passwords go to (the desktop's unless a test gives another).
    void setSecretStore(SecretStore& store) { secrets_ = &store; }
    SecretStore& secretStore();

private:
    std::optional<std::filesystem::path> cardFilePath();
    bool readLink(const std::filesystem::path& cardFile, std::optional<SyncState>& link);
    bool showDialog(SyncSettingsDialog& dialog);
    std::unique_ptr<SyncSettingsDialog> newDialog();
    // The address book at address, found with this login; empty after telling the user why not.
    std::string findAddressBook(const QString& address, const QString& user,
                                const QString& password);
    void keepPassword(const SyncState& link, const std::optional<SyncState>& old,
                      const std::string& password);
    void showMessage(const std::string& text);
    void showInformation(const std::string& text);

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
    std::unique_ptr<SecretStore> desktopSecrets_;
    SecretStore* secrets_ = nullptr;
    std::function<bool(SyncSettingsDialog&)> modalScript_;
};

} // namespace movrik
