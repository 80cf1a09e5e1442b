#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace movrik::test {

namespace {

// Long enough for a loaded machine; the wait ends as soon as the bytes are there.
constexpr int ArrivalLimitMs = 5000;

} // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    device_ = ::ptsname(master_);
    // The test keeps the device open too, so the line and its settings stay while the
    // program opens and closes it.
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        throw std::runtime_error("cannot open " + device_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
}

std::string PseudoTerminal::read(std::size_t count) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (bytes.size() >= count)
            return bytes;
        pollfd arrival{master_, POLLIN, 0};
        if (::poll(&arrival, 1, ArrivalLimitMs) <= 0)
            return bytes;
    }
}

void PseudoTerminal::holdExclusively() {
    ::ioctl(slave_, TIOCEXCL);
}

} // namespace movrik::test
