// Cards → Sync settings and Sync now: linking the card file to an address book on a Radicale
// server, and syncing with it in the background.
#include "support/CardWindowFixture.h"
#include "support/OtherCardDavClient.h"
#include "support/RadicaleServer.h"
#include "support/ScriptedSecretStore.h"
#include "sync/SyncState.h"
#include "ui/dialog/SyncSettingsDialog.h"
#include "ui/main/SyncCommands.h"
#include "ui/main/SyncLogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <deque>

namespace movrik {
namespace {

// What the user types into the dialog at each opening; nothing stands for Cancel.
struct Typed {
    std::string address;
    std::string user;
    std::string password;
};

class SyncWindowTest : public test::CardWindowFixture {
protected:
    // Transport defaults to Http. SyncCertificateTest passes Https to run the same fixture against
    // a certificate server.
    explicit SyncWindowTest(
        test::RadicaleServer::Transport transport = test::RadicaleServer::Transport::Http)
        : server(transport) {}
    // Tests that need another card file call begin again with their own contents.
    void SetUp() override { begin("[Anna]\r\n"); }

    // Starts the window on this card file, with the test's secret store and dialog script.
    void begin(std::string_view cardFile) {
        // The secret store and the modal script are set again on each begin, so a restarted card
        // file still uses the test's store and queue.
        startWith(cardFile);
        sync().setSecretStore(secrets);
        // Each opening records what the dialog shows, then takes one entry from typed. An empty
        // queue or nullopt returns false as Cancel, while an entry fills the three edits and
        // returns true as OK.
        sync().setModalScript([this](SyncSettingsDialog& dialog) {
            shownLinks.push_back({dialog.address().toStdString(), dialog.user().toStdString(),
                                  dialog.password().toStdString()});
            if (typed.empty())
                return false;
            // Copied before pop_front, because a reference to front() would not survive the pop.
            const std::optional<Typed> next = typed.front();
            typed.pop_front();
            if (!next)
                return false;
            dialog.findChild<QLineEdit*>(QStringLiteral("SyncAddress"))
                ->setText(QString::fromStdString(next->address));
            dialog.findChild<QLineEdit*>(QStringLiteral("SyncUser"))
                ->setText(QString::fromStdString(next->user));
            dialog.findChild<QLineEdit*>(QStringLiteral("SyncPassword"))
                ->setText(QString::fromStdString(next->password));
            return true;
        });
    }

    SyncCommands& sync() { return form().syncCommands(); }
    std::filesystem::path stateFile() const { return programDir() / "cards.KVE.sync"; }
    // Writes a link straight to the state file without the dialog, and stores the password under
    // the same URL and user pair the program looks up. An empty trustedCertificate means no
    // certificate is remembered.
    void link(const std::string& trustedCertificate = {}) {
        SyncState linked;
        linked.url = server.addressBookUrl();
        linked.user = server.user();
        linked.trustedCertificate = trustedCertificate;
        linked.write(stateFile());
        secrets.passwords[{linked.url, linked.user}] = server.password();
    }
    // Waits, the window's events going on, until the sync running has ended.
    bool syncEnds() {
        // Polls every 10 ms for at most 60,000 ms of waiting (6,000 rounds). QTest::qWait
        // processes events while it waits, so work reaching the window is handled between checks.
        for (int waited = 0; waited < 60'000 && sync().isRunning(); waited += 10)
            QTest::qWait(10);
        // False if the sync is still running after the limit, so ASSERT_TRUE(syncEnds()) fails
        // instead of hanging.
        return !sync().isRunning();
    }
    std::string address() {
        // The Address edit of the card currently shown.
        return control<QPlainTextEdit>("Address")->toPlainText().toStdString();
    }
    std::string text(std::string_view key, std::initializer_list<std::string_view> values = {}) {
        return state.texts.text(key, values);
    }

    test::RadicaleServer server;
    test::ScriptedSecretStore secrets;
    std::deque<std::optional<Typed>> typed;
    std::vector<Typed> shownLinks;
};

TEST_F(SyncWindowTest, LinksTheCardFileToTheAddressBookFoundOnTheServer) {
    typed.push_back(Typed{server.rootUrl(), server.user(), server.password()});
    press("movrik_sync_settings");

    const std::optional<SyncState> link = SyncState::read(stateFile());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, server.addressBookUrl());
    EXPECT_EQ(link->user, server.user());
    EXPECT_EQ(test::readBytes(stateFile()).find(server.password()), std::string::npos)
        << "never the password";
    EXPECT_EQ(secrets.passwords.at({server.addressBookUrl(), server.user()}), server.password());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Information");
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncLinked, {server.addressBookUrl()}));

