/*
 * Builds the port name and the AT dial command from the dialler's settings, and runs one dial: an
 * optional confirmation, opening the port, writing the command, telling the user to pick up, then
 * hanging up.
 */
#include "TDialer.h"

#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/SerialPorts.h"

namespace movrik {

namespace {

constexpr char HangUpCommand[] = "ATH\r\n";

} // namespace

std::string TDialer::portName() const {
    // dpCOM1 has the value 0, so adding one maps the enum's order to COM1 to COM4; Dial() uses the
    // same port number.
    return "COM" + std::to_string(static_cast<int>(ComPort) + 1);
}

std::string TDialer::dialCommand() const {
    std::string command = "ATDT" + NumberToDial + "\r\n";
    // Index 3 is the T of "ATDT"; for the number 5551234, pulse dialling gives "ATDP5551234\r\n".
    if (Method == TMethod::dmPulse)
        command[3] = 'P';
    return command;
}

void TDialer::Dial() {
    if (Confirm &&
        dialogs_.askYesNo(texts_.text(OwnText::Question),
                          texts_.text(OwnText::DialConfirm, {NumberToDial}),
                          Answer::Yes) != Answer::Yes)
        return;
    const int number = static_cast<int>(ComPort) + 1;
    std::string reason;
    const std::unique_ptr<SerialPort> port = ports_.open(number, reason);
    if (!port) {
        dialogs_.showMessage(
            texts_.text("Error"),
            texts_.text(OwnText::DialPortNotOpened, {portName(), ports_.device(number), reason}));
        return;
    }
    if (port->write(dialCommand())) {
        dialogs_.showInformation(texts_.text(OwnText::Information),
                                 texts_.text(OwnText::DialPickUp));
        // The modem has dialled; hanging up leaves the line to the telephone.
        port->write(HangUpCommand);
    } else {
        dialogs_.showMessage(texts_.text("Error"), texts_.text(OwnText::DialFailed));
    }
}

} // namespace movrik
