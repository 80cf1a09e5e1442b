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
