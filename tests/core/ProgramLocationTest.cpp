/*
 * Tests how ProgramLocation derives the program, data and settings paths from the executable's
 * path. fromExecutable works on the path text alone. of also looks at the file system and the
 * environment to decide whether the program is installed, and places the user's files accordingly.
 */
#include "platform/ProgramLocation.h"

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// Only the last extension is replaced by INI, whatever its case, so cards.new.exe gives
// cards.new.INI and Cards.Exe gives Cards.INI. A dot in a folder name such as v1.4 is no
// extension, and a file name without one gets .INI appended.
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

// Installed means: the program's data in ../share/movrik beside the executable's folder.
// Then the user's files go to the XDG folders, by default in the home folder.
TEST(ProgramLocation, InstalledWhenItsDataLieInShareBesideTheExecutablesFolder) {
    test::TempDir root;
    std::filesystem::create_directories(root / "usr/bin");
    std::filesystem::create_directories(root / "usr/share/movrik");
    std::filesystem::create_directories(root / "portable");
    // An empty XDG_DATA_HOME and a relative XDG_CONFIG_HOME are both passed over, so the defaults
    // under HOME apply.
    test::ScopedEnvironment home("HOME", (root / "home").string());
    test::ScopedEnvironment noData("XDG_DATA_HOME", "");
    test::ScopedEnvironment relativeConfig("XDG_CONFIG_HOME", "relative/is/ignored");

    const ProgramLocation installed = ProgramLocation::of(root / "usr/bin/movrik");
    EXPECT_TRUE(installed.Installed);
    // ProgramDir, where the user's files go, becomes HOME/.local/share/movrik/ and the settings
    // move to HOME/.config/movrik/. DataDir stays the shipped share folder.
    EXPECT_EQ(installed.ProgramDir, root / "home/.local/share/movrik/");
    EXPECT_EQ(installed.DataDir, root / "usr/share/movrik/");
    EXPECT_EQ(installed.SettingsPath, root / "home/.config/movrik/movrik.INI");
    EXPECT_EQ(installed.Executable, root / "usr/bin/movrik");

    {
        // Absolute XDG folders replace those defaults, with movrik appended to each.
        test::ScopedEnvironment data("XDG_DATA_HOME", (root / "data").string());
        test::ScopedEnvironment config("XDG_CONFIG_HOME", (root / "config").string());
        const ProgramLocation chosen = ProgramLocation::of(root / "usr/bin/movrik");
        EXPECT_EQ(chosen.ProgramDir, root / "data/movrik/");
        EXPECT_EQ(chosen.SettingsPath, root / "config/movrik/movrik.INI");
    }

    // A program folder of its own keeps everything beside the executable.
    const ProgramLocation own = ProgramLocation::of(root / "portable/movrik");
    // portable has no ../share/movrik beside it, so the program counts as not installed and a
    // single folder serves as program and data folder.
    EXPECT_FALSE(own.Installed);
    EXPECT_EQ(own.ProgramDir, root / "portable/");
    EXPECT_EQ(own.DataDir, own.ProgramDir);
    EXPECT_EQ(own.SettingsPath, root / "portable/movrik.INI");
}

} // namespace
} // namespace movrik
