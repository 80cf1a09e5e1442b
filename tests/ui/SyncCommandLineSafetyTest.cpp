// movrik --sync and the connections it may make: a certificate that fails verification, plain
// HTTP outside this machine, and no password to be had, each refused in one line.
#include "app/CommandLine.h"
#include "platform/ProgramLocation.h"
#include "support/RadicaleServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "sync/SyncState.h"
#include "ui/main/SyncLogin.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <sstream>

namespace movrik {
namespace {

using test::RadicaleServer;
using test::readBytes;

// Sets up a card file and a program location under a temporary root; each test links the card file
// with chosen trust settings and runs the command line in process.
class SyncCommandLineSafetyTest : public ::testing::Test {
protected:
    SyncCommandLineSafetyTest() {
        std::filesystem::create_directories(root / "prog");
        root.write("Friends.KVE", "[Anna]\r\nPhone=\"111\"\r\n");
    }

    // Both streams are cleared so each call's output is read alone, and an empty result becomes
    // -1, which fails every exit-code check.
    int run(std::vector<std::string> arguments) {
        out.str({});
        errors.str({});
        return runCommandLine(arguments, location, out, errors).value_or(-1);
    }
    // Writes the sync state at the path SyncState::pathFor gives for the card file, with user anna
    // and the given trust choices.
    void link(const std::string& url, const std::string& certificate, bool plainHttp) {
        SyncState state;
        state.url = url;
        state.user = "anna";
        state.trustedCertificate = certificate;
        state.plainHttpAllowed = plainHttp;
        state.write(SyncState::pathFor(cardFile));
    }
    // The one line of the refusal.
    void expectOneLineNaming(const std::string& server) {
        const std::string message = errors.str();
        // The first newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_NE(message.find(server), std::string::npos) << message;
    }

