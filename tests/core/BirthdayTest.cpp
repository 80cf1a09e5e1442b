#include "data/Birthday.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

TEST(Birthday, ConvertsBetweenStoredAndShownFormsByPosition) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"19850314", "14/03/1985"},
        {"20000229", "29/02/2000"},
        {"00010101", "01/01/0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BDUnPack(c.stored), c.shown);
        EXPECT_EQ(BDPack(c.shown), c.stored);
    }
    // Short texts give short pieces, cut at the same places: one character short of a
    // whole birthday, and nothing at all.
    EXPECT_EQ(BDUnPack("1985031"), "1/03/1985");
    EXPECT_EQ(BDPack("14/03/1"), "10314");
    EXPECT_EQ(BDUnPack("1985"), "//1985");
    EXPECT_EQ(BDUnPack(""), "//");
    EXPECT_EQ(BDPack("1/2"), "1/");
}

} // namespace
} // namespace movrik