    // Opened again, the dialog shows the link with its kept password.
    press("movrik_sync_settings");
    ASSERT_EQ(shownLinks.size(), 2u);
    EXPECT_EQ(shownLinks[1].address, server.addressBookUrl());
    EXPECT_EQ(shownLinks[1].user, server.user());
    EXPECT_EQ(shownLinks[1].password, server.password());
}

TEST_F(SyncWindowTest, AWrongPasswordIsSaidAndNothingIsKeptUntilTheServerAcceptsOne) {
    typed.push_back(Typed{server.addressBookUrl(), server.user(), "wrong"});
    typed.push_back(std::nullopt);
    press("movrik_sync_settings");

    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    EXPECT_TRUE(secrets.passwords.empty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Message");
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncAuthenticationError,
                                            {"127.0.0.1:" + std::to_string(server.port())}));
    ASSERT_EQ(shownLinks.size(), 2u);
    EXPECT_EQ(shownLinks[1].password, "wrong") << "the dialog comes back with what was typed";
}

TEST_F(SyncWindowTest, WithoutASecretStoreTheLinkIsKeptAndThePasswordIsNot) {
    secrets.available = false;
    typed.push_back(Typed{server.addressBookUrl(), server.user(), server.password()});
    press("movrik_sync_settings");

    ASSERT_TRUE(SyncState::read(stateFile()));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncNoSecretStore, {server.addressBookUrl()}));
}

TEST_F(SyncWindowTest, WarnsBeforePlainHttpAwayFromThisMachineAndRefusesAnEmptyField) {
    typed.push_back(Typed{"http://192.0.2.1/dav/", "anna", "secret"});
    typed.push_back(Typed{server.addressBookUrl(), "", "secret"});
    typed.push_back(std::nullopt);
    // The queued No answers the plain-http question. No leads back to the dialog, which then gets
    // the empty-user entry and finally the nullopt, giving three openings.
    dialogs.answer(Answer::No);
    press("movrik_sync_settings");

    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    EXPECT_TRUE(secrets.passwords.empty());
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // Compares the whole shown dialog: kind, title, text and default button, the last being No.
    EXPECT_EQ(dialogs.shown()[0],
              (test::ScriptedDialogs::Shown{"YesNo", text(OwnText::Question),
                                            text(OwnText::SyncAllowPlainHttp, {"192.0.2.1"}),
                                            Answer::No}));
    EXPECT_EQ(dialogs.shown()[1].text, text(OwnText::SyncIncomplete));
    EXPECT_EQ(shownLinks.size(), 3u) << "No goes back to the dialog";
}

