// Syncs with a real Radicale server: through the command line, as another client changes the
// address book by plain HTTP; through a proxy that drops the connection; and with the
// program killed in the middle of a sync.
#include "app/CommandLine.h"
#include "i18n/LangTexts.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtCardDavServer.h"
#include "support/CuttingProxy.h"
#include "support/PlainPathResolver.h"
#include "support/RadicaleServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "sync/SyncSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace movrik {
namespace {

using test::RadicaleServer;
using test::readBytes;

// Builds a vCard 3.0 text with CRLF line ends; more goes between FN and END:VCARD, so each of its
// lines must end in CRLF.
std::string card(const std::string& uid, const std::string& name, const std::string& more = {}) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name + "\r\n" + more +
           "END:VCARD\r\n";
}

int count(const std::string& text, const std::string& part) {
    int found = 0;
    // The search restarts one byte after each match, so overlapping matches count: count("aaa",
    // "aa") is 2.
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; ++at)
        ++found;
    return found;
}

// Every card of the address book, as one text.
std::string allCards(const RadicaleServer& server) {
    // A REPORT addressbook-query with Depth 1 that asks for address-data returns every card's data
    // in one multistatus body; the raw body is returned so tests can count text in it.
    return server
        .request({.method = "REPORT",
                  .path = server.addressBookPath(),
                  .body = R"(<?xml version="1.0" encoding="utf-8"?>
<C:addressbook-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">
<D:prop><C:address-data/></D:prop></C:addressbook-query>)",
                  .headers = {{"Depth", "1"}}})
        .body;
}

// Runs a Radicale server for each test and a card file under a temporary root, and offers both
// ways to sync: the command line in process and a SyncSession built directly.
class SyncRadicaleTest : public ::testing::Test {
protected:
    SyncRadicaleTest() { std::filesystem::create_directories(root / "prog"); }

    int run(std::vector<std::string> arguments) {
        out.str({});
        errors.str({});
        return runCommandLine(arguments, location, out, errors).value_or(-1);
    }
    // The --url and --user arguments link the card file to the server on this first sync.
    int syncLinking() {
        return run(
            {"--sync", cardFile.string(), "--url", server.rootUrl(), "--user", server.user()});
    }
    // Replaces the first occurrence of from and rewrites the card file; a failed ASSERT returns
    // from this helper only, not from the test.
    void edit(const std::string& from, const std::string& to) {
        std::string text = readBytes(cardFile);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        root.write("Friends.KVE", text);
    }

    // The login of the server's one user.
    DavLogin serverLogin() const {
        // Only user and password are set; callers change the timeout where they need to.
        DavLogin login;
        login.user = QString::fromStdString(server.user());
        login.password = QString::fromStdString(server.password());
        return login;
    }

