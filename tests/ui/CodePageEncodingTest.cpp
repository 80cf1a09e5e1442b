// UTF-8 to and from the code page: what it holds is kept byte for byte, what it cannot hold
// is left out and reported, never replaced by a byte the card file's readers stop at.
#include "platform/qt/CodePageEncoding.h"
#include "platform/qt/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movrik {
namespace {

struct Case {
    const char* codePage;
    std::string utf8;
    std::string bytes;
    bool lost;
};

// The code page's own conversion through Qt, characters it cannot hold and bytes that are
// no UTF-8 left out.
std::string throughCodePage(const CodePage& codePage, const std::string& utf8, bool& lost) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const qsizetype received = text.size();
    text.remove(QChar(QChar::ReplacementCharacter));
    const QString kept = codePage.keepHeld(text);
    lost = kept.size() != received;
    return codePage.encode(kept);
}

std::size_t printableAsciiLength(const std::string& text) {
    return static_cast<std::size_t>(
        std::ranges::find_if(text, [](char c) { return c < 0x20 || c >= 0x7F; }) - text.begin());
}

TEST(CodePageEncoding, KeepsWhatTheCodePageHoldsAndLeavesOutTheRest) {
    const std::vector<Case> cases = {
        {"windows-1251", "Анна ёЁ №5 €",
         "\xc0\xed\xed\xe0 \xb8\xa8 \xb9"
         "5 \x88",
         false},
        {"windows-1251", "Anna \xF0\x9F\x98\x80 中文 Müller", "Anna   Mller", true},
        {"windows-1251", "bad \xFF\xC0 bytes", "bad  bytes", true},
        {"windows-1251", "no\x7F con\ttrol\x1A chars\r\n", "no control chars", true},
        {"KOI8-R", "Ёлка", "\xb3\xcc\xcb\xc1", false},
        {"ISO-8859-1", "José Ж", "Jos\xe9 ", true},
        {"UTF-8", "Анна \xF0\x9F\x98\x80", "Анна \xF0\x9F\x98\x80", false},
        {"UTF-8", "bad \xFF", "bad ", true},
        {"UTF-8", "no\x7F con\ttrol\x1A chars\r\n", "no control chars", true},
        // U+FEFF at the start is a character of the value.
        {"UTF-8", "\xEF\xBB\xBF", "\xEF\xBB\xBF", false},
        {"UTF-8",
         "\xEF\xBB\xBF"
         "Anna",
         "\xEF\xBB\xBF"
         "Anna",
         false},
        {"UTF-8", "Ab \xD0\x96\x1A\xC2\x85z", "Ab \xD0\x96z", true},
        // Two-byte characters at the edges of their range, cut short or overlong; the C1
        // control characters (U+0080 to U+009F) are no more kept than the others.
        {"windows-1251", "\xC2\xA0\xD1\x8F\xD2\x90", "\xA0\xFF\xA5", false},
        {"windows-1251", "a\xC2\x80\xC2\x85\xC2\x9F\xDF\xBF", "a", true},
        {"windows-1251", "\xC0\x80\xC1\xBF\xC0\xB0", "", true},
        {"windows-1251", "\xD0\x96\xD0\x96\xC2\x85\xD0\x96\xC1\xBF\xD0\x96\xDF\xBF\xD0\x96",
         "\xC6\xC6\xC6\xC6\xC6", true},
        {"windows-1251", "\xD0\x96\xD0", "\xC6", true},
        {"windows-1251",
         "\xD0"
         "A\xD0\x96",
         "A\xC6", true},
        {"windows-1251", "\xD0\xD0\x96", "\xC6", true},
        {"windows-1251", "\x80\xBF\xD0\x96", "\xC6", true},
        {"windows-1251", std::string("x\xD0\x96\x7F\x1A\0y", 7), "x\xC6y", true},
        // A control character amid a character's bytes leaves a broken character, which is
        // left out as well.
        {"windows-1251", "\xD0\t\xBF\xD0\x96", "\xC6", true},
        {"UTF-8", "\xD0\t\xBF\xD0\x96", "\xD0\x96", true},
        // Characters of three bytes among them, and one cut short.
        {"windows-1251", "12 \xE2\x84\x96\xD0\x96\xE2\x82\xAC", "12 \xB9\xC6\x88", false},
        {"windows-1251", "\xD0\x96\xE2\x82", "\xC6", true},
        {"KOI8-R", "ab \xD0\x96\x01\xC2\xA0", "ab \xF6\x9A", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.codePage) + ": " + each.utf8);
        const CodePage codePage(each.codePage);
        const CodePageEncoding encoding(codePage);
        bool lost = false;
        const std::string bytes = encoding.fromUtf8(each.utf8, lost);
        EXPECT_EQ(bytes, each.bytes);
        EXPECT_EQ(lost, each.lost);
        EXPECT_EQ(bytes.find('\x1A'), std::string::npos);
        if (!each.lost)
            EXPECT_EQ(encoding.toUtf8(bytes), each.utf8);
        // In place, from any byte up to where printable ASCII ends, the result is the same.
        for (std::size_t from = 0; from <= printableAsciiLength(each.utf8); ++from) {
            SCOPED_TRACE(from);
            std::string text = each.utf8;
            bool lostInPlace = !each.lost;
            encoding.fromUtf8InPlace(text, from, lostInPlace);
            EXPECT_EQ(text, each.bytes);
            EXPECT_EQ(lostInPlace, each.lost);
        }
    }
}

