// The desktop's secret store through Qt Keychain, as far as this machine has one.
#include "platform/qt/QtSecretStore.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace movrik {
namespace {

using Status = SecretAnswer::Status;

// With the session bus pointed at a path that does not exist, both read and write must report
// Unavailable with a reason and no password. Each call is given a 5 s limit, and together they
// must finish within 12 s.
TEST(QtSecretStore, WithoutASecretServiceEveryCallSaysSoWithoutHanging) {
    // A session bus that is not there: no secret service can answer.
    test::ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    QtSecretStore store(std::chrono::seconds(5));
    QElapsedTimer clock;
    clock.start();
    const SecretAnswer read = store.read("http://127.0.0.1:1/anna/contacts/", "anna");
    const SecretAnswer written = store.write("http://127.0.0.1:1/anna/contacts/", "anna", "pw");
    EXPECT_LT(clock.elapsed(), 12'000);
    for (const SecretAnswer& answer : {read, written}) {
        EXPECT_EQ(answer.status, Status::Unavailable) << answer.reason;
        EXPECT_FALSE(answer.reason.empty());
        EXPECT_TRUE(answer.password.empty());
    }
}

TEST(QtSecretStore, KeepsAPasswordPerAddressBookAndUserWhereASecretServiceRuns) {
    QtSecretStore store(std::chrono::seconds(5));
    // The process id in the address keeps runs on the same machine from sharing entries.
    const std::string url = "http://127.0.0.1:1/movrik-test/" + std::to_string(::getpid()) + "/";
    // The first write is the probe: if it does not succeed there is no usable secret service, and
    // the test is skipped instead of failed.
    if (store.write(url, "anna", "first").status != Status::Done)
        GTEST_SKIP() << "no secret service runs here";
    // Two users under one address must keep separate passwords.
    EXPECT_EQ(store.write(url, "boris", "second").status, Status::Done);
    EXPECT_EQ(store.read(url, "anna").password, "first");
    EXPECT_EQ(store.read(url, "boris").password, "second");
    EXPECT_EQ(store.remove(url, "anna").status, Status::Done);
    EXPECT_EQ(store.read(url, "anna").status, Status::NotFound);
    // Removing an entry that is already gone still reports Done.
    EXPECT_EQ(store.remove(url, "anna").status, Status::Done);
    EXPECT_EQ(store.remove(url, "boris").status, Status::Done);
}

} // namespace
} // namespace movrik