TEST_F(SyncWindowTest, SyncNowWarnsBeforePlainHttpAwayFromThisMachineAndRemembersYes) {
    SyncState away;
    away.url = "http://192.0.2.1/anna/contacts/";
    away.user = "anna";
    away.write(stateFile());
    // The exact bytes are kept to prove No leaves the state file untouched.
    const std::string before = test::readBytes(stateFile());
    // Without a kept password, Sync now must ask for one through the dialog.
    secrets.available = false;

    // No: nothing is sent, nothing changes.
    dialogs.answer(Answer::No);
    press("movrik_sync_now");
    EXPECT_FALSE(sync().isRunning());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncAllowPlainHttp, {"192.0.2.1"}));
    EXPECT_EQ(dialogs.shown()[0].defaultButton, Answer::No);
    EXPECT_TRUE(shownLinks.empty()) << "no password asked for";
    EXPECT_EQ(test::readBytes(stateFile()), before);

    // Yes is remembered with the link before anything is sent; the password is not given
    // here, so nothing is.
    dialogs.clearShown();
    // With Yes, plainHttpAllowed is saved, then the dialog opens for the password. The queue is
    // empty, so it is cancelled and no sync starts.
    dialogs.answer(Answer::Yes);
    press("movrik_sync_now");
    EXPECT_FALSE(sync().isRunning());
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(shownLinks.size(), 1u) << "the password is asked for";
    std::optional<SyncState> remembered = SyncState::read(stateFile());
    ASSERT_TRUE(remembered);
    EXPECT_TRUE(remembered->plainHttpAllowed);
    // Clearing the flag and comparing with away shows the flag is the only field that changed.
    remembered->plainHttpAllowed = false;
    EXPECT_EQ(remembered, away) << "nothing else changed";

    // Asked no more.
    dialogs.clearShown();
    // The third press asks nothing about http and goes straight to the password dialog, which is
    // again cancelled.
    press("movrik_sync_now");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(shownLinks.size(), 2u);
}

TEST_F(SyncWindowTest, ANewAddressBookForgetsTheOldPairingAndTheOldPassword) {
    SyncState old;
    old.url = "http://127.0.0.1:1/old/book/";
    old.user = "anna";
    old.token = "old-token";
    old.entries.push_back({.uid = "u1",
                           .href = "/old/book/u1.vcf",
                           .etag = "\"1\"",
                           .vcard = "BEGIN:VCARD\r\nEND:VCARD\r\n",
                           .personHash = "h"});
    old.write(stateFile());
    secrets.passwords[{old.url, old.user}] = "old";

    typed.push_back(Typed{server.addressBookUrl(), server.user(), server.password()});
    press("movrik_sync_settings");

    const std::optional<SyncState> link = SyncState::read(stateFile());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, server.addressBookUrl());
    EXPECT_TRUE(link->token.empty());
    EXPECT_TRUE(link->entries.empty());
    EXPECT_EQ(secrets.passwords.count({old.url, old.user}), 0u);
    EXPECT_EQ(shownLinks[0].password, "old");
}

