#pragma once

#include "SerialPort.h"

#include <memory>
#include <string>

namespace movrik {

// The serial ports COM1 to COM4 of the machine.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;

    // Opens COM1 to COM4 (number 1 to 4) for writing only, for this program alone, with
    // the line set up to pass every byte unchanged; nothing when the port is missing, busy
    // or not a serial device, and then reason tells why, in the system's words.
    virtual std::unique_ptr<SerialPort> open(int number, std::string& reason) = 0;
    std::unique_ptr<SerialPort> open(int number) {
        std::string reason;
        return open(number, reason);
    }

    // The device that COM number (1 to 4) stands for, as the user knows it.
    virtual std::string device(int number) const = 0;
};

} // namespace movrik
