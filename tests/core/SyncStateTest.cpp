// The sync state beside a card file: written and read back whole, and a damaged file refused
// by name.
#include "sync/SyncState.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

SyncState sampleState() {
    SyncState state;
    state.url = "http://127.0.0.1:5232/anna/contacts/";
    state.user = "anna";
    state.token = "http://radicale.org/ns/sync/abc";
    state.codePage = "UTF-8";
    state.entries.push_back({"uid-1", "/anna/contacts/uid-1.vcf", "\"e1\"",
                             "BEGIN:VCARD\r\nFN:Anna\r\nNOTE:line\\nEND-CARD\r\nEND:VCARD\r\n",
                             "0123456789abcdef"});
    // Values with line breaks and backslashes, an empty ETag, no last text.
    state.entries.push_back({"odd\\uid\r\nX=1", "b.vcf", "", "", "fedcba9876543210"});
    return state;
}

TEST(SyncStateTest, WrittenStateReadsBackTheSame) {
    test::TempDir dir;
    const auto path = SyncState::pathFor(dir / "Friends.KVE");
    EXPECT_EQ(path.filename(), "Friends.KVE.sync");
    EXPECT_FALSE(SyncState::read(path)); // not linked yet
    sampleState().write(path);
    EXPECT_EQ(SyncState::read(path), sampleState());
    SyncState empty;
    empty.write(path);
    EXPECT_EQ(SyncState::read(path), empty);
}

TEST(SyncStateTest, TheTrustGivenToAServerIsKeptWithTheLinkAndOldFilesReadWithout) {
    SyncState trusting = sampleState();
    trusting.trustedCertificate =
        "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    trusting.plainHttpAllowed = true;
    test::TempDir dir;
    const auto path = SyncState::pathFor(dir / "Friends.KVE");
    trusting.write(path);
    EXPECT_EQ(SyncState::read(path), trusting);

    // A link that trusts nothing is written as before, and the files of before read as such.
    const std::string old = sampleState().text();
    EXPECT_EQ(old.find("CERTIFICATE"), std::string::npos);
    EXPECT_EQ(old.find("PLAINHTTP"), std::string::npos);
    const std::optional<SyncState> read = SyncState::parse(old);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->trustedCertificate.empty());
    EXPECT_FALSE(read->plainHttpAllowed);

    // Each choice alone.
    for (const auto& [certificate, plainHttp] :
         {std::pair<std::string, bool>{"ab12", false}, {"", true}}) {
        SyncState one = sampleState();
        one.trustedCertificate = certificate;
        one.plainHttpAllowed = plainHttp;
        EXPECT_EQ(SyncState::parse(one.text()), one) << certificate << plainHttp;
    }
}

TEST(SyncStateTest, DamagedStateIsRefusedNamingTheFile) {
    const std::string whole = sampleState().text();
    const std::vector<std::string> damaged = {
        "",
        "not a state\n",
        whole.substr(0, whole.size() - 1),       // cut in the last line
        whole.substr(0, whole.find("END-CARD")), // cut inside a card
        whole.substr(0, whole.find("VCARD=") + 6) + "9999999\n" +
            whole.substr(whole.find("VCARD=") + 8), // a length beyond the file
        whole + "CARD\n",                           // text after the end
        std::string(whole).insert(whole.find("TOKEN="), "PLAINHTTP=maybe\n"),
        std::string(whole).insert(whole.find("TOKEN="), "PLAINHTTP=yes\nCERTIFICATE=ab\n"),
    };
    test::TempDir dir;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        const auto path = dir.write("Friends.KVE.sync", text);
        try {
            SyncState::read(path);
            ADD_FAILURE() << "a damaged state was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_NE(error.reason().find("damaged"), std::string::npos);
        }
    }
}

} // namespace
} // namespace movrik
