// The modem dialler on a pseudo-terminal standing in for the port, and on recorded ports.
#include "dialer/TDialer.h"
#include "i18n/LangTexts.h"
#include "platform/DeviceSerialPorts.h"
#include "support/PseudoTerminal.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSerialPorts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace movrik {
namespace {

using test::ScriptedDialogs;

// A message as the user sees it: its kind of window (an error or an information, which
// differ in their icons), its title and its text.
using Shown = ScriptedDialogs::Shown;

// The message shown once the dial command has gone out and before the hang-up, asking the user to
// take the call.
const Shown PickUpPhone{"Information", "Information", "Pick up phone"};

// An error appears as a plain message whose title is the language file's Error text.
Shown error(const std::string& text) {
    return {"Message", "Error", text};
}

// The texts of a language file that gives only the title of an error, so that the
// dialler's own messages are the built-in English ones.
LangTexts englishTexts() {
    LangTexts texts;
    texts.set("Error", "Error");
    return texts;
}

// Builds the expected text for a port that will not open: the COM name, the device tried, and the
// system's text for the errno.
std::string notOpened(const char* port, const std::string& device, int reason) {
    return std::string("Unable to open ") + port + " (" + device + "): " + std::strerror(reason);
}

struct Call {
    std::vector<Shown> messages; // what the user saw
    bool portFreeAfter;          // the port could be opened again after the call
};

// Dials number through the real port code, with the COM port standing for device.
Call dialOnDevice(const std::string& device, TComPort port, TMethod method,
                  const std::string& number,
                  std::chrono::milliseconds writeLimit = DeviceSerialPorts::DefaultWriteLimit) {
    // TComPort values count from zero while port numbers and the MOVRIK_COMn variables count from
    // one, so dpCOM2 gives 2 and MOVRIK_COM2.
    const int portNumber = static_cast<int>(port) + 1;
    // The variable points that port at the given device for the scope of this call.
    const test::ScopedEnvironment chosen("MOVRIK_COM" + std::to_string(portNumber), device);
    DeviceSerialPorts ports(writeLimit);
    ScriptedDialogs dialogs;
    const LangTexts texts = englishTexts();
    TDialer dialer(dialogs, ports, texts);
    dialer.ComPort = port;
    dialer.Method = method;
    dialer.NumberToDial = number;
    dialer.Dial();
    // Opening the port again after Dial shows whether the dialler let go of it.
    const bool free = ports.open(portNumber) != nullptr;
    return {dialogs.shown(), free};
}

// --- On a pseudo-terminal: the bytes the modem gets ---------------------------------

struct DialCase {
    const char* label;
    TComPort port;
    TMethod method;
    std::string number;
    std::string bytes; // what the modem gets: the dial command, then the hang-up
};

class DialerOnTerminal : public ::testing::TestWithParam<DialCase> {};

// The pseudo-terminal starts in the default mode, which would turn each LF into CR LF:
// the bytes come through unchanged only because the port is set to raw mode.
TEST_P(DialerOnTerminal, WritesTheDialCommandAndAfterTheOkTheHangUp) {
    const DialCase& c = GetParam();
    test::PseudoTerminal modem;
    const Call call = dialOnDevice(modem.devicePath(), c.port, c.method, c.number);
    EXPECT_EQ(call.messages, std::vector<Shown>{PickUpPhone});
    // The thousand-digit case shows the number is sent whole, not cut short.
    EXPECT_EQ(modem.read(c.bytes.size()), c.bytes);
    EXPECT_TRUE(call.portFreeAfter);
}

// The lambda names each instance after its label in the test output.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialerOnTerminal,
    ::testing::Values(
        DialCase{"ToneOnCom2", TComPort::dpCOM2, TMethod::dmTone, "123", "ATDT123\r\nATH\r\n"},
        DialCase{"PulseOnCom2", TComPort::dpCOM2, TMethod::dmPulse, "123", "ATDP123\r\nATH\r\n"},
        DialCase{"EmptyNumber", TComPort::dpCOM1, TMethod::dmTone, "", "ATDT\r\nATH\r\n"},
        DialCase{"PulseOnCom4", TComPort::dpCOM4, TMethod::dmPulse, "79215559876",
                 "ATDP79215559876\r\nATH\r\n"},
        DialCase{"AThousandDigits", TComPort::dpCOM3, TMethod::dmTone, std::string(1000, '7'),
                 "ATDT" + std::string(1000, '7') + "\r\nATH\r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DialerOnTerminal, APortAnotherProgramHoldsIsNotOpenedAndGetsNothing) {
    test::PseudoTerminal modem;
    // While another program holds the line, the open fails with EBUSY, and the expected message
    // carries that error's text.
    modem.holdExclusively();
    EXPECT_EQ(dialOnDevice(modem.devicePath(), TComPort::dpCOM3, TMethod::dmTone, "123").messages,
              std::vector<Shown>{error(notOpened("COM3", modem.devicePath(), EBUSY))});
    EXPECT_EQ(modem.read(0), "");
}

TEST(DialerOnTerminal, TheOpenedPortIsARawLineOf8DataBitsNoParityAndOneStopBit) {
    test::PseudoTerminal modem;
    // A second descriptor watches the line's settings from outside the port code. O_NOCTTY keeps
    // it from becoming the test's controlling terminal.
    const int observer = ::open(modem.devicePath().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(observer, 0);
    termios before{};
    ::tcgetattr(observer, &before);
    ASSERT_NE(before.c_oflag & OPOST, 0u) << "the terminal starts translating";
    // Two stop bits and parity are switched on first, so the checks below prove the port code
    // clears them rather than finding them already clear.
    before.c_cflag |= CSTOPB | PARENB;
    ::tcsetattr(observer, TCSANOW, &before);

    const test::ScopedEnvironment chosen("MOVRIK_COM2", modem.devicePath());
    DeviceSerialPorts ports;
    ASSERT_TRUE(ports.open(2));

    termios line{};
    ::tcgetattr(observer, &line);
    ::close(observer);
    EXPECT_EQ(line.c_oflag & OPOST, 0u) << "no output translation";
    EXPECT_EQ(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON), 0u) << "no input translation";
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(cfgetospeed(&line), cfgetospeed(&before)) << "the speed stays";
}

TEST(DialerOnTerminal, APortThatTakesNothingInTimeEndsTheCallWithoutAHangUp) {
    test::PseudoTerminal modem;
    // Nobody reads the line, so a long enough command fills it and the write waits;
    // with no time allowed the wait ends at once.
    const Call call = dialOnDevice(modem.devicePath(), TComPort::dpCOM1, TMethod::dmTone,
                                   std::string(1 << 20, '5'), std::chrono::milliseconds(0));
    // The failed write ends the call with an error instead of the pick-up message, and the hang-up
    // is never sent, yet the port is still released.
    EXPECT_EQ(call.messages, std::vector<Shown>{error("Unable to dial number")});
    EXPECT_EQ(modem.read(0).find("ATH"), std::string::npos);
    EXPECT_TRUE(call.portFreeAfter);
}

// --- Devices that are not ports ---------------------------------------------------

TEST(DeviceSerialPorts, OpenOnlyTerminalDevicesAndNeverCreateOne) {
    // Each entry names a path that is not a usable terminal, together with the errno expected in
    // the message.
    test::TempDir dir;
    const auto regular = dir.write("modem.txt", "kept");
    std::filesystem::create_directories(dir / "folder");
    const struct {
        const char* label;
        std::string device;
        int reason;
    } cases[] = {
        {"a missing device", (dir / "ttyMissing").string(), ENOENT},
        {"a regular file", regular.string(), ENOTTY},
        {"a folder", (dir / "folder").string(), EISDIR},
        {"a device that is not a terminal", "/dev/null", ENOTTY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(dialOnDevice(c.device, TComPort::dpCOM2, TMethod::dmTone, "123").messages,
                  std::vector<Shown>{error(notOpened("COM2", c.device, c.reason))});
    }
    // A failed open must neither create the missing device nor change the regular file's bytes.
    EXPECT_FALSE(std::filesystem::exists(dir / "ttyMissing"));
    EXPECT_EQ(test::readBytes(regular), "kept");
}

TEST(DeviceSerialPorts, ADeviceWithoutPermissionIsNotOpened) {
    // Root ignores file permissions, so the chmod to 0 would not block the open and the test could
    // not fail the way it means to.
    if (::geteuid() == 0)
        GTEST_SKIP() << "this user opens devices without permission (root)";
    test::PseudoTerminal modem;
    ::chmod(modem.devicePath().c_str(), 0);
    const test::ScopedEnvironment port("MOVRIK_COM1", modem.devicePath());
    DeviceSerialPorts ports;
    std::string reason;
    // The two-argument open reports why it failed as the system's error text.
    EXPECT_FALSE(ports.open(1, reason));
    EXPECT_EQ(reason, std::strerror(EACCES));
}

TEST(DeviceSerialPorts, NameTheStandardDevicesUnlessTheEnvironmentNamesOthers) {
    // An empty variable counts as unset, so port 4 falls back to its standard name.
    const test::ScopedEnvironment empty("MOVRIK_COM4", "");
    // Port n maps to /dev/ttyS(n-1), so 1 gives ttyS0 and 4 gives ttyS3.
    EXPECT_EQ(DeviceSerialPorts::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(DeviceSerialPorts::devicePath(4), "/dev/ttyS3");
    const test::ScopedEnvironment usb("MOVRIK_COM2", "/dev/ttyUSB0");
    EXPECT_EQ(DeviceSerialPorts::devicePath(2), "/dev/ttyUSB0");
    DeviceSerialPorts ports;
    EXPECT_EQ(ports.device(2), "/dev/ttyUSB0");
    // Port numbers 0 and 5 lie outside the four COM ports and do not open.
    EXPECT_FALSE(ports.open(0));
    EXPECT_FALSE(ports.open(5));
}

// --- The call's course, on recorded ports ------------------------------------------

// Dialogs that note how many writes had reached the port when each message appeared.
class WatchingDialogs : public ScriptedDialogs {
public:
    explicit WatchingDialogs(const test::ScriptedSerialPorts& ports) : ports_(ports) {}
    void showMessage(const std::string& caption, const std::string& text) override {
        note();
        ScriptedDialogs::showMessage(caption, text);
    }
    void showInformation(const std::string& caption, const std::string& text) override {
        note();
        ScriptedDialogs::showInformation(caption, text);
    }
    std::vector<std::size_t> writesBefore;
    std::vector<int> portsOpen;

private:
    // The two vectors grow together, one entry per message, so entry i describes the moment the
    // i-th message appeared.
    void note() {
        writesBefore.push_back(ports_.written.size());
        portsOpen.push_back(ports_.openNow);
    }

    // Held by reference, so the scripted ports must outlive these dialogs, as they do in each test
    // here.
    const test::ScriptedSerialPorts& ports_;
};

TEST(Dialer, WritesTheDialCommandInOneWriteAndHangsUpOnlyAfterTheUsersOk) {
    const LangTexts texts = englishTexts();
    test::ScriptedSerialPorts ports;
    WatchingDialogs dialogs(ports);
    TDialer dialer(dialogs, ports, texts);
    dialer.ComPort = TComPort::dpCOM2;
    dialer.NumberToDial = "123";

    dialer.Dial();

    // Exactly two writes happen: the whole dial command in one, then the hang-up.
    ASSERT_EQ(ports.written.size(), 2u);
    EXPECT_EQ(ports.written[0].port, 2);
    EXPECT_EQ(ports.written[0].bytes, "ATDT123\r\n");
    EXPECT_EQ(ports.written[1].bytes, "ATH\r\n");
    // The single message appeared after the first write and before the hang-up, while one port was
    // open.
    EXPECT_EQ(dialogs.writesBefore, (std::vector<std::size_t>{1}));
    EXPECT_EQ(dialogs.portsOpen, (std::vector<int>{1})) << "the modem holds the line meanwhile";
    // After the call no port is left open.
    EXPECT_EQ(ports.openNow, 0);
}

TEST(Dialer, AsksFirstOnlyWhenToldAndANoOpensNothing) {
    const struct {
        const char* label;
        bool confirm;
        std::optional<Answer> answer;
        bool dialled;
    } cases[] = {
        {"no confirmation", false, std::nullopt, true},
        {"confirmed", true, Answer::Yes, true},
        {"declined", true, Answer::No, false},
    };
    const LangTexts texts = englishTexts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::ScriptedSerialPorts ports;
        ScriptedDialogs dialogs;
        // Only the cases that ask get a scripted answer, so allAnswersUsed shows that a question
        // was asked exactly when Confirm was set.
        if (c.answer)
            dialogs.answer(*c.answer);
        TDialer dialer(dialogs, ports, texts);
        dialer.Confirm = c.confirm;
        dialer.NumberToDial = "555";
        dialer.Dial();
        // A declined question leaves every port unopened.
        EXPECT_EQ(ports.opened.empty(), !c.dialled);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (c.confirm) {
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_EQ(dialogs.shown()[0].kind, "YesNo");
            EXPECT_EQ(dialogs.shown()[0].caption, "Question");
            EXPECT_EQ(dialogs.shown()[0].text, "About to dial the number 555. Are you sure?");
        }
    }
}

TEST(Dialer, TellsWhatFailedAndSendsNothingMore) {
    const LangTexts texts = englishTexts();
    {
        test::ScriptedSerialPorts ports;
        // Port 4 is scripted as missing, so the open fails with ENOENT, and the message names the
        // standard device /dev/ttyS3.
        ports.missing = {4};
        ScriptedDialogs dialogs;
        TDialer dialer(dialogs, ports, texts);
        dialer.ComPort = TComPort::dpCOM4;
        dialer.Dial();
        EXPECT_EQ(dialogs.shown(),
                  std::vector<Shown>{error(notOpened("COM4", "/dev/ttyS3", ENOENT))});
    }
    {
        test::ScriptedSerialPorts ports;
        // With writes refused, the error appears, nothing is recorded as written, and the port is
        // closed again.
        ports.refuseWrites = true;
        WatchingDialogs dialogs(ports);
        TDialer dialer(dialogs, ports, texts);
        dialer.Dial();
        EXPECT_EQ(dialogs.shown(), std::vector<Shown>{error("Unable to dial number")});
        EXPECT_TRUE(ports.written.empty());
        EXPECT_EQ(ports.openNow, 0);
    }
}

TEST(Dialer, SpeaksTheLanguageOfTheLanguageFile) {
    LangTexts texts;
    const std::pair<std::string_view, std::string> given[] = {
        {"Error", "E"},
        {OwnText::Question, "Q"},
        {OwnText::Information, "I"},
        {OwnText::DialConfirm, "dial %1?"},
        {OwnText::DialPortNotOpened, "no %1 %2 %3"},
        {OwnText::DialPickUp, "pick up"},
        {OwnText::DialFailed, "not dialled"},
    };
    // The keys set here give the title of errors and, through the OwnText keys, the dialler's own
    // texts. In them %1, %2 and %3 take the number, or the port name, device and error text, in
    // that order.
    for (const auto& [key, text] : given)
        texts.set(key, text);
    test::ScriptedSerialPorts ports;
    ScriptedDialogs dialogs;
    TDialer dialer(dialogs, ports, texts);
    dialer.Confirm = true;
    dialer.NumberToDial = "5";
    dialogs.answer(Answer::Yes);
    dialer.Dial();
    // The same dialler runs three calls: the first succeeds, the second meets refused writes, and
    // the third a missing port.
    ports.refuseWrites = true;
    dialogs.answer(Answer::Yes);
    dialer.Dial();
    // With port 1 missing, the open fails first, so the refused writes from before never come into
    // play.
    ports.missing = {1};
    dialogs.answer(Answer::Yes);
    dialer.Dial();
    // Every call asks first because Confirm stays on. The success shows the pick-up text, the
    // refused write shows the failure text, and the missing port shows the port text filled with
    // COM1, /dev/ttyS0 and the text for ENOENT.
    EXPECT_EQ(
        dialogs.shown(),
        (std::vector<Shown>{{"YesNo", "Q", "dial 5?", Answer::Yes},
                            {"Information", "I", "pick up"},
                            {"YesNo", "Q", "dial 5?", Answer::Yes},
                            {"Message", "E", "not dialled"},
                            {"YesNo", "Q", "dial 5?", Answer::Yes},
                            {"Message", "E", "no COM1 /dev/ttyS0 No such file or directory"}}));
}

} // namespace
} // namespace movrik
