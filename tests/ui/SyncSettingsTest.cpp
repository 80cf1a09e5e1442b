// Cards → Sync settings: linking the card file to an address book on a Radicale server.
#include "support/CardWindowFixture.h"
#include "support/RadicaleServer.h"
#include "support/ScriptedSecretStore.h"
#include "sync/SyncState.h"
#include "ui/dialog/SyncSettingsDialog.h"
#include "ui/main/SyncCommands.h"

#include <QLineEdit>

#include <deque>

namespace movrik {
namespace {

// What the user types into the dialog at each opening; nothing stands for Cancel.
struct Typed {
    std::string address;
    std::string user;
    std::string password;
};

class SyncSettingsTest : public test::CardWindowFixture {
protected:
    // The secret store and the modal script are set after the card file is started, so every
    // settings press in these tests goes through both.
    void SetUp() override {
        startWith("[Anna]\r\n");
        sync().setSecretStore(secrets);
        // Each opening of the settings dialog first records what it shows, then takes one entry
        // from the front of typed. An empty queue or a nullopt entry returns false, which acts as
        // Cancel. An entry fills the three edits and returns true, which acts as OK.
        sync().setModalScript([this](SyncSettingsDialog& dialog) {
            // Recording comes before the queue check, so shownLinks counts every opening,
            // including cancelled ones. For example, a wrong password followed by nullopt records
            // two openings.
            shownLinks.push_back({dialog.address().toStdString(), dialog.user().toStdString(),
                                  dialog.password().toStdString()});
            if (typed.empty())
                return false;
            // The entry is copied out before pop_front, because a reference to front() would not
            // survive the pop.
            const std::optional<Typed> next = typed.front();
            typed.pop_front();
            if (!next)
                return false;
            // findChild finds the edits by their object names SyncAddress, SyncUser and
            // SyncPassword, so these names must match the dialog's.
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
    // No file at this path means nothing was linked. Several tests check for exactly that.
    std::filesystem::path stateFile() const { return programDir() / "cards.KVE.sync"; }
    // Formats an OwnText key with its placeholder values through the fixture's texts, so
    // expectations compare against the exact message the program produces.
    std::string text(std::string_view key, std::initializer_list<std::string_view> values = {}) {
        return state.texts.text(key, values);
    }

    test::RadicaleServer server;
    test::ScriptedSecretStore secrets;
    // One entry per dialog opening, used front first. nullopt stands for Cancel.
    std::deque<std::optional<Typed>> typed;
    // What each opening showed before anything was typed, in order of opening.
    std::vector<Typed> shownLinks;
};

TEST_F(SyncSettingsTest, LinksTheCardFileToTheAddressBookFoundOnTheServer) {
    // The server root is typed, but the link kept is the address book URL, so the address book is
    // found from the root.
    typed.push_back(Typed{server.rootUrl(), server.user(), server.password()});
    press("movrik_sync_settings");

    const std::optional<SyncState> link = SyncState::read(stateFile());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, server.addressBookUrl());
    EXPECT_EQ(link->user, server.user());
    // The whole state file is searched as raw bytes, so the password appears in no field of it.
    EXPECT_EQ(test::readBytes(stateFile()).find(server.password()), std::string::npos)
        << "never the password";
    // The password is kept under the pair of address book URL and user, not under the URL that was
    // typed.
    EXPECT_EQ(secrets.passwords.at({server.addressBookUrl(), server.user()}), server.password());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Information");
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncLinked, {server.addressBookUrl()}));

    // Opened again, the dialog shows the link with its kept password.
    press("movrik_sync_settings");
    // The second press finds the queue empty, so that opening is only recorded and cancelled.
    // Entry 1 is the prefilled link.
    ASSERT_EQ(shownLinks.size(), 2u);
    EXPECT_EQ(shownLinks[1].address, server.addressBookUrl());
    EXPECT_EQ(shownLinks[1].user, server.user());
    EXPECT_EQ(shownLinks[1].password, server.password());
}

TEST_F(SyncSettingsTest, AWrongPasswordIsSaidAndNothingIsKeptUntilTheServerAcceptsOne) {
    // The server refuses this password. The dialog then opens again with what was typed, and the
    // nullopt that follows cancels it.
    typed.push_back(Typed{server.addressBookUrl(), server.user(), "wrong"});
    typed.push_back(std::nullopt);
    press("movrik_sync_settings");

    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    EXPECT_TRUE(secrets.passwords.empty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Message");
    // The error names only host and port, not the full address book URL.
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncAuthenticationError,
                                            {"127.0.0.1:" + std::to_string(server.port())}));
    ASSERT_EQ(shownLinks.size(), 2u);
    EXPECT_EQ(shownLinks[1].password, "wrong") << "the dialog comes back with what was typed";
}

TEST_F(SyncSettingsTest, WithoutASecretStoreTheLinkIsKeptAndThePasswordIsNot) {
    // The store refuses passwords here, yet the link is still written and the message says the
    // password was not kept.
    secrets.available = false;
    typed.push_back(Typed{server.addressBookUrl(), server.user(), server.password()});
    press("movrik_sync_settings");

    ASSERT_TRUE(SyncState::read(stateFile()));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncNoSecretStore, {server.addressBookUrl()}));
}

TEST_F(SyncSettingsTest, RefusesPlainHttpAwayFromThisMachineAndAnEmptyField) {
    // Plain http to an address other than this machine is refused with a message naming the host.
    // The second entry's empty user is refused as incomplete, and nullopt ends the loop.
    typed.push_back(Typed{"http://192.0.2.1/dav/", "anna", "secret"});
    typed.push_back(Typed{server.addressBookUrl(), "", "secret"});
    typed.push_back(std::nullopt);
    press("movrik_sync_settings");

    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, text(OwnText::SyncPlainHttp, {"192.0.2.1"}));
    EXPECT_EQ(dialogs.shown()[1].text, text(OwnText::SyncIncomplete));
}

TEST_F(SyncSettingsTest, ANewAddressBookForgetsTheOldPairingAndTheOldPassword) {
    // An earlier link with a pairing token and one synced entry, whose password is kept under the
    // old URL and user.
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
    // Linking to another address book drops the token and entries, so the next sync starts fresh
    // against the new book.
    EXPECT_TRUE(link->token.empty());
    EXPECT_TRUE(link->entries.empty());
    EXPECT_EQ(secrets.passwords.count({old.url, old.user}), 0u);
    // The first opening showed the old link's password, read from the store under the old pair
    // before it was removed.
    EXPECT_EQ(shownLinks[0].password, "old");
}

} // namespace
} // namespace movrik
