#pragma once

#include <string>

namespace movrik::test {

// A pseudo-terminal standing in for a modem's serial port: the program writes to its
// device (the slave side), the test reads the bytes from the master side. The line is
// left in the terminal's default mode (CR and LF translated), so only a program that sets
// the port up as a modem needs it delivers its bytes unchanged.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The device the program opens.
    const std::string& devicePath() const { return device_; }

    // The bytes written to the device: waits until count bytes have come (or a few
    // seconds have passed), then takes whatever else has come.
    std::string read(std::size_t count);

    // Holds the device for this test alone, as another program using the port would.
    void holdExclusively();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

} // namespace movrik::test