TEST_F(SyncWindowTest, SyncNowRunsInTheBackgroundBothWaysAndRedrawsTheShownCard) {
    // Anna has an address and Boris none. The server gets Clara alone, so both directions are
    // exercised.
    begin("[Anna]\r\nAddress=\"Garden Street 1\"\r\n[Boris]\r\n");
    link();
    // 201 means the server created the card.
    ASSERT_EQ(server
                  .putCard("clara.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:clara-1\r\n"
                                        "FN:Clara\r\nEND:VCARD\r\n")
                  .status,
              201);

    press("movrik_sync_now");
    // Checked right after the press, which shows that the press returns while the sync still runs.
    EXPECT_TRUE(sync().isRunning()) << "the sync runs beside the window";
    EXPECT_FALSE(form().centralWidget()->isEnabled()) << "no edits while the card file is synced";
    EXPECT_FALSE(item("file_save")->isEnabled());
    ASSERT_TRUE(syncEnds());
    EXPECT_TRUE(form().centralWidget()->isEnabled());
    EXPECT_TRUE(item("file_save")->isEnabled());
    // GoogleTest builds the streamed text only when the check fails, so front() is reached only
    // when some dialog was shown.
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text;
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Anna", "Boris", "Clara"}));
    EXPECT_NE(test::readBytes(cardFile()).find("[Clara]"), std::string::npos);
    EXPECT_FALSE(form().statusBar()->currentMessage().isEmpty());

    // Anna changes on the server; F5 brings the change to the card shown.
    choosePerson(0);
    ASSERT_EQ(address(), "Garden Street 1");
    // Anna's server name is taken from the synced entry whose vCard has FN:Anna. For example, an
    // href of "/a/b/u1.vcf" gives "u1.vcf" after the last slash.
    const std::optional<SyncState> synced = SyncState::read(stateFile());
    ASSERT_TRUE(synced);
    ASSERT_EQ(synced->entries.size(), 3u);
    std::string annaHref;
    for (const SyncEntry& entry : synced->entries)
        if (entry.vcard.find("FN:Anna") != std::string::npos)
            annaHref = entry.href;
    ASSERT_FALSE(annaHref.empty());
    const std::string name = annaHref.substr(annaHref.rfind('/') + 1);
    std::string changed = server.getCard(name).body;
    const std::size_t street = changed.find("Garden Street 1");
    ASSERT_NE(street, std::string::npos) << changed;
    // 15 is the length of "Garden Street 1", which is replaced whole by the new street.
    changed.replace(street, 15, "Harbour Road 9");
    // Dividing by 100 accepts any 2xx status for the update.
    ASSERT_EQ(server.putCard(name, changed).status / 100, 2);

    EXPECT_EQ(item("movrik_sync_now")->shortcut(), QKeySequence(Qt::Key_F5));
    press("movrik_sync_now");
    ASSERT_TRUE(syncEnds());
    // The shown card changes without choosing Anna again, so the sync redraws the card on screen.
    EXPECT_EQ(address(), "Harbour Road 9");
    EXPECT_NE(test::readBytes(cardFile()).find("Harbour Road 9"), std::string::npos);
}

TEST_F(SyncWindowTest, WithoutAKeptPasswordSyncNowAsksForItAndAWrongOneChangesNothing) {
    begin("[Anna]\r\n");
    link();
    secrets.available = false;
    // The address and user are left empty. The test checks that the dialog opened prefilled with
    // the link and that the server refused the password.
    typed.push_back(Typed{"", "", "wrong"});

    // bSync starts Sync now here, like the menu command.
    press("bSync");
    ASSERT_TRUE(syncEnds());
    ASSERT_EQ(shownLinks.size(), 1u);
    EXPECT_EQ(shownLinks[0].address, server.addressBookUrl()) << "the link is shown";
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncAuthenticationError,
                                            {"127.0.0.1:" + std::to_string(server.port())}));
    // The card file is byte for byte what begin wrote, so a refused password changes nothing.
    EXPECT_EQ(test::readBytes(cardFile()), "[Anna]\r\n");
    EXPECT_TRUE(form().centralWidget()->isEnabled());
}

TEST_F(SyncWindowTest, SyncNowOnAnUnlinkedCardFileLinksItAndSyncsWithThePasswordJustTyped) {
    secrets.available = false;
    // The root URL is typed on an unlinked card file, so Sync now first links through the dialog.
    // The password just typed is then used for the sync, because the store keeps none.
    typed.push_back(Typed{server.rootUrl(), server.user(), server.password()});

    press("movrik_sync_now");
    ASSERT_TRUE(syncEnds());
    EXPECT_EQ(shownLinks.size(), 1u) << "the password is asked once, not again for the sync";
    EXPECT_EQ(shownKinds(), std::vector<std::string>{"Information"});
    const std::optional<SyncState> synced = SyncState::read(stateFile());
    ASSERT_TRUE(synced);
    EXPECT_EQ(synced->entries.size(), 1u) << "Anna went up";
}