    // Declared first, so the server exists before password below reads its password.
    RadicaleServer server;
    test::TempDir root;
    ProgramLocation location = ProgramLocation::fromExecutable(root.path() / "prog" / "movrik");
    std::filesystem::path cardFile = root / "Friends.KVE";
    test::ScopedEnvironment password{"MOVRIK_SYNC_PASSWORD", server.password()};
    // What a sync session runs with in the tests that drive one directly.
    const CodePages codePages;
    // Built from codePages, which is declared above it and so is constructed first.
    const CardEncodings encodings{codePages.singleByteEncoding(),
                                  codePages.encodingOf(CardCodePage::Utf8)};
    test::PlainPathResolver paths{root.path()};
    test::ScriptedDialogs dialogs;
    const LangTexts texts;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(SyncRadicaleTest, BothWaysEditsDeletionsAndAConflictThroughTheCommandLine) {
    root.write("Friends.KVE", "[Anna]\r\nPhone=\"111\"\r\n[Boris]\r\nPhone=\"222\"\r\n"
                              "[Dmitri]\r\n[Elena]\r\n[Fedor]\r\n[Galina]\r\n");
    server.putCard("clara.vcf", card("clara-1", "Clara", "TEL:333\r\nORG:Hermitage\r\n"));
    EXPECT_EQ(run({"--sync", cardFile.string()}), 2); // not linked yet
    ASSERT_EQ(syncLinking(), 0) << errors.str();
    // Six local persons go up as new cards.
    EXPECT_NE(out.str().find("Sent to the address book: 6 new"), std::string::npos) << out.str();
    // Clara comes down with her phone and the UID of her card; her ORG has no place in the card
    // file.
    EXPECT_NE(readBytes(cardFile).find("[Clara]\r\nPhone=\"333\"\r\nUID=\"clara-1\""),
              std::string::npos);
    // Six sent and one received make seven cards.
    EXPECT_EQ(count(allCards(server), "FN:"), 7);

    // Edits on each side; the card keeps what the card file has no place for.
    server.putCard("clara.vcf", card("clara-1", "Clara", "TEL:334\r\nORG:Hermitage\r\n"));
    edit("Phone=\"111\"", "Phone=\"112\"");
    ASSERT_EQ(run({"--sync", cardFile.string()}), 0) << errors.str();
    // Clara's new phone came down, and Anna's went up.
    EXPECT_NE(readBytes(cardFile).find("[Clara]\r\nPhone=\"334\""), std::string::npos);
    EXPECT_EQ(count(allCards(server), "TEL:112"), 1);
    server.putCard("clara.vcf", card("clara-1", "Clara", "TEL:334\r\nORG:Hermitage\r\n"));

    // Deletions on each side.
    EXPECT_EQ(server.deleteCard("clara.vcf").status / 100, 2);
    edit("[Galina]\r\n", "");
    ASSERT_EQ(run({"--sync", cardFile.string()}), 0) << errors.str();
    // The deletion on the server removed Clara locally, and the local deletion removed Galina on
    // the server.
    EXPECT_EQ(readBytes(cardFile).find("[Clara]"), std::string::npos);
    EXPECT_EQ(count(allCards(server), "FN:Galina"), 0);

    // A conflict: both versions kept.
    const std::string all = allCards(server);
    // Looks for the first UID line from 200 bytes before Boris's FN line, and takes the 36
    // characters after UID: as his UID.
    const std::size_t uidAt = all.find("UID:", all.find("FN:Boris") - 200);
    ASSERT_NE(uidAt, std::string::npos);
    std::string boris = card(all.substr(uidAt + 4, 36), "Boris", "TEL:2-server\r\n");
    // Overwrites Boris on the server under his UID's name while the card file changes him too, so
    // both sides differ from the last sync.
    server.putCard(all.substr(uidAt + 4, 36) + ".vcf", boris);
    edit("Phone=\"222\"", "Phone=\"2-here\"");
    ASSERT_EQ(run({"--sync", cardFile.string()}), 0) << errors.str();
    // The summary pairs the two versions; the server's is kept locally under a changed name and
    // the local one goes up, so each phone appears once on the server.
    EXPECT_NE(out.str().find("Boris / Boris (server)"), std::string::npos) << out.str();
    EXPECT_NE(readBytes(cardFile).find("[Boris (server)]\r\nPhone=\"2-server\""),
              std::string::npos);
    EXPECT_EQ(count(allCards(server), "TEL:2-here"), 1);
    EXPECT_EQ(count(allCards(server), "TEL:2-server"), 1);
}

TEST_F(SyncRadicaleTest, AWrongPasswordChangesNothing) {
    root.write("Friends.KVE", "[Anna]\r\nPhone=\"111\"\r\n");
    test::ScopedEnvironment wrong("MOVRIK_SYNC_PASSWORD", "wrong");
    // A wrong password gives exit 1, one line naming the server's address, no state file and
    // nothing on the server.
    EXPECT_EQ(syncLinking(), 1);
    const std::string message = errors.str();
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
    EXPECT_EQ(readBytes(cardFile), "[Anna]\r\nPhone=\"111\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(SyncState::pathFor(cardFile)));
    EXPECT_EQ(count(allCards(server), "FN:"), 0);
}

// A connection dropped after ever more bytes, then a sync that goes through: every person
// once on each side.
TEST_F(SyncRadicaleTest, ADroppedConnectionIsFinishedByTheNextSyncWithoutDoubles) {
    std::string persons;
    for (int i = 1; i <= 8; ++i)
        persons += "[Person " + std::to_string(i) + "]\r\nPhone=\"" + std::to_string(i) + "\"\r\n";
    server.putCard("clara.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
    DavLogin login = serverLogin();
    // A five-second timeout makes a connection stalled by the proxy fail soon.
    login.timeout = std::chrono::seconds(5);
    // The proxy drops the connection after this many bytes, so each count cuts the sync at a
    // different point.
    for (const std::size_t cut : {300u, 2000u, 4000u, 7000u, 12000u}) {
        SCOPED_TRACE(cut);
        // Each pass restores the eight persons and removes the state, while the server keeps what
        // earlier passes sent; still, every person must end up there once.
        root.write("Friends.KVE", persons);
        std::filesystem::remove(SyncState::pathFor(cardFile));
        SyncState link;
        link.url = server.addressBookUrl();
        {
            // The proxy lives only in this block, so it is gone before the direct sync.
            test::CuttingProxy proxy(server.port(), cut);
            QtCardDavServer through(proxy.url(server.addressBookPath()), login);
            // A pass may finish before its cut; otherwise only a network error is allowed, and any
            // other exception leaves the test as a failure.
            try {
                SyncSession(through, dialogs, texts, encodings, paths).run(cardFile, link);
            } catch (const CardDavError& error) {
                EXPECT_EQ(error.kind(), CardDavError::Kind::Network) << error.what();
            }
        }
        // Continues from the state the cut sync saved, or from the bare link if it saved none.
        const auto state = SyncState::read(SyncState::pathFor(cardFile));
        QtCardDavServer direct(server.addressBookUrl(), login);
        SyncSession(direct, dialogs, texts, encodings, paths).run(cardFile, state.value_or(link));
        const std::string all = allCards(server);
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(count(all, "FN:Person " + std::to_string(i) + "\r\n"), 1) << i;
        EXPECT_EQ(count(readBytes(cardFile), "[Clara]"), 1);
    }
}

// A sync after one card changed on the server fetches only that card and sends nothing
// back: the bytes exchanged stay far below the address book's size.
TEST_F(SyncRadicaleTest, ASyncAfterOneChangeExchangesOnlyThatCard) {
    std::string persons;
    for (int i = 1; i <= 200; ++i)
        persons += "[Person " + std::to_string(i) + "]\r\nPhone=\"+1 555 " + std::to_string(i) +
                   "\"\r\nEMail=\"person" + std::to_string(i) + "@example.org\"\r\n";
    root.write("Friends.KVE", persons);
    // The linking sync sends all 200 persons and writes a UID into each section.
    ASSERT_EQ(syncLinking(), 0) << errors.str();
    const std::string uidLine = "UID=\"";
    const std::string text = readBytes(cardFile);
    // The first UID value after Person 7's section header is his UID.
    const std::size_t at = text.find(uidLine, text.find("[Person 7]")) + uidLine.size();
    const std::string uid = text.substr(at, text.find('"', at) - at);
    // Changes only Person 7's phone on the server.
    server.putCard(uid + ".vcf", card(uid, "Person 7", "TEL:+1 555 777\r\n"));

    const DavLogin login = serverLogin();
    QtCardDavServer book(server.addressBookUrl(), login);
    const SyncSummary summary = SyncSession(book, dialogs, texts, encodings, paths)
                                    .run(cardFile, *SyncState::read(SyncState::pathFor(cardFile)));
    EXPECT_EQ(summary.downloadedChanged, 1);
    EXPECT_EQ(summary.uploadedChanged + summary.uploadedNew, 0);
    EXPECT_NE(readBytes(cardFile).find("Phone=\"+1 555 777\""), std::string::npos);
    // Counts bytes in both directions on the connection; the message prints the address book's
    // size for comparison.
    const quint64 exchanged = book.connection().bytesSent() + book.connection().bytesReceived();
    EXPECT_LT(exchanged, 8000u) << "the address book holds " << allCards(server).size() << " bytes";
}

// The program itself, killed at several moments of a sync of many persons and started
// again: nothing doubled, nothing lost.
TEST_F(SyncRadicaleTest, TheProgramKilledDuringASyncFinishesWhenStartedAgain) {
    std::string persons;
    for (int i = 1; i <= 300; ++i)
        persons += "[Person " + std::to_string(i) + "]\r\nPhone=\"" + std::to_string(i) + "\"\r\n";
    root.write("Friends.KVE", persons);
    const std::string movrik = MOVRIK_EXECUTABLE;
    // Forks a child that runs the program; --url and --user are passed only while no state file
    // exists, that is, until a run has linked the card file.
    const auto start = [&](bool linking) {
        const pid_t child = fork();
        if (child == 0) {
            const std::string file = cardFile.string();
            const std::string url = server.addressBookUrl();
            if (linking)
                execl(movrik.c_str(), "movrik", "--sync", file.c_str(), "--url", url.c_str(),
                      "--user", server.user().c_str(), static_cast<char*>(nullptr));
            else
                execl(movrik.c_str(), "movrik", "--sync", file.c_str(),
                      static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit leaves without running the test process's exit
            // handlers in the child.
            _exit(127);
        }
        return child;
    };
    for (const int killAfterMs : {300, 800, 1500}) {
        const pid_t child = start(!std::filesystem::exists(SyncState::pathFor(cardFile)));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        // SIGKILL cannot be caught, so the program stops mid-sync with no chance to finish its
        // writes; waitpid reaps the child.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A new person on each side between the runs.
        persons = readBytes(cardFile);
        root.write("Friends.KVE", persons + "[New " + std::to_string(killAfterMs) + "]\r\n");
    }
    // The last run is not killed and must exit normally with 0.
    const pid_t last = start(!std::filesystem::exists(SyncState::pathFor(cardFile)));
    int status = 0;
    waitpid(last, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string all = allCards(server);
    const std::string text = readBytes(cardFile);
    // Each of the 300 persons must appear once on the server and once in the card file.
    for (int i = 1; i <= 300; ++i) {
        EXPECT_EQ(count(all, "FN:Person " + std::to_string(i) + "\r\n"), 1) << i;
        EXPECT_EQ(count(text, "[Person " + std::to_string(i) + "]"), 1) << i;
    }
    // Each person added between runs reached the server once.
    for (const char* name : {"New 300", "New 800", "New 1500"})
        EXPECT_EQ(count(all, std::string("FN:") + name + "\r\n"), 1) << name;
}

} // namespace
} // namespace movrik
