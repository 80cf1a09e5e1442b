#pragma once

#include <string>

namespace movrik {

class Dialogs;
class LangTexts;
class SerialPorts;

enum class TComPort { dpCOM1, dpCOM2, dpCOM3, dpCOM4 };
enum class TMethod { dmTone, dmPulse };

// Dials a telephone number for a voice call through an AT modem on COM1 to COM4: the
// modem dials, the user is told to pick up the telephone, and after the user's OK the
// modem hangs up, leaving the line to the telephone. Nothing is read from the modem. Its
// messages come from the language texts.
class TDialer {
public:
    TDialer(Dialogs& dialogs, SerialPorts& ports, const LangTexts& texts)
        : dialogs_(dialogs), ports_(ports), texts_(texts) {}

    TComPort ComPort = TComPort::dpCOM1;
    // Ask before dialling.
    bool Confirm = false;
    TMethod Method = TMethod::dmTone;
    // The number as the modem gets it, unchecked.
    std::string NumberToDial;

    // Dials NumberToDial on ComPort by Method. The port is open only for this call; every
    // outcome is told to the user.
    void Dial();

    // "COM1" to "COM4".
    std::string portName() const;
    // The dial command: "ATDT" (or "ATDP" for pulse dialling), the number, CR LF.
    std::string dialCommand() const;

private:
    Dialogs& dialogs_;
    SerialPorts& ports_;
    const LangTexts& texts_;
};

} // namespace movrik
