#include "TDialer.h"

#include "platform/Dialogs.h"
#include "platform/SerialPorts.h"

namespace movrik {

namespace {

constexpr char HangUpCommand[] = "ATH\r\n";

} // namespace

std::string TDialer::portName() const {
    return "COM" + std::to_string(static_cast<int>(ComPort) + 1);
}

std::string TDialer::dialCommand() const {
    std::string command = "ATDT" + NumberToDial + "\r\n";
    if (Method == TMethod::dmPulse)
        command[3] = 'P';
    return command;
}

void TDialer::Dial() {
    if (Confirm &&
        dialogs_.askYesNo("Confirm", "About to dial the number " + NumberToDial + ". Are you sure?",
                          Answer::Yes) != Answer::Yes)
        return;
    const std::unique_ptr<SerialPort> port = ports_.open(static_cast<int>(ComPort) + 1);
    if (!port) {
        dialogs_.showMessage("Error", "Unable to open " + portName());
        return;
    }
    if (port->write(dialCommand())) {
        dialogs_.showInformation("Information", "Pick up phone");
        // The modem has dialled; hanging up leaves the line to the telephone.
        port->write(HangUpCommand);
    } else {
        dialogs_.showMessage("Error", "Unable to dial number");
    }
}

} // namespace movrik
