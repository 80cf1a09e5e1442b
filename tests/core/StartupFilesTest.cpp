/*
 * Tests settleStartupFiles, which combines the file named on the command line with the card and
 * library paths from the settings. A name ending in .KVL, in any case, is taken as a library and
 * replaces the library path. Any other name, even one that ends in kvl without a dot, replaces the
 * card file path. With no card file named anywhere, movrik.KVE is used.
 */
#include "state/StartupFiles.h"
#include "state/Settings.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

struct StartupCase {
    const char* label;
    std::string startupFile;
    Settings fromSettingsFile;
    std::string card;
    std::string library;
};

TEST(SettleStartupFiles, CommandLineCardWinsAndALibraryIsNeverACardFile) {
    const std::vector<StartupCase> cases = {
        {"command line card file wins",
         "/d/a.KVE",
         {"b.KVE", "", "lib.KVL", "", ""},
         "/d/a.KVE",
         "lib.KVL"},
        {"settings card file", "", {"b.KVE", "", "", "", ""}, "b.KVE", ""},
        {"a library on the command line",
         "/d/x.kvl",
         {"b.KVE", "", "old.KVL", "", ""},
         "b.KVE",
         "/d/x.kvl"},
        {"a library in capitals", "/d/X.KVL", {}, "movrik.KVE", "/d/X.KVL"},
        {"nothing named anywhere", "", {}, "movrik.KVE", ""},
        {"a card file named like a library", "/d/kvl", {}, "/d/kvl", ""},
    };
    for (const StartupCase& c : cases) {
        Settings settings = c.fromSettingsFile;
        settleStartupFiles(settings, c.startupFile);
        EXPECT_EQ(settings.CardFilePath, c.card) << c.label;
        EXPECT_EQ(settings.LibraryPath, c.library) << c.label;
    }
}

} // namespace
} // namespace movrik
