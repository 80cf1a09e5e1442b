#pragma once

#include "platform/SerialPorts.h"

#include <set>
#include <string>
#include <vector>

namespace movrik::test {

// Serial ports that record what is written to them. A port can be made missing, and
// writes can be refused; or every open can be handed on to real ports (forwardTo).
class ScriptedSerialPorts : public SerialPorts {
public:
    struct Write {
        int port;
        std::string bytes;
    };

    using SerialPorts::open;
    std::unique_ptr<SerialPort> open(int number, std::string& reason) override;
    // "/dev/ttyS0" to "/dev/ttyS3", or what the forwarded ports say.
    std::string device(int number) const override;

    // Opens are handed to these ports from now on (nullptr: recorded again).
    void forwardTo(SerialPorts* ports) { forward_ = ports; }

    std::set<int> missing;      // ports that cannot be opened
    bool refuseWrites = false;  // every write fails
    std::vector<int> opened;    // ports opened, in order
    std::vector<Write> written; // writes that went through, in order
    int openNow = 0;            // ports open at the moment

private:
    SerialPorts* forward_ = nullptr;
};

} // namespace movrik::test