TEST_F(SyncWindowTest, ClosingTheWindowDuringASyncStopsItAndLeavesTheFilesWhole) {
    std::string persons;
    // Sixty persons give the sync enough work that stop is likely reached while it still runs.
    for (int i = 0; i < 60; ++i)
        persons += "[Person " + std::to_string(i) + "]\r\n";
    begin(persons);
    link();
    press("movrik_sync_now");
    ASSERT_TRUE(sync().isRunning());
    QTest::qWait(300);
    // The next line checks at once that nothing runs, so stop returns only after the sync has
    // ended.
    sync().stop();
    EXPECT_FALSE(sync().isRunning());
    // The card file still starts with the first person, and the state file still reads, so neither
    // was left half written.
    EXPECT_EQ(test::readBytes(cardFile()).substr(0, persons.size()).find("[Person 0]"), 0u);
    EXPECT_TRUE(SyncState::read(stateFile()));
}

// As a user would do it: the sample card file linked from the window and synced, a person
// changed in the address book with another program (vdirsyncer and khard), and Sync now shows
// the change on the card, with no person twice.
TEST_F(SyncWindowTest, AChangeMadeWithAnotherAddressBookProgramArrivesOnTheCard) {
    // Skips with the first missing package when the other address book program cannot run here.
    const std::vector<std::string> missing = test::OtherCardDavClient::missingPackages();
    if (!missing.empty())
        GTEST_SKIP() << "not installed: " << missing.front()
                     << " (scripts/install-deps installs it)";
    begin(test::readBytes(std::filesystem::path(MOVRIK_RESOURCES_DIR) / "sample" / "Friends.KVE"));
    typed.push_back(Typed{server.rootUrl(), server.user(), server.password()});
    press("movrik_sync_settings");
    ASSERT_EQ(shownKinds(), std::vector<std::string>{"Information"}) << "linked";
    dialogs.clearShown();
    press("movrik_sync_now");
    ASSERT_TRUE(syncEnds());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text;
    const QStringList persons = nameBoxItems(form());
    // The sample has at least four persons, including the two edited below.
    ASSERT_GE(persons.size(), 4);

    // The other client syncs its own copy of the address book with the same credentials.
    test::OtherCardDavClient other(server.addressBookUrl(), server.user(), server.password());
    other.sync();
    std::vector<std::string> listed = other.names();
    std::vector<std::string> expected;
    for (const QString& person : persons)
        expected.push_back(person.toStdString());
    // Both lists are sorted, since the two programs list persons in different orders.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << "the other program sees every person by name";

    // Each edit replaces the old text with the new text on the named person, then the other client
    // sends the edits up.
    other.edit("John Smith", "+44 117 496 0123", "+44 117 496 9999");
    other.edit("Анна Петрова", "Садовая", "Морская");
    other.sync();

    // John Smith is shown before the sync, so the phone check below sees the redrawn card.
    choosePerson(persons.indexOf(QStringLiteral("John Smith")));
    press("movrik_sync_now");
    ASSERT_TRUE(syncEnds());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text;
    EXPECT_EQ(nameBoxItems(form()), persons) << "nobody twice, nobody lost";
    // Item 0 of the Phone box is the first phone, changed by the other program.
    EXPECT_EQ(control<QComboBox>("Phone")->itemText(0), QStringLiteral("+44 117 496 9999"));
    choosePerson(persons.indexOf(QStringLiteral("Анна Петрова")));
    EXPECT_TRUE(address().find("Морская") != std::string::npos) << address();
    EXPECT_NE(test::readBytes(cardFile()).find("\xcc\xee\xf0\xf1\xea\xe0\xff"), std::string::npos)
        << "the card file keeps its code page";
}

// The same against a server whose certificate no system authority signed.
class SyncCertificateTest : public SyncWindowTest {
protected:
    // Runs every inherited test setup against the Https server.
    SyncCertificateTest() : SyncWindowTest(test::RadicaleServer::Transport::Https) {}

    // Host and port, in the same form the messages use.
    std::string serverName() const { return "127.0.0.1:" + std::to_string(server.port()); }
    // The expected trust question, with the server's fingerprint formatted by fingerprintShown.
    std::string question() {
        return text(OwnText::SyncTrustCertificate,
                    {serverName(),
                     fingerprintShown(QByteArray::fromStdString(server.certificateFingerprint()))});
    }
};