    test::TempDir root;
    // The location treats root/prog/movrik as the executable, which is why the constructor makes
    // the prog folder.
    ProgramLocation location = ProgramLocation::fromExecutable(root.path() / "prog" / "movrik");
    std::filesystem::path cardFile = root / "Friends.KVE";
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(SyncCommandLineSafetyTest, TrustsOnlyACertificateTheWindowRemembered) {
    RadicaleServer server(RadicaleServer::Transport::Https);
    test::ScopedEnvironment password{"MOVRIK_SYNC_PASSWORD", server.password()};
    // The refusal must name the server as address and port.
    const std::string serverName = "127.0.0.1:" + std::to_string(server.port());
    const std::string fingerprint = server.certificateFingerprint();
    struct Case {
        const char* name;
        std::string remembered;
        int exit;
    };
    // No fingerprint, one other than the server's, and the server's own: only the last may sync,
    // exiting 0.
    for (const Case& c :
         {Case{"none remembered", "", 1}, Case{"another one remembered", std::string(64, '0'), 1},
          Case{"this one remembered", fingerprint, 0}}) {
        SCOPED_TRACE(c.name);
        link(server.addressBookUrl(), c.remembered, false);
        // Taken before the run, so a refusal can be shown to change neither file.
        const std::string cardsBefore = readBytes(cardFile);
        const std::string stateBefore = readBytes(SyncState::pathFor(cardFile));

        EXPECT_EQ(run({"--sync", cardFile.string()}), c.exit) << errors.str();

        if (c.exit == 0) {
            const std::optional<SyncState> after = SyncState::read(SyncState::pathFor(cardFile));
            ASSERT_TRUE(after);
            // After success the state holds one entry, for the one person, and still holds the
            // fingerprint.
            EXPECT_EQ(after->entries.size(), 1u);
            EXPECT_EQ(after->trustedCertificate, fingerprint);
            continue;
        }
        expectOneLineNaming(serverName);
        // The refusal shows the server's fingerprint in the form fingerprintShown gives.
        EXPECT_NE(errors.str().find(fingerprintShown(QByteArray::fromStdString(fingerprint))),
                  std::string::npos)
            << errors.str();
        EXPECT_EQ(readBytes(cardFile), cardsBefore);
        EXPECT_EQ(readBytes(SyncState::pathFor(cardFile)), stateBefore);
    }
}

TEST_F(SyncCommandLineSafetyTest, RefusesPlainHttpOutsideThisMachineBeforeConnecting) {
    // A password is present, so the refusal cannot come from a missing one.
    test::ScopedEnvironment password{"MOVRIK_SYNC_PASSWORD", "secret"};
    for (const std::string& url :
         {"http://192.0.2.1/anna/contacts/", "http://example.invalid:8080/anna/contacts/"}) {
        SCOPED_TRACE(url);
        link(url, "", false);
        const std::string stateBefore = readBytes(SyncState::pathFor(cardFile));
        EXPECT_EQ(run({"--sync", cardFile.string()}), 1);
        expectOneLineNaming(syncServerName(url));
        // The message must name the scheme as (http) and mention the window.
        EXPECT_NE(errors.str().find("(http)"), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find("window"), std::string::npos) << errors.str();
        EXPECT_EQ(readBytes(cardFile), "[Anna]\r\nPhone=\"111\"\r\n");
        EXPECT_EQ(readBytes(SyncState::pathFor(cardFile)), stateBefore);
    }
}

// What the window remembered reaches the connection of every later sync, the command
// line's too.
TEST(SyncLogin, CarriesTheUsersChoicesToTheConnection) {
    SyncState link;
    link.url = "http://192.0.2.1/anna/contacts/";
    link.user = "anna";
    // With nothing chosen, no certificate is trusted and plain HTTP is not allowed.
    DavLogin login = syncLogin(link, "secret");
    EXPECT_EQ(login.user, QStringLiteral("anna"));
    EXPECT_EQ(login.password, QStringLiteral("secret"));
    EXPECT_TRUE(login.trustedCertificate.isEmpty());
    EXPECT_FALSE(login.plainHttpAllowed);

    link.trustedCertificate = "ab01";
    link.plainHttpAllowed = true;
    login = syncLogin(link, "secret");
    EXPECT_EQ(login.trustedCertificate, QByteArray("ab01"));
    EXPECT_TRUE(login.plainHttpAllowed);

    // Upper-case hex with a colon after every two digits: ab01ff becomes AB:01:FF.
    EXPECT_EQ(fingerprintShown("ab01ff"), "AB:01:FF");
}

TEST(SyncLogin, PlainHttpAwayIsHttpToAnAddressOutsideThisMachine) {
    struct Case {
        const char* address;
        bool away;
    };
    for (const Case& c :
         {Case{"http://192.0.2.1/dav/", true}, Case{"HTTP://example.org/dav/", true},
          Case{"http://localhost.example.org/", true}, Case{"http://127.0.0.1:5232/", false},
          Case{"http://localhost/", false}, Case{"https://192.0.2.1/dav/", false},
          Case{"example.org/dav/", false}}) // https when no scheme is given
        EXPECT_EQ(isPlainHttpAway(c.address), c.away) << c.address;
}

// Without a password in the environment and no secret store to ask (no session bus), the
// program ends at once, saying why, instead of waiting for an answer that never comes.
TEST_F(SyncCommandLineSafetyTest, WithoutAPasswordAndASecretStoreEndsAtOnceSayingWhy) {
    link("http://127.0.0.1:1/anna/contacts/", "", false);
    const std::string stateBefore = readBytes(SyncState::pathFor(cardFile));
    // The password is removed, the session bus points at a socket path that does not exist, and
    // HOME and the XDG folders lie under the temporary root.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("MOVRIK_SYNC_PASSWORD"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") +
                           QString::fromStdString((root / "no-bus").string()));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(root.path().string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString((root / "config").string()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       QString::fromStdString((root / "data").string()));
    QProcess movrik;
    movrik.setProcessEnvironment(environment);
    movrik.setWorkingDirectory(QString::fromStdString(root.path().string()));
    QElapsedTimer clock;
    clock.start();
    movrik.start(QStringLiteral(MOVRIK_EXECUTABLE),
                 {QStringLiteral("--sync"), QString::fromStdString(cardFile.string())});
    ASSERT_TRUE(movrik.waitForStarted(10'000));
    // A run still going after 60 seconds is killed and reaped before the test fails, so no child
    // outlives the test.
    if (!movrik.waitForFinished(60'000)) {
        movrik.kill();
        movrik.waitForFinished(5'000);
        FAIL() << "movrik --sync still ran after 60 seconds";
    }
    EXPECT_EQ(movrik.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(movrik.exitCode(), 1);
    const QByteArray message = movrik.readAllStandardError();
    EXPECT_EQ(message.count('\n'), 1) << message.toStdString();
    EXPECT_TRUE(message.contains("MOVRIK_SYNC_PASSWORD")) << message.toStdString();
    // The 30-second bound is well under the 60-second wait, so a run that only ends at a time
    // limit still fails here.
    EXPECT_LT(clock.elapsed(), 30'000) << "it ends quickly, not at the end of a time limit";
    EXPECT_EQ(readBytes(cardFile), "[Anna]\r\nPhone=\"111\"\r\n");
    EXPECT_EQ(readBytes(SyncState::pathFor(cardFile)), stateBefore);
}

} // namespace
} // namespace movrik
