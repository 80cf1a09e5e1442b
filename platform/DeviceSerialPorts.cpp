#include "DeviceSerialPorts.h"

#include "FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace movrik {

namespace {

using Clock = std::chrono::steady_clock;

class DevicePort : public SerialPort {
public:
    DevicePort(int descriptor, std::chrono::milliseconds writeLimit)
        : fd_(descriptor), writeLimit_(writeLimit) {}
    ~DevicePort() override {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    bool write(std::string_view bytes) override {
        const Clock::time_point deadline = Clock::now() + writeLimit_;
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(written));
                continue;
            }
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0 && errno != EAGAIN)
                return false;
            // The port's buffer is full: wait until it takes more, but not past the limit.
            if (!waitUntilWritable(deadline))
                return false;
        }
        return true;
    }

private:
    bool waitUntilWritable(Clock::time_point deadline) const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd port{fd_, POLLOUT, 0};
            const int ready =
                ::poll(&port, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready < 0 && errno == EINTR)
                continue;
            return ready > 0 && (port.revents & POLLOUT) != 0;
        }
    }

    int fd_;
    std::chrono::milliseconds writeLimit_;
};

// True when another program holds the terminal for itself. Checked as well as set, since
// the system lets a privileged user open an exclusive terminal all the same.
bool heldExclusively(int fd) {
#ifdef TIOCGEXCL
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
    (void)fd;
    return false;
#endif
}

// The modem is to get exactly the bytes written: 8 data bits, no parity, one stop bit, and
// no translation of CR or LF either way. The speed stays as the device has it.
bool setRawLine(int fd) {
    termios line{};
    if (::tcgetattr(fd, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    line.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    return ::tcsetattr(fd, TCSANOW, &line) == 0;
}

} // namespace

std::string DeviceSerialPorts::devicePath(int number) {
    const std::string variable = "MOVRIK_COM" + std::to_string(number);
    if (const char* chosen = std::getenv(variable.c_str()); chosen != nullptr && *chosen != '\0')
        return chosen;
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::unique_ptr<SerialPort> DeviceSerialPorts::open(int number, std::string& reason) {
    reason.clear();
    if (number < 1 || number > 4) {
        reason = std::strerror(ENODEV);
        return nullptr;
    }
    // Without O_NONBLOCK opening a serial line waits for the modem's carrier.
    Descriptor port(
        ::open(devicePath(number).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    const int fd = port.get();
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat device {};
    // Only a terminal device is a port: a regular file named by mistake must not get the
    // modem commands written into it.
    const bool terminal = ::fstat(fd, &device) == 0 && S_ISCHR(device.st_mode) && ::isatty(fd);
    if (!terminal) {
        reason = std::strerror(ENOTTY);
        return nullptr;
    }
    if (heldExclusively(fd) || ::ioctl(fd, TIOCEXCL) != 0) {
        reason = std::strerror(EBUSY);
        return nullptr;
    }
    // Programs that share ports by the advisory lock see it busy as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = std::strerror(EBUSY);
        ::ioctl(fd, TIOCNXCL);
        return nullptr;
    }
    if (!setRawLine(fd)) {
        reason = std::strerror(errno);
        ::ioctl(fd, TIOCNXCL);
        return nullptr;
    }
    return std::make_unique<DevicePort>(port.release(), writeLimit_);
}

} // namespace movrik