TEST(CodePageEncoding, MixedTextsComeOutAsTheCodePageWritesThem) {
    const CodePage codePage("windows-1251");
    const CodePageEncoding encoding(codePage);
    // Runs of printable ASCII of every length around one and two words.
    const auto ascii = [](std::size_t length) {
        const std::string_view sample = "a1 .,-~Zq(9)_/@#";
        std::string run;
        for (std::size_t k = 0; k < length; ++k)
            run += sample[k % sample.size()];
        return run;
    };
    const std::vector<std::string> pieces = {
        "Ж", "жЖёЁ", "\xD2\x90", "№", "€", "中", "\xF0\x9F\x98\x80", "\x1A", "\x7F", "\t", "\r\n",
        std::string(1, '\0'),
        // Damaged: a stray byte, a lead byte cut short, overlong forms, a C1 control, a
        // two-byte letter the code page lacks, a lead byte of a character beyond Unicode.
        "\xFF", "\x96", "\xD0", "\xE2\x82", "\xC0\xAF", "\xE0\x90\x90", "\xF0\x80\x90\x90",
        "\xC2\x85", "\xDF\xBF", "\xF8\x80\x90\x90"};
    const std::vector<std::size_t> runs = {0, 1, 2, 7, 8, 9, 15, 16, 17};
    for (const std::string& piece : pieces) {
        for (const std::size_t run : runs) {
            for (const std::string& utf8 :
                 {ascii(run) + piece, piece + ascii(run) + "Жж" + piece + ascii(run % 5),
                  "Ж" + ascii(run) + "\xD0\x96" + piece + ascii(run) + "ЁЁЁЁЁЁЁЁЁ" + piece}) {
                SCOPED_TRACE(testing::PrintToString(utf8));
                bool expectedLost = false;
                const std::string expected = throughCodePage(codePage, utf8, expectedLost);
                bool lost = !expectedLost;
                EXPECT_EQ(encoding.fromUtf8(utf8, lost), expected);
                EXPECT_EQ(lost, expectedLost);
                std::string text = utf8;
                lost = !expectedLost;
                encoding.fromUtf8InPlace(text, printableAsciiLength(utf8), lost);
                EXPECT_EQ(text, expected);
                EXPECT_EQ(lost, expectedLost);
            }
        }
    }
}

TEST(CodePageEncoding, EveryCharacterTheCodePageHoldsComesBack) {
    const CodePage codePage("windows-1251");
    const CodePageEncoding encoding(codePage);
    std::string all;
    for (int byte = 0x20; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        if (codePage.unheld(codePage.decode(one)).isEmpty())
            all += one;
    }
    EXPECT_EQ(all.size(), 0x100u - 0x20u - 2u) << "all but DEL and the unassigned 0x98";
    bool lost = true;
    EXPECT_EQ(encoding.fromUtf8(encoding.toUtf8(all), lost), all);
    EXPECT_FALSE(lost);
    EXPECT_EQ(encoding.toUtf8("\xc0\xed\xed\xe0"), "Анна");
}

TEST(CodePageEncoding, ReadsOtherCharacterSetsByName) {
    const CodePage codePage("windows-1251");
    const CodePageEncoding encoding(codePage);
    EXPECT_EQ(encoding.charsetToUtf8("KOI8-R", "\xe1\xce\xce\xc1"), "Анна");
    EXPECT_EQ(encoding.charsetToUtf8("windows-1251", "\xc0"), "А");
    EXPECT_EQ(encoding.charsetToUtf8("ISO-8859-1", "Jos\xe9"), "José");
    EXPECT_EQ(encoding.charsetToUtf8("no-such-charset", "x"), std::nullopt);
}

} // namespace
} // namespace movrik
