#pragma once

#include "SerialPorts.h"

#include <chrono>
#include <string>

namespace movrik {

// COM1 to COM4 as the devices /dev/ttyS0 to /dev/ttyS3, or the device that the environment
// variable MOVRIK_COM1 .. MOVRIK_COM4 names (for example /dev/ttyUSB0). A port is opened
// write-only, without creating anything, without becoming the controlling terminal and
// for this program alone; the line is set to raw mode (8 data bits, no parity, one stop
// bit, no translation of CR or LF), so the modem gets exactly the bytes written. The speed
// stays as the device has it.
class DeviceSerialPorts : public SerialPorts {
public:
    // How long a write may wait for a port that does not take its bytes (a modem without
    // carrier that blocks) before it counts as failed.
    static constexpr std::chrono::milliseconds DefaultWriteLimit{5000};

    explicit DeviceSerialPorts(std::chrono::milliseconds writeLimit = DefaultWriteLimit)
        : writeLimit_(writeLimit) {}

    using SerialPorts::open;
    std::unique_ptr<SerialPort> open(int number, std::string& reason) override;
    std::string device(int number) const override { return devicePath(number); }

    // The device of COM number (1 to 4).
    static std::string devicePath(int number);

private:
    std::chrono::milliseconds writeLimit_;
};

} // namespace movrik
