#pragma once

#include "dialer/TDialer.h"

#include <QPointer>

#include <filesystem>

class QObject;
class QString;
class QUrl;

namespace movrik {

class CodePages;
class ManualWindow;
class StoredPaths;
class TForm1;
struct ProgramState;

// The commands that hand something to the outside world: open the shown web address,
// write to the shown e-mail address, dial the shown telephone number, open the manual and
// show the About panel.
class ContactCommands {
public:
    ContactCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                    const CodePages& codePages);

    // Mail to the shown e-mail address for the mail button, otherwise the shown web address.
    void JumpToURL(const QObject* button);
    // Hands a complete address to the desktop's open action; says so, naming the address,
    // when no program takes it.
    void Jump2URL(const QUrl& address);
    // Dials the shown telephone number with the dialling settings.
    void Dial();
    // Opens movrik.chm of the program folder when there is one and a program takes it,
    // otherwise the manual of the language in use: on the desktop, or inside the program
    // when no program takes it.
    void help_manualClick();
    void help_aboutClick();

    // The window's modem dialler.
    TDialer& dialer() { return Dialer; }

private:
    void refuseAddress(const QString& shown);
    // The address first, then the language text of the message.
    void reportAddress(const QString& shown, std::string_view textKey);
    bool openLocalFile(const std::filesystem::path& file);
    void showManualInside(const std::filesystem::path& manual);

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
    TDialer Dialer;
    QPointer<ManualWindow> manualWindow_;
};

} // namespace movrik
