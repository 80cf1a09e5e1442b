// Damaged and unusual card files: each loads exactly what the reading rules give, and
// none crashes or hangs.
#include "support/TransferFixture.h"

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// One case of the load test. A count of 0 means the names are compared in full; any other count
// means only the size is compared, for outputs too long to spell out.
struct DamagedCase {
    const char* label;
    std::string bytes;
    Strings listed; // what LoadList gives (when listedCount is 0)
    Strings loaded; // the store's names afterwards (when loadedCount is 0)
    std::size_t listedCount = 0;
    std::size_t loadedCount = 0;
};

// Builds sections P1 to Pcount, each with one Phone line, enough to pass the 1000-person load
// limit the test expects.
std::string manySections(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "[P" + std::to_string(i) + "]\r\nPhone=\"" + std::to_string(i) + "\"\r\n";
    return text;
}

class DamagedFilesTest : public test::TransferFixture {};

TEST_F(DamagedFilesTest, EachLoadsWhatTheRulesGive) {
    // Ten mebibytes of one byte, to check that very long lines neither hang nor crash the reader.
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    // The filler puts byte 26 at offset 110 of a 111-byte file: 5 bytes of header, 100 of filler,
    // a 2-byte line end, then "[B]". In that tail the byte ends nothing, so B is still listed,
    // unlike in the mid-file case.
    const std::string tail100(100, 'y');
    // Together the cases show the header rule: a header needs [ first and ] last and no lone LF. A
    // header without a line end still counts, a repeated name is listed once, and value lines
    // before any header are dropped.
    const std::vector<DamagedCase> cases = {
        {"empty file", "", {}, {}},
        {"binary bytes and NUL",
         std::string("\0\xff\x01\r\n[\0]\r\n\x80\x81=\"\r\n", 16),
         {std::string("\0", 1)},
         {std::string("\0", 1)}},
        {"one 10 MB line without an end", tenMegabytes, {}, {}},
        {"one 10 MB header line", "[" + tenMegabytes + "]", {tenMegabytes}, {tenMegabytes}},
        {"LF-only line ends", "[A]\nPhone=\"1\"\n[B]\n", {"A", "B"}, {"A", "B"}},
        {"a header holding a lone LF in a CR LF file heads no person",
         "[A\n]\r\n[B]\r\n[C\nD]\r\n",
         {"B"},
         {"B"}},
        {"CR-only line ends", "[A]\rPhone=\"1\"\r[B]\r", {"A", "B"}, {"A", "B"}},
        {"byte 26 in the middle ends the text", "[A]\r\n\x1a[B]\r\n", {"A"}, {"A"}},
        {"byte 26 in the last 128 bytes",
         "[A]\r\n" + tail100 + "\r\n[B]\x1a",
         {"A", "B"},
         {"A", "B"}},
        {"a lone [ heads no person", "[\r\n", {}, {}},
        {"value lines before the first header are ignored", "Phone=\"0\"\r\n[A]\r\n", {"A"}, {"A"}},
        {"1500 sections: the first 1000 load", manySections(1500), {}, {}, 1500, 1000},
        {"duplicate sections are listed once", "[A]\r\n[A]\r\n", {"A"}, {"A"}},
        {"prefix names",
         "[Anna]\r\n[Ann]\r\n[An]\r\n",
         {"Anna", "Ann", "An"},
         {"Anna", "Ann", "An"}},
        {"values with quotes, = and brackets",
         "[A]\r\nAddress=\"a \"q\" = [b]\"\r\nPhone=\"[x]\"\r\n",
         {"A"},
         {"A"}},
        {"a header line not closed by ] heads no person", "[A)\r\n[B]\r\n", {"B"}, {"B"}},
        {"header as the last line without an end",
         "[A]\r\nPhone=\"1\"\r\n[B]",
         {"A", "B"},
         {"A", "B"}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The store is emptied before each load so that each case's names stand alone.
        store.empty();
        dir.write("damaged.KVE", c.bytes);
        loadWholeFile("damaged.KVE");
        if (c.listedCount != 0)
            EXPECT_EQ(listed().size(), c.listedCount);
        else
            EXPECT_EQ(listed(), c.listed);
        if (c.loadedCount != 0)
            EXPECT_EQ(static_cast<std::size_t>(store.PersonCount()), c.loadedCount);
        else
            EXPECT_EQ(storeNames(), c.loaded);
    }
}

TEST_F(DamagedFilesTest, ValuesKeepTheirQuotesAndBrackets) {
    // EMail=" has a single character after the equals sign, and dropping the first and last
    // character leaves an empty value.
    dir.write("x.KVE", "[A]\r\nAddress=\"a \"q\" = [b]\"\r\nPhone=123\r\nEMail=\"\r\n");
    loadWholeFile("x.KVE");
    ASSERT_EQ(store.PersonCount(), 1);
    // The inner quotes, the equals sign and the brackets stay, because only the outer pair of
    // characters is dropped.
    EXPECT_EQ(store.person(1).AddressLines, Strings{"a \"q\" = [b]"});
    // The unquoted 123 loses its ends and comes back as "2".
    EXPECT_EQ(store.person(1).Phones, Strings{"2"});
    EXPECT_EQ(store.person(1).EMails, Strings{""});
}

} // namespace
} // namespace movrik
