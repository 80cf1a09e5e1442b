/*
 * Each open records the port number and hands out a port object that adds to the shared written
 * list and keeps openNow counted while it lives. With forwardTo set, opens and device names go to
 * the other ports instead.
 */
#include "ScriptedSerialPorts.h"

namespace movrik::test {

namespace {

class RecordedPort : public SerialPort {
public:
    RecordedPort(ScriptedSerialPorts& ports, int number) : ports_(ports), number_(number) {
        ++ports_.openNow;
    }
    ~RecordedPort() override { --ports_.openNow; }

    bool write(std::string_view bytes) override {
        // A refused write is not recorded.
        if (ports_.refuseWrites)
            return false;
        ports_.written.push_back({number_, std::string(bytes)});
        return true;
    }

private:
    ScriptedSerialPorts& ports_;
    int number_;
};

} // namespace

std::unique_ptr<SerialPort> ScriptedSerialPorts::open(int number, std::string& reason) {
    if (forward_ != nullptr)
        return forward_->open(number, reason);
    if (missing.count(number) != 0) {
        reason = "No such file or directory";
        return nullptr;
    }
    opened.push_back(number);
    return std::make_unique<RecordedPort>(*this, number);
}

std::string ScriptedSerialPorts::device(int number) const {
    if (forward_ != nullptr)
        return forward_->device(number);
    // Port numbers start at 1: port 1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(number - 1);
}

} // namespace movrik::test
