/*
 * Checks CodePage and CodePages. The MOVRIK_CODEPAGE environment variable chooses the program's
 * single-byte code page, and windows-1251 is used when the variable is missing or names an unknown
 * code page. The value UTF-8 changes only the code page of new card files. A CodePage reports the
 * characters it cannot hold, leaves them out when it encodes, and keeps paths in a form that
 * decodes back to the same path.
 */
#include "platform/qt/CodePage.h"
#include "platform/qt/CodePages.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

TEST(CodePage, Windows1251IsTheDefaultAndRoundTrips) {
    // The variable is process-wide, so it is cleared first to get the default.
    qunsetenv("MOVRIK_CODEPAGE");
    const CodePages codePages;
    const CodePage& codePage = codePages.program();
    EXPECT_EQ(codePages.forNewCardFiles(), CardCodePage::SingleByte);
    const std::string bytes = "\xc0\xed\xed\xe0 \xb8\xa8 Anna";
    EXPECT_EQ(codePage.decode(bytes), QStringLiteral("Анна ёЁ Anna"));
    EXPECT_EQ(codePage.encode(QStringLiteral("Анна ёЁ Anna")), bytes);
}

TEST(CodePage, TheEnvironmentChoosesAnotherAndAnUnknownNameFallsBack) {
    qputenv("MOVRIK_CODEPAGE", "KOI8-R");
    EXPECT_EQ(CodePages().program().decode("\xe1"), QStringLiteral("А"));
    // An unknown name decodes the byte 0xC0 the way windows-1251 does, the same result as with no
    // variable set.
    qputenv("MOVRIK_CODEPAGE", "no-such-code-page");
    EXPECT_EQ(CodePages().program().decode("\xc0"), QStringLiteral("А"));
    // UTF-8 is the code page of new card files only: the program's own files stay
    // Windows-1251.
    qputenv("MOVRIK_CODEPAGE", "UTF-8");
    EXPECT_EQ(CodePages().program().decode("\xc0"), QStringLiteral("А"));
    EXPECT_EQ(CodePages().forNewCardFiles(), CardCodePage::Utf8);
    // Cleared again so later tests in the process see the default.
    qunsetenv("MOVRIK_CODEPAGE");
}

// Letters a user types every day that Windows-1251 has no byte for.
TEST(CodePage, NeverWritesASubstituteForACharacterItCannotHold) {
    const CodePage cp1251{"windows-1251"};
    const struct {
        QString typed;
        QString unheld;
        std::string bytes;
    } cases[] = {
        {QStringLiteral("José"), QStringLiteral("é"), "Jos"},
        {QStringLiteral("Müller"), QStringLiteral("ü"), "Mller"},
        {QStringLiteral("Straße 5"), QStringLiteral("ß"), "Strae 5"},
        {QStringLiteral("Zoë"), QStringLiteral("ë"), "Zo"},
        {QStringLiteral("Ω Ωmega"), QStringLiteral("Ω"), " mega"},
        {QStringLiteral("smile \U0001F600!"), QStringLiteral("\U0001F600"), "smile !"},
        {QStringLiteral("tab\tCR\rLF\n\x1a"), QStringLiteral("\t\r\n\x1a"), "tabCRLF"},
        {QStringLiteral("Анна «ё» №5"), QString(),
         "\xc0\xed\xed\xe0 \xab\xb8\xbb \xb9"
         "5"},
    };
    // For each case, unheld returns the left-out characters in order, encode drops them, and
    // keepHeld equals the decoded bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251.unheld(c.typed), c.unheld) << c.typed.toStdString();
        EXPECT_EQ(cp1251.encode(c.typed), c.bytes) << c.typed.toStdString();
        EXPECT_EQ(cp1251.keepHeld(c.typed), cp1251.decode(c.bytes)) << c.typed.toStdString();
    }

    const CodePage utf8{"UTF-8"};
    EXPECT_EQ(utf8.unheld(QStringLiteral("José Ω \U0001F600")), QString());
    // UTF-8 holds every letter and only rejects control characters such as tab.
    EXPECT_EQ(utf8.unheld(QStringLiteral("a\tb")), QStringLiteral("\t")) << "lines stay lines";
    EXPECT_EQ(utf8.name(), QStringLiteral("UTF-8"));
}

TEST(CodePage, KeepsAPathItCannotHoldAsTheFileSystemsBytes) {
    const CodePage cp1251{"windows-1251"};
    const struct {
        QString path;
        std::string kept;
    } cases[] = {
        {QStringLiteral("/home/a/Zoë.KVE"), "/home/a/Zo\xc3\xab.KVE"},
        {QStringLiteral("/home/a/Анна.KVE"), "/home/a/\xc0\xed\xed\xe0.KVE"},
        {QStringLiteral("Data\\x.KVE"), "Data\\x.KVE"},
    };
    // A letter windows-1251 lacks stays as the file system's bytes, and decodePath gives back the
    // same QString; backslashes pass through unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251.encodePath(c.path), c.kept) << c.path.toStdString();
        EXPECT_EQ(cp1251.decodePath(c.kept), c.path) << c.path.toStdString();
    }
}

} // namespace
} // namespace movrik
