// One sync of a card file with an address book, against an address book in memory: both
// ways, deletions, conflicts, servers that rewrite cards or give no ETag, and syncs cut off
// at every request.
#include "sync/SyncSession.h"
#include "i18n/LangTexts.h"
#include "platform/FileError.h"
#include "support/FakeCardDavServer.h"
#include "support/Latin1Encoding.h"
#include "support/PlainPathResolver.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// UTF-8 card files hold UTF-8 as it is.
class Utf8Text : public TextEncoding {
public:
    // The text goes through unchanged, so no letter is ever lost and lost is always false.
    std::string fromUtf8(std::string_view utf8, bool& lost) const override {
        lost = false;
        return std::string(utf8);
    }
    bool keepsAscii() const override { return true; }
    std::string toUtf8(std::string_view text) const override { return std::string(text); }
    // No conversion is offered for any named charset: every call gives nullopt.
    std::optional<std::string> charsetToUtf8(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};

// Builds a vCard 3.0 with CRLF line ends, and extra lines go between FN and END. For example
// card("b", "Boris") gives "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:b\r\nFN:Boris\r\nEND:VCARD\r\n". An
// empty uid leaves out the UID line, so the card can only pair by name.
std::string card(const std::string& uid, const std::string& name, const std::string& more = {}) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + (uid.empty() ? "" : "UID:" + uid + "\r\n") +
           "FN:" + name + "\r\n" + more + "END:VCARD\r\n";
}

// How many sections of this name the card file's text has.
int sections(const std::string& text, const std::string& name) {
    // The search restarts one byte past each hit, so a hit is never counted twice. The closing
    // bracket in the pattern keeps "[Boris (server)]" from counting as Boris.
    int found = 0;
    for (std::size_t at = 0; (at = text.find("[" + name + "]", at)) != std::string::npos; ++at)
        ++found;
    return found;
}

class SyncSessionTest : public ::testing::Test {
protected:
    // Each call builds a new SyncSession, so only the card file and its state file carry anything
    // from one sync to the next. With no state file yet, a fresh state with only url and user is
    // used, as for a first link.
    SyncSummary sync(test::FakeCardDavServer& on, const std::filesystem::path& file,
                     SyncSession::ManyDeletionsRule rule = SyncSession::ManyDeletionsRule::Ask,
                     const std::atomic<bool>* cancel = nullptr) {
        SyncSession session(on, dialogs, texts, encodings, paths);
        session.setManyDeletionsRule(rule);
        session.setCancel(cancel);
        std::optional<SyncState> state = SyncState::read(SyncState::pathFor(file));
        if (!state) {
            state.emplace();
            state->url = "http://127.0.0.1:5232/book/";
            state->user = "anna";
        }
        return session.run(file, *state);
    }
    SyncSummary sync() { return sync(server, cardFile); }
    std::string text() const { return test::readBytes(cardFile); }
    // Replaces only the first occurrence. If from is missing, the ASSERT fails the test and
    // returns at once, before anything is written.
    void edit(const std::string& from, const std::string& to) {
        std::string changed = text();
        const std::size_t at = changed.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        changed.replace(at, from.size(), to);
        dir.write("Friends.KVE", changed);
    }

    test::TempDir dir;
    test::FakeCardDavServer server;
    test::ScriptedDialogs dialogs;
    LangTexts texts;
    test::Latin1Encoding latin1;
    Utf8Text utf8;
    // Members are built in declaration order, so latin1 and utf8 must be declared above encodings,
    // which is built from them.
    CardEncodings encodings{latin1, utf8};
    // Built from dir.path(), so dir must be declared before it.
    test::PlainPathResolver paths{dir.path()};
    std::filesystem::path cardFile = dir / "Friends.KVE";
};

// Four persons with CRLF line ends; only Boris has a UID.
constexpr std::string_view Friends = "[Anna]\r\nPhone=\"111\"\r\n"
                                     "[Boris]\r\nPhone=\"222\"\r\nUID=\"boris-1\"\r\n"
                                     "[Dmitri]\r\nPhone=\"444\"\r\n"
                                     "[Elena]\r\nPhone=\"555\"\r\n";

