#pragma once

#include "SerialPort.h"

#include <memory>

namespace movrik {

// The serial ports COM1 to COM4 of the machine.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;

    // Opens COM1 to COM4 (number 1 to 4) for writing only, for this program alone;
    // nothing when the port is missing, busy or not a serial device.
    virtual std::unique_ptr<SerialPort> open(int number) = 0;
};

} // namespace movrik
