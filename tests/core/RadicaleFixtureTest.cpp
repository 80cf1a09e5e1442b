// The test servers themselves: Radicale as the tests start it, and the proxy that cuts.
#include "support/CuttingProxy.h"
#include "support/LoopbackSocket.h"
#include "support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace movrik::test {
namespace {

// A minimal vCard 3.0 with CR LF line ends, used to put a card on the server and read it back.
const std::string annaCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:anna-1\r\nFN:Anna Petrova\r\n"
                             "N:Petrova;Anna;;;\r\nEND:VCARD\r\n";

// Asks only for each resource's type. With the Depth header of 1 sent below, the reply also lists
// the book's members.
const std::string propfindDepth0 = R"(<?xml version="1.0" encoding="utf-8"?>
<D:propfind xmlns:D="DAV:"><D:prop><D:resourcetype/></D:prop></D:propfind>)";

TEST(RadicaleFixture, StartsWithAnEmptyAddressBookForItsUserAndLeavesNothingBehind) {
    // port is kept outside the block so the test can probe it after the server has been destroyed.
    int port = 0;
    std::filesystem::path storage;
    {
        RadicaleServer server;
        port = server.port();
        const HttpReply book = server.request({.method = "PROPFIND",
                                               .path = server.addressBookPath(),
                                               .body = propfindDepth0,
                                               .headers = {{"Depth", "1"}}});
        // A 207 Multi-Status reply that names the addressbook type but has no .vcf member shows
        // that the book starts empty.
        EXPECT_EQ(book.status, 207);
        EXPECT_NE(book.body.find("addressbook"), std::string::npos) << book.body;
        EXPECT_EQ(book.body.find(".vcf"), std::string::npos) << "the address book is empty";

        HttpRequest wrongPassword{.method = "PROPFIND",
                                  .path = server.addressBookPath(),
                                  .body = propfindDepth0,
                                  .user = server.user(),
                                  .password = "wrong"};
        // sendHttpRequest sends the request as given, so the wrong password must get 401.
        EXPECT_EQ(sendHttpRequest(port, wrongPassword).status, 401);

        // A new card gets 201. Reading it gets 200 with an ETag, deleting it gets 200, and reading
        // it once it is gone gets 404.
        ASSERT_EQ(server.putCard("anna.vcf", annaCard).status, 201);
        const HttpReply card = server.getCard("anna.vcf");
        EXPECT_EQ(card.status, 200);
        EXPECT_NE(card.body.find("FN:Anna Petrova"), std::string::npos);
        EXPECT_FALSE(card.header("ETag").empty());
        EXPECT_EQ(server.deleteCard("anna.vcf").status, 200);
        EXPECT_EQ(server.getCard("anna.vcf").status, 404);
    }
    // connectLoopback returns -1 when nothing listens on the port any more.
    EXPECT_EQ(connectLoopback(port), -1) << "the server stopped";
}

TEST(RadicaleFixture, StopEndsTheServerAtOnce) {
    RadicaleServer server;
    server.stop();
    // Status 0 is how the helpers report that no HTTP reply came at all.
    EXPECT_EQ(server.getCard("anna.vcf").status, 0);
}

TEST(CuttingProxy, PassesWholeRequestsUntilItsBytesAreSpentThenCutsEveryConnection) {
    RadicaleServer server;
    HttpRequest get{.method = "GET",
                    .path = server.addressBookPath() + "anna.vcf",
                    .user = server.user(),
                    .password = server.password()};
    ASSERT_EQ(server.putCard("anna.vcf", annaCard).status, 201);
    std::size_t exchange = 0;
    {
        // A proxy with a budget far above one exchange serves to measure how many bytes one GET
        // exchange passes through it.
        CuttingProxy measuring(server.port(), 1'000'000);
        ASSERT_EQ(sendHttpRequest(measuring.port(), get).status, 200);
        exchange = measuring.bytesPassed();
    }
    // The budget is one and a half exchanges, so the first GET passes whole and the second is cut
    // part way. For example, an exchange of 600 bytes gives a cut after 900.
    const std::size_t cutAfter = exchange + exchange / 2;
    CuttingProxy proxy(server.port(), cutAfter);

    const HttpReply first = sendHttpRequest(proxy.port(), get);
    EXPECT_EQ(first.status, 200);
    EXPECT_NE(first.body.find("FN:Anna Petrova"), std::string::npos);
    EXPECT_FALSE(proxy.hasCut());

    // The second reply is cut somewhere in the middle: its card never arrives whole.
    const HttpReply second = sendHttpRequest(proxy.port(), get);
    EXPECT_EQ(second.body.find("END:VCARD"), std::string::npos);
    EXPECT_TRUE(proxy.hasCut());
    // The proxy passes exactly its budget and not one byte more.
    EXPECT_EQ(proxy.bytesPassed(), cutAfter);

    // Once the proxy has cut, no later connection gets through.
    EXPECT_EQ(sendHttpRequest(proxy.port(), get).status, 0);
}

TEST(CuttingProxy, StallingLeavesTheClientWaitingWithoutAnAnswer) {
    RadicaleServer server;
    // With Cut::Stall the proxy keeps the connection open after 10 bytes instead of closing it.
    // The last argument of sendHttpRequest, 1, limits the client's wait, so it gives up with
    // status 0.
    CuttingProxy proxy(server.port(), 10, CuttingProxy::Cut::Stall);
    const HttpReply reply = sendHttpRequest(proxy.port(), {.path = "/"}, 1);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(proxy.hasCut());
}

} // namespace
} // namespace movrik::test
