// The desktop's open action, with a stand-in for xdg-open first on the PATH.
#include "platform/qt/QtDesktop.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace movrik {
namespace {

// An xdg-open that notes its arguments and ends with the given status, as the real one
// ends with 3 or 4 when no program takes the address.
class StandInOpener {
public:
    explicit StandInOpener(int status) {
        const auto script = dir_.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                                       (dir_ / "asked").string() + "\"\nexit " +
                                                       std::to_string(status) + "\n");
        ::chmod(script.c_str(), 0755);
    }
    std::string path() const { return dir_.path().string(); }
    std::string asked() const { return test::readBytes(dir_ / "asked"); }

private:
    test::TempDir dir_;
};

TEST(QtDesktop, TellsWhetherAProgramTookTheAddress) {
    QtDesktop desktop(ProgramLocation::fromExecutable("/nonexistent/movrik"));
    for (const int status : {0, 3, 4}) {
        SCOPED_TRACE(status);
        const StandInOpener opener(status);
        const test::ScopedEnvironment path("PATH", opener.path() + ":/usr/bin:/bin");
        EXPECT_EQ(desktop.open("https://example.org/a%20b"), status == 0);
        EXPECT_EQ(opener.asked(), "https://example.org/a%20b\n") << "one argument, as encoded";
    }
}

TEST(QtDesktop, AnAddressThatIsNoAddressIsNotHandedOn) {
    QtDesktop desktop(ProgramLocation::fromExecutable("/nonexistent/movrik"));
    const StandInOpener opener(0);
    const test::ScopedEnvironment path("PATH", opener.path() + ":/usr/bin:/bin");
    EXPECT_FALSE(desktop.open("http://exa mple.org/"));
}

} // namespace
} // namespace movrik