// Boris pairs by UID and Anna by name, since her card has no UID. Clara comes down, and Dmitri and
// Elena go up: five cards in all, with no one doubled on either side.
TEST_F(SyncSessionTest, FirstSyncGoesBothWaysAndPairsWithoutDoubling) {
    dir.write("Friends.KVE", Friends);
    server.putFromElsewhere("b.vcf", card("boris-1", "Boris", "TEL:222\r\nORG:Firm\r\n"));
    server.putFromElsewhere("anna.vcf", card("", "Anna", "TEL:111\r\nNOTE:from the phone\r\n"));
    server.putFromElsewhere("clara.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
    const SyncSummary first = sync();
    EXPECT_EQ(first.downloadedNew, 1);
    EXPECT_EQ(first.uploadedNew, 2); // Dmitri, Elena
    EXPECT_EQ(server.cards.size(), 5u);
    for (const char* name : {"Anna", "Boris", "Clara", "Dmitri", "Elena"}) {
        EXPECT_EQ(server.count("FN:" + std::string(name) + "\r\n"), 1) << name;
        EXPECT_EQ(sections(text(), name), 1) << name;
    }
    // The card paired by name takes the person's UID; the card keeps its note.
    EXPECT_EQ(server.count("NOTE:from the phone"), 1);
    EXPECT_EQ(server.count("ORG:Firm"), 1);
    EXPECT_NE(text().find("[Clara]\r\nPhone=\"333\"\r\nUID=\"clara-1\"\r\n"), std::string::npos);

    // A second sync with nothing changed must not send a single PUT.
    const int puts = server.puts;
    const SyncSummary again = sync();
    EXPECT_EQ(again.uploadedNew + again.uploadedChanged + again.downloadedNew +
                  again.downloadedChanged,
              0);
    EXPECT_EQ(server.puts, puts);
}

TEST_F(SyncSessionTest, ChangesAndDeletionsOnEachSideArrive) {
    // Two deletions among seven persons ask nothing.
    dir.write("Friends.KVE", std::string(Friends) + "[Ivan]\r\n[Jana]\r\n");
    server.putFromElsewhere("b.vcf", card("boris-1", "Boris", "TEL;TYPE=CELL:222\r\nORG:Firm\r\n"));
    server.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
    sync();
    // Clara changes there and Boris's phone changes here. The upload keeps the card's TYPE=CELL
    // and ORG lines and changes only the number.
    server.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:334\r\n"));
    edit("Phone=\"222\"", "Phone=\"229\"");
    const SyncSummary changed = sync();
    EXPECT_EQ(changed.downloadedChanged, 1);
    EXPECT_EQ(changed.uploadedChanged, 1);
    EXPECT_NE(text().find("[Clara]\r\nPhone=\"334\""), std::string::npos);
    EXPECT_EQ(server.cards["/book/b.vcf"].vcard,
              card("boris-1", "Boris", "TEL;TYPE=CELL:229\r\nORG:Firm\r\n"));

    // Clara is removed on the server and Anna from the file, so each side has one deletion to pass
    // across.
    server.removeFromElsewhere("/book/c.vcf");
    edit("[Anna]\r\nPhone=\"111\"\r\n", "");
    const SyncSummary deleted = sync();
    EXPECT_EQ(deleted.deletedHere, 1);
    EXPECT_EQ(deleted.deletedThere, 1);
    EXPECT_EQ(sections(text(), "Clara"), 0);
    EXPECT_EQ(server.count("FN:Anna"), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SyncSessionTest, AConflictKeepsBothVersions) {
    dir.write("Friends.KVE", Friends);
    sync();
    // The card at boris-1.vcf changes on the server while Boris changes here, so both differ from
    // the last sync.
    server.putFromElsewhere("boris-1.vcf", card("boris-1", "Boris", "TEL:2-server\r\n"));
    edit("Phone=\"222\"", "Phone=\"2-here\"");
    const SyncSummary summary = sync();
    ASSERT_EQ(summary.conflicts.size(), 1u);
    EXPECT_EQ(summary.conflicts[0], "Boris / Boris (server)");
    // Both versions survive. The local Boris keeps the local phone, and a new "Boris (server)"
    // section takes the server's phone and UID; the server ends up with one card of each phone.
    EXPECT_NE(text().find("[Boris]\r\nPhone=\"2-here\""), std::string::npos);
    EXPECT_NE(text().find("[Boris (server)]\r\nPhone=\"2-server\"\r\nUID=\"boris-1\""),
              std::string::npos);
    EXPECT_EQ(server.count("TEL:2-server"), 1);
    EXPECT_EQ(server.count("TEL:2-here"), 1);
    // Settled: the next sync has nothing to do.
    const SyncSummary after = sync();
    EXPECT_TRUE(after.conflicts.empty());
    EXPECT_EQ(after.uploadedNew + after.uploadedChanged + after.downloadedNew, 0);
}

TEST_F(SyncSessionTest, OwnUploadsRewrittenOrWithoutETagDoNotComeBack) {
    dir.write("Friends.KVE", Friends);
    server.givesEtagOnPut = false;
    // The server adds PRODID and REV lines to each card it stores and, with givesEtagOnPut off,
    // returns no ETag. The next sync must still see no change on either side.
    server.rewrite = [](const std::string& vcard) {
        std::string text = vcard;
        text.insert(text.find("FN:"), "PRODID:-//Server//EN\r\nREV:20260101T000000Z\r\n");
        return text;
    };
    sync();
    const std::string before = text();
    const SyncSummary again = sync();
    EXPECT_EQ(again.downloadedChanged + again.downloadedNew + again.uploadedChanged, 0);
    EXPECT_EQ(text(), before);
    // A change here still goes up onto the server's text.
    edit("Phone=\"444\"", "Phone=\"445\"");
    EXPECT_EQ(sync().uploadedChanged, 1);
    EXPECT_EQ(server.count("TEL:445"), 1);
}

TEST_F(SyncSessionTest, WithoutSyncCollectionTheETagListServes) {
    // With no sync-collection, changes must come from comparing the ETag list. fetchedCards is
    // reset below so that only the second sync's fetches are counted.
    server.offersSyncCollection = false;
    dir.write("Friends.KVE", Friends);
    server.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
    sync();
    server.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:334\r\n"));
    server.fetchedCards = 0;
    EXPECT_EQ(sync().downloadedChanged, 1);
    EXPECT_EQ(server.fetchedCards, 1); // only the changed card
    server.removeFromElsewhere("/book/c.vcf");
    EXPECT_EQ(sync().deletedHere, 1);
}

// Cut off at each request in turn (as a dropped connection, and as the program killed, which
// writes nothing more), then synced again: every person is once on each side.
TEST_F(SyncSessionTest, ASyncCutOffAnywhereIsFinishedByTheNextWithoutDoubles) {
    // For each way of being cut off, cut grows until a sync runs through without reaching the
    // failure point; that run ends the inner loop. Every run uses its own folder and server, so
    // runs share nothing.
    for (const bool killed : {false, true}) {
        for (int cut = 0;; ++cut) {
            SCOPED_TRACE(std::string(killed ? "killed" : "dropped") + " after request " +
                         std::to_string(cut));
            test::TempDir place;
            const auto file = place.write("Friends.KVE", Friends);
            test::FakeCardDavServer book;
            book.putFromElsewhere("b.vcf", card("boris-1", "Boris", "TEL:222\r\n"));
            book.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
            sync(book, file);
            // Changes on both sides, then a sync cut off.
            book.putFromElsewhere("f.vcf", card("fedor-1", "Fedor", "TEL:666\r\n"));
            book.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:334\r\n"));
            std::string local = test::readBytes(file);
            // 11 is the length of Phone="444", so exactly that value becomes Phone="445".
            local.replace(local.find("Phone=\"444\""), 11, "Phone=\"445\"");
            local += "[Galina]\r\nPhone=\"777\"\r\n";
            place.write("Friends.KVE", local);
            const std::string stateBefore = test::readBytes(SyncState::pathFor(file));
            // The failure point is set cut requests past those already made.
            book.failAfter = book.requests + cut;
            bool finished = false;
            try {
                sync(book, file);
                finished = true;
            } catch (const CardDavError&) {
            }
            // A kill is imitated by putting back the card file and the state file as they were
            // before the cut sync.
            if (killed && !finished) {
                // Killed: whatever the sync wrote after the cut never happened.
                place.write("Friends.KVE", local);
                place.write("Friends.KVE.sync", stateBefore);
            }
            // -1 lets the last sync run through, and it must leave every person once on each side
            // with both changes in place.
            book.failAfter = -1;
            sync(book, file);
            const std::string text = test::readBytes(file);
            for (const char* name :
                 {"Anna", "Boris", "Clara", "Dmitri", "Elena", "Fedor", "Galina"}) {
                EXPECT_EQ(book.count("FN:" + std::string(name) + "\r\n"), 1) << name;
                EXPECT_EQ(sections(text, name), 1) << name;
            }
            EXPECT_EQ(book.count("TEL:445"), 1);
            EXPECT_NE(text.find("[Clara]\r\nPhone=\"334\""), std::string::npos);
            if (finished)
                break;
        }
    }
}

// Twelve persons are synced, and then all twelve cards are removed on the server. With Refuse the
// sync throws SyncRefused and leaves the file as it was. With Ask and the answer No, one dialog is
// shown, its default answer is No, nothing is deleted here, and all twelve go up again.
TEST_F(SyncSessionTest, ManyDeletionsAskFirstAndNoRestoresThem) {
    std::string many;
    for (int i = 1; i <= 12; ++i)
        many += "[Person " + std::to_string(i) + "]\r\nPhone=\"" + std::to_string(i) + "\"\r\n";
    dir.write("Friends.KVE", many);
    sync();
    // A copy is taken first, since removing cards from server.cards while iterating over it would
    // break the iteration.
    const std::map<std::string, test::FakeCardDavServer::Card> all = server.cards;
    for (const auto& [href, card] : all)
        server.removeFromElsewhere(href);
    const std::string before = text();
    EXPECT_THROW(sync(server, cardFile, SyncSession::ManyDeletionsRule::Refuse), SyncRefused);
    EXPECT_EQ(text(), before);
    dialogs.answer(Answer::No);
    const SyncSummary summary = sync();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.lastDefaultAnswer(), Answer::No);
    EXPECT_EQ(summary.deletedHere, 0);
    EXPECT_EQ(summary.uploadedNew, 12);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(server.cards.size(), 12u);
}

// The byte order mark, the comment line, the LF line ends and the unread Color line all stay. The
// downloaded person is appended with the file's own LF line ends.
TEST_F(SyncSessionTest, TheCardFileKeepsItsLayoutAndLinesItDoesNotRead) {
    const std::string file = "\xEF\xBB\xBF; my friends\n[Anna]\nPhone=\"111\"\nColor=\"red\"\n"
                             "UID=\"anna-1\"\n";
    dir.write("Friends.KVE", file);
    server.putFromElsewhere("z.vcf", card("zoya-1", "Зоя", "TEL:999\r\n"));
    sync();
    EXPECT_EQ(text(), file + "[Зоя]\nPhone=\"999\"\nUID=\"zoya-1\"\n");
}

// The letter the file cannot hold is dropped from the section name, not replaced by '?', and the
// name is reported in lettersLost. A later edit here still leaves the server's name whole.
TEST_F(SyncSessionTest, LettersTheCardFileCannotHoldAreReportedAndStayOnTheServer) {
    dir.write("Friends.KVE", Friends);
    server.putFromElsewhere("z.vcf", card("zoya-1", "Zoya Ж", "TEL:999\r\n"));
    const SyncSummary summary = sync();
    EXPECT_EQ(summary.lettersLost, std::vector<std::string>{"Zoya"});
    EXPECT_NE(text().find("[Zoya]\r\nPhone=\"999\""), std::string::npos);
    EXPECT_EQ(text().find('?'), std::string::npos);
    edit("Phone=\"999\"", "Phone=\"998\"");
    sync();
    EXPECT_EQ(server.cards["/book/z.vcf"].vcard, card("zoya-1", "Zoya Ж", "TEL:998\r\n"));
}

TEST_F(SyncSessionTest, ACancelledSyncKeepsWhatItTookAndFinishesNextTime) {
    dir.write("Friends.KVE", Friends);
    server.putFromElsewhere("c.vcf", card("clara-1", "Clara", "TEL:333\r\n"));
    // Cancel is set before the run begins. The sync still stores Clara's download and reports
    // cancelled, but sends no PUT; the next sync uploads the four persons.
    const std::atomic<bool> cancel{true};
    const SyncSummary summary =
        sync(server, cardFile, SyncSession::ManyDeletionsRule::Ask, &cancel);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.downloadedNew, 1);
    EXPECT_EQ(server.puts, 0);
    EXPECT_EQ(sync().uploadedNew, 4);
    EXPECT_EQ(server.cards.size(), 5u);
}

// A file that is not a card file makes the sync throw FileError before any request is sent, and
// the file is left as it was.
TEST_F(SyncSessionTest, AFileThatIsNoCardFileIsNotSynced) {
    dir.write("Friends.KVE", "just some text\r\n");
    EXPECT_THROW(sync(), FileError);
    EXPECT_EQ(text(), "just some text\r\n");
    EXPECT_EQ(server.requests, 0);
}

} // namespace
} // namespace movrik
