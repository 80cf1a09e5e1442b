#include "platform/ProgramLocation.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

TEST(ProgramLocation, SettingsFileReplacesTheFileNamesExtension) {
    const struct {
        const char* executable;
        const char* programDir;
        const char* settings;
    } cases[] = {
        {"/opt/movrik/movrik", "/opt/movrik/", "/opt/movrik/movrik.INI"},
        {"/opt/cards.new.exe", "/opt/", "/opt/cards.new.INI"},
        {"/opt/v1.4/movrik", "/opt/v1.4/", "/opt/v1.4/movrik.INI"},
        {"/opt/Cards.Exe", "/opt/", "/opt/Cards.INI"},
    };
    for (const auto& c : cases) {
        const ProgramLocation location = ProgramLocation::fromExecutable(c.executable);
        EXPECT_EQ(location.ProgramDir, c.programDir) << c.executable;
        EXPECT_EQ(location.SettingsPath, c.settings) << c.executable;
    }
}

} // namespace
} // namespace movrik