TEST_F(SyncCertificateTest, SyncNowAsksToTrustARefusedCertificateAndRemembersYes) {
    const std::string fingerprint = server.certificateFingerprint();
    // A remembered value that is not the server's fingerprint, so it must not count as trust.
    const std::string other(64, 'a');
    struct Case {
        const char* name;
        std::string remembered;
        std::optional<Answer> answer; // nothing: no question
        bool synced;
    };
    for (const Case& c : {Case{"none remembered, No", "", Answer::No, false},
                          Case{"another one remembered, No", other, Answer::No, false},
                          Case{"none remembered, Yes", "", Answer::Yes, true},
                          Case{"another one remembered, Yes", other, Answer::Yes, true},
                          Case{"this one remembered", fingerprint, std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts the card file and the link again, so one case's answer or trust does
        // not carry into the next.
        begin("[Anna]\r\n");
        link(c.remembered);
        const std::string cardsBefore = test::readBytes(cardFile());
        const std::string stateBefore = test::readBytes(stateFile());
        dialogs.clearShown();
        if (c.answer)
            dialogs.answer(*c.answer);

        press("movrik_sync_now");
        ASSERT_TRUE(syncEnds());

        // A question appears only in the cases that give an answer. When this certificate is
        // remembered, nothing is asked.
        ASSERT_EQ(dialogs.shown().size(), c.answer ? 1u : 0u);
        if (c.answer)
            EXPECT_EQ(dialogs.shown()[0],
                      (test::ScriptedDialogs::Shown{"YesNo", text(OwnText::Question), question(),
                                                    Answer::No}));
        const std::optional<SyncState> after = SyncState::read(stateFile());
        ASSERT_TRUE(after);
        if (c.synced) {
            // Yes stores this certificate's fingerprint, replacing any other one remembered.
            EXPECT_EQ(after->trustedCertificate, fingerprint);
            ASSERT_EQ(after->entries.size(), 1u) << "Anna went up";
            EXPECT_FALSE(after->entries[0].etag.empty());
            // UID= in the card file shows the uploaded person got its sync identity written back.
            EXPECT_NE(test::readBytes(cardFile()).find("UID="), std::string::npos);
        } else {
            // After No, both files are byte for byte as before the press.
            EXPECT_EQ(test::readBytes(cardFile()), cardsBefore);
            EXPECT_EQ(test::readBytes(stateFile()), stateBefore);
        }
        EXPECT_TRUE(form().centralWidget()->isEnabled());
        // Fails if the queued answer was never asked for.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(SyncCertificateTest, LinkingAsksToTrustARefusedCertificateAndKeepsTheChoice) {
    // The same entry is typed twice: the first trust question gets No, which reopens the dialog,
    // and the second gets Yes, which links.
    typed.push_back(Typed{server.rootUrl(), "anna", "Pa55-word"});
    typed.push_back(Typed{server.rootUrl(), "anna", "Pa55-word"});
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes);
    press("movrik_sync_settings");

    ASSERT_EQ(shownLinks.size(), 2u) << "No goes back to the dialog";
    // Two trust questions, then the linked message.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].text, question());
    EXPECT_EQ(dialogs.shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(dialogs.shown()[1].text, question());
    EXPECT_EQ(dialogs.shown()[2].text, text(OwnText::SyncLinked, {server.addressBookUrl()}));
    const std::optional<SyncState> link = SyncState::read(stateFile());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, server.addressBookUrl());
    EXPECT_EQ(link->trustedCertificate, server.certificateFingerprint());

    // The settings opened again keep the trust without asking.
    dialogs.clearShown();
    // Reopening with the address book URL asks no trust question, because the fingerprint kept
    // with the link matches. The state file is left equal to the first link.
    typed.push_back(Typed{server.addressBookUrl(), "anna", "Pa55-word"});
    press("movrik_sync_settings");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Information");
    EXPECT_EQ(SyncState::read(stateFile()), link);
}

} // namespace
} // namespace movrik
