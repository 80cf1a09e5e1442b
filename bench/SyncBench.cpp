// Syncs with a Radicale server on loopback. The first sync of a card file of 1000 persons
// into an empty address book against the same 1000 cards stored with plain PUT requests
// and one PROPFIND for their ETags; a sync after one card changed on the server against one
// PROPFIND of the address book's ETags.
#include "data/TMovrik.h"
#include "data/VCardWriter.h"
#include "i18n/LangTexts.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtCardDavServer.h"
#include "support/LoopbackHttp.h"
#include "support/RadicaleServer.h"
#include "sync/SyncSession.h"

#include "BenchSupport.h"
#include "Comparisons.h"
#include "ProgramWindows.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace movrik;
using movrik::bench::FolderResolver;
using movrik::bench::NoDialogs;
using movrik::bench::TempFolder;
using movrik::test::RadicaleServer;

// One count serves both the card file and the vCards, so every side of a comparison stores the
// same 1000 persons.
constexpr int Persons = 1000;

// Persons are numbered from 0, so person 7 gets "Main Street 7", phone "+1 555 017" and UID
// "person-7", the same values that cardOf(7) writes.
std::string cardFileText() {
    std::string text;
    for (int i = 0; i < Persons; ++i) {
        const std::string n = std::to_string(i);
        text += "[Person " + n + "]\r\nAddress=\"Main Street " + n +
                "\"\r\nAddress=\"Springfield\"\r\n"
                "Phone=\"+1 555 01" +
                n + "\"\r\nEMail=\"person" + n +
                "@example.org\"\r\n"
                "Birthday=\"19800101\"\r\nUID=\"person-" +
                n + "\"\r\n";
    }
    return text;
}

// An empty phone keeps the number cardFileText gives; a given phone replaces it, so the card
// differs from the one already stored.
std::string cardOf(int i, const std::string& phone = {}) {
    const std::string n = std::to_string(i);
    VCardContact contact;
    contact.name = "Person " + n;
    contact.addressLines = {"Main Street " + n, "Springfield"};
    contact.phones = {phone.empty() ? "+1 555 01" + n : phone};
    contact.emails = {"person" + n + "@example.org"};
    contact.birthday = "19800101";
    contact.uid = "person-" + n;
    VCardWriter writer;
    writer.add(contact);
    return writer.text();
}

// Asks for nothing but each member's ETag, the least a sync has to learn about the address book.
const std::string PropfindEtags = R"(<?xml version="1.0" encoding="utf-8"?>
<D:propfind xmlns:D="DAV:"><D:prop><D:getetag/></D:prop></D:propfind>)";

// One sync of the card file in folder with the server's address book.
void syncOnce(const RadicaleServer& server, const TempFolder& folder) {
    // Everything down to the session is built anew on each call, so its set-up counts in every
    // timed sync.
    const CodePages codePages;
    const CardEncodings encodings{codePages.singleByteEncoding(),
                                  codePages.encodingOf(CardCodePage::Utf8)};
    const FolderResolver paths(folder.path);
    NoDialogs dialogs;
    const LangTexts texts;
    DavLogin login;
    login.user = QString::fromStdString(server.user());
    login.password = QString::fromStdString(server.password());
    QtCardDavServer book(server.addressBookUrl(), login);
    const std::filesystem::path file = folder.path / "bench.KVE";
    SyncState link;
    link.url = server.addressBookUrl();
    link.user = server.user();
    // When no sync state is read for the card file, the session starts from link with only the URL
    // and user; after a first sync the stored state is used instead.
    SyncSession(book, dialogs, texts, encodings, paths)
        .run(file, SyncState::read(SyncState::pathFor(file)).value_or(link));
}

void BM_SyncFirst1000(benchmark::State& state) {
    bench::ensureApplication();
    const std::string text = cardFileText();
    for (auto _ : state) {
        // A new server and folder are made outside the timing for each iteration, so each timed
        // sync is a first one.
        state.PauseTiming();
        auto server = std::make_unique<RadicaleServer>();
        auto folder = std::make_unique<TempFolder>();
        bench::writePlainly(folder->path / "bench.KVE", text);
        state.ResumeTiming();
        syncOnce(*server, *folder);
        state.PauseTiming();
        folder.reset();
        server.reset();
        state.ResumeTiming();
    }
}
// Real time, because the sync spends its time waiting on the server, which CPU time would leave
// out; two iterations, as each one uploads 1000 cards.
BENCHMARK(BM_SyncFirst1000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SyncFirstBaseline(benchmark::State& state) {
    std::vector<std::string> cards;
    for (int i = 0; i < Persons; ++i)
        cards.push_back(cardOf(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<RadicaleServer>();
        state.ResumeTiming();
        // If-None-Match "*" lets each PUT only create a card, as a first upload does, under the
        // same person-i.vcf names.
        for (int i = 0; i < Persons; ++i)
            server->request(
                {.method = "PUT",
                 .path = server->addressBookPath() + "person-" + std::to_string(i) + ".vcf",
                 .body = cards[i],
                 .headers = {{"Content-Type", "text/vcard; charset=utf-8"},
                             {"If-None-Match", "*"}}});
        // Depth 1 makes the PROPFIND list the ETags of every card in the address book, not just
        // the book itself.
        benchmark::DoNotOptimize(server->request({.method = "PROPFIND",
                                                  .path = server->addressBookPath(),
                                                  .body = PropfindEtags,
                                                  .headers = {{"Depth", "1"}}}));
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SyncFirstBaseline)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
// The first sync may take at most twice the plain uploads and one listing.
MOVRIK_COMPARE(BM_SyncFirst1000, BM_SyncFirstBaseline, 2.0);

// An address book of 1000 cards synced once with its card file.
struct SyncedBook {
    RadicaleServer server;
    TempFolder folder;
    // The first sync happens here, untimed, so the timed iterations start from a book and a card
    // file already in step.
    SyncedBook() {
        bench::writePlainly(folder.path / "bench.KVE", cardFileText());
        syncOnce(server, folder);
    }
};

void BM_SyncOneChange(benchmark::State& state) {
    bench::ensureApplication();
    SyncedBook book;
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // change counts up, so change 3 rewrites person-3 with phone "+1 555 993"; change 1000
        // wraps to person-0, and the number always differs from the one stored.
        const std::string n = std::to_string(++change % Persons);
        book.server.putCard("person-" + n + ".vcf",
                            cardOf(change % Persons, "+1 555 99" + std::to_string(change)));
        state.ResumeTiming();
        // Only this sync is timed, after the single card was put on the server.
        syncOnce(book.server, book.folder);
    }
}
BENCHMARK(BM_SyncOneChange)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_SyncPropfindBaseline(benchmark::State& state) {
    // The application is made before SyncedBook, whose constructor already runs a sync.
    bench::ensureApplication();
    SyncedBook book;
    for (auto _ : state)
        benchmark::DoNotOptimize(book.server.request({.method = "PROPFIND",
                                                      .path = book.server.addressBookPath(),
                                                      .body = PropfindEtags,
                                                      .headers = {{"Depth", "1"}}}));
}
BENCHMARK(BM_SyncPropfindBaseline)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
// A sync after one change may take at most one and a half times one ETag listing.
MOVRIK_COMPARE(BM_SyncOneChange, BM_SyncPropfindBaseline, 1.5);

} // namespace
