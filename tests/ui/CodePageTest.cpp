#include "platform/qt/CodePage.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

TEST(CodePage, Windows1251IsTheDefaultAndRoundTrips) {
    qunsetenv("MOVRIK_CODEPAGE");
    const CodePage codePage = CodePage::fromEnvironment();
    const std::string bytes = "\xc0\xed\xed\xe0 \xb8\xa8 Anna";
    EXPECT_EQ(codePage.decode(bytes), QStringLiteral("Анна ёЁ Anna"));
    EXPECT_EQ(codePage.encode(QStringLiteral("Анна ёЁ Anna")), bytes);
}

TEST(CodePage, TheEnvironmentChoosesAnotherAndAnUnknownNameFallsBack) {
    qputenv("MOVRIK_CODEPAGE", "UTF-8");
    EXPECT_EQ(CodePage::fromEnvironment().decode("\xd0\x90"), QStringLiteral("А"));
    qputenv("MOVRIK_CODEPAGE", "no-such-code-page");
    EXPECT_EQ(CodePage::fromEnvironment().decode("\xc0"), QStringLiteral("А"));
    qunsetenv("MOVRIK_CODEPAGE");
}

} // namespace
} // namespace movrik
