/*
 * Routes the window's contact buttons and help items to the desktop, the modem dialler and the
 * language texts. For addresses, JumpToURL picks the builder by the button, Jump2URL hands the
 * result to the desktop's open action, and reportAddress shows a refused or unopened address in
 * front of the language text. The manual is tried as the help file, then as the language's manual
 * file on the desktop, and last in a ManualWindow. That window is made once and reused while it
 * lives. The About panel is the dialog's panel, opened through SetFormSettings.
 */
#include "ContactCommands.h"

#include "ContactAddresses.h"
#include "ManualWindow.h"
#include "TForm1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "state/Settings.h"
#include "ui/dialog/TForm2.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QToolButton>
#include <QUrl>

namespace movrik {

namespace {

constexpr char HelpFile[] = "movrik.chm";
// Where the About panel's Cancel button stands; the panel has no Apply button.
constexpr int AboutCancelLeft = 408;
constexpr int AboutCancelTop = 176;
// A refused address is shown at most this long in the message.
constexpr qsizetype ShownAddressLength = 200;

// A file: address lets the desktop's open action take the manual the same way it takes a web
// address.
QUrl localFile(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QFile::decodeName(file.c_str()));
}

} // namespace

ContactCommands::ContactCommands(TForm1& window, ProgramState& state, const StoredPaths& paths,
                                 const CodePages& codePages)
    : window_(window), state_(state), paths_(paths), codePages_(codePages),
      Dialer(state.dialogs, state.serialPorts, state.texts) {}

void ContactCommands::JumpToURL(const QObject* button) {
    const MainWindowControls& ui = window_.controls();
    // Only the mail button takes the mail path; any other sender, a null one too, takes the web
    // path.
    if (button == ui.bSendEMail) {
        Jump2URL(mailAddressToOpen(ui.EMail->currentText()));
        return;
    }
    const QString shown = ui.HTTP->currentText();
    if (const std::optional<QUrl> address = webAddressToOpen(shown))
        Jump2URL(*address);
    else
        refuseAddress(shown);
}

void ContactCommands::Jump2URL(const QUrl& address) {
    // An e-mail address that strict parsing could not read arrives invalid and is dropped here
    // without a message.
    if (!address.isValid() || address.isEmpty())
        return;
    if (!state_.desktop.open(address.toEncoded().toStdString()))
        reportAddress(address.toDisplayString(), OwnText::NoProgramForAddress);
}

void ContactCommands::refuseAddress(const QString& shown) {
    reportAddress(shown, OwnText::AddressNotOpened);
}

void ContactCommands::reportAddress(const QString& shown, std::string_view textKey) {
    QString named = shown;
    // A 250-character address is shown as its first 200 characters followed by "...".
    if (named.size() > ShownAddressLength)
        named = named.left(ShownAddressLength) + QStringLiteral("...");
    // Characters the code page cannot hold are only shown here, never stored.
    state_.dialogs.showMessage(state_.texts.text("Attention"), codePages_.card().encode(named) +
                                                                   "\r\n" +
                                                                   state_.texts.text(textKey));
}

void ContactCommands::Dial() {
    const Settings& settings = state_.settings;
    // A dial mode of 0 means tone; any other number means pulse.
    Dialer.Method =
        settingNumber(settings.DialModeSetting) == 0 ? TMethod::dmTone : TMethod::dmPulse;
    const int port = settingNumber(settings.ModemPortSetting);
    // A port outside 0 to 3 leaves the dialler's port as it was.
    if (port >= 0 && port <= 3)
        Dialer.ComPort = static_cast<TComPort>(port);
    Dialer.NumberToDial = dialDigits(window_.controls().Phone->currentText());
    Dialer.Dial();
}

void ContactCommands::help_manualClick() {
    const std::filesystem::path helpFile = paths_.resolve(HelpFile);
    // A help file that exists but that no program takes falls through to the language's manual.
    if (fileExists(helpFile) && openLocalFile(helpFile))
        return;
    const std::filesystem::path manual = paths_.resolve(state_.texts.text(OwnText::ManualFile));
    if (!fileExists(manual)) {
        state_.dialogs.showMessage(state_.texts.text("Error"),
                                   paths_.forMessage(manual) + "\r\n" +
                                       state_.texts.text(OwnText::ManualMissing));
        return;
    }
    if (!openLocalFile(manual))
        showManualInside(manual);
}

bool ContactCommands::openLocalFile(const std::filesystem::path& file) {
    return state_.desktop.open(localFile(file).toEncoded().toStdString());
}

void ContactCommands::showManualInside(const std::filesystem::path& manual) {
    // The QPointer turns null when the window is destroyed, so a new one is made only then. Links
    // clicked inside it go through Jump2URL, so they reach the desktop the same way the web button
    // does.
    if (manualWindow_.isNull())
        manualWindow_ =
            new ManualWindow([this](const QUrl& address) { Jump2URL(address); }, &window_);
    manualWindow_->showManual(localFile(manual),
                              TForm1::Caption2String(window_.controls().help_manual->text()));
}

void ContactCommands::help_aboutClick() {
    // The About item is set as the dialog's opener before the panel is shown.
    window_.setDialogOpener(window_.controls().help_about);
    window_.SetFormSettings(window_.dialog().controls().PanelAbout, AboutCancelLeft, AboutCancelTop,
                            0, 0);
}

} // namespace movrik
