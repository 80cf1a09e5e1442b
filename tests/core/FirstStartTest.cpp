/*
 * Tests prepareUserFolders, which on the first start copies an installed program's sample files
 * into the user's data folder and its settings file into the user's config folder, and afterwards
 * leaves what the user removed or changed as it is. The fixture builds a temporary tree standing
 * for an installed program: a sample folder, a language file beside it, and an empty home. Each
 * test calls prepareUserFolders with a location and an error stream, then reads the files.
 * Failures are reported as text on that stream, which the tests check to be empty or to name a
 * path.
 */
#include "platform/FirstStart.h"
#include "platform/ProgramLocation.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace movrik {
namespace {

using test::readBytes;

// An installed program's data folder with its sample files, and the user's folders, empty.
class FirstStartTest : public ::testing::Test {
protected:
    // The executable, the shared data and the user's data and config folders all lie under the
    // temporary root, so nothing outside it is touched.
    FirstStartTest()
        : location(ProgramLocation::installed(root / "usr/bin/movrik", root / "usr/share/movrik",
                                              root / "home/data", root / "home/config")) {
        const std::filesystem::path sample = root / "usr/share/movrik/sample";
        std::filesystem::create_directories(sample / "PHOTOS");
        // CR LF line ends in the sample files let the byte-for-byte comparisons show the copies
        // are unchanged.
        root.write("usr/share/movrik/sample/Friends.KVE", "[Anna]\r\n");
        root.write("usr/share/movrik/sample/Movrik.KVL", "library");
        root.write("usr/share/movrik/sample/movrik.INI", "Movrik=\"Friends.KVE\"\r\n");
        root.write("usr/share/movrik/sample/PHOTOS/anna.jpg", "photo");
        // The language file lies beside sample, not in it, and the first test checks it is not
        // copied.
        root.write("usr/share/movrik/English.LNG", "Language=\"English\"\r\n");
    }

    // root is declared before location, so it is built first; location's initializer uses it.
    test::TempDir root;
    ProgramLocation location;
    std::ostringstream errors;
};

TEST_F(FirstStartTest, CopiesTheSamplesIntoTheUsersFoldersOnlyAtTheFirstStart) {
    prepareUserFolders(location, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(readBytes(root / "home/data/movrik/Friends.KVE"), "[Anna]\r\n");
    EXPECT_EQ(readBytes(root / "home/data/movrik/Movrik.KVL"), "library");
    EXPECT_EQ(readBytes(root / "home/data/movrik/PHOTOS/anna.jpg"), "photo");
    // The settings come from sample/movrik.INI but land at SettingsPath, not in the data folder.
    EXPECT_EQ(readBytes(location.SettingsPath), "Movrik=\"Friends.KVE\"\r\n");
    // The program's own data stay where they are; the settings are not kept twice.
    EXPECT_FALSE(std::filesystem::exists(root / "home/data/movrik/English.LNG"));
    EXPECT_FALSE(std::filesystem::exists(root / "home/data/movrik/movrik.INI"));

    // What the user removed or changed later stays so.
    std::filesystem::remove(root / "home/data/movrik/Friends.KVE");
    root.write("home/data/movrik/Movrik.KVL", "mine");
    std::filesystem::remove(location.SettingsPath);
    // The second call finds the user's folders already there and brings back neither the removed
    // sample file nor the removed settings, and keeps the changed library file.
    prepareUserFolders(location, errors);
    EXPECT_FALSE(std::filesystem::exists(root / "home/data/movrik/Friends.KVE"));
    EXPECT_EQ(readBytes(root / "home/data/movrik/Movrik.KVL"), "mine");
    EXPECT_FALSE(std::filesystem::exists(location.SettingsPath));
    // Removing the settings file left its folder, and the second call keeps that folder.
    EXPECT_TRUE(std::filesystem::is_directory(location.SettingsPath.parent_path()));
    EXPECT_EQ(errors.str(), "");
}

// Installed files are often read-only; the user's copies are the user's to change.
TEST_F(FirstStartTest, MakesTheCopiesWritableForTheUser) {
    // Write rights are taken from the installed files and folders; the copies must still get owner
    // write.
    for (const char* file : {"sample/Friends.KVE", "sample/movrik.INI", "sample/PHOTOS/anna.jpg",
                             "sample/PHOTOS", "sample"})
        std::filesystem::permissions(root / "usr/share/movrik" / file,
                                     std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    prepareUserFolders(location, errors);
    EXPECT_EQ(errors.str(), "");
    for (const std::filesystem::path& copy :
         {root / "home/data/movrik/Friends.KVE", root / "home/data/movrik/PHOTOS",
          root / "home/data/movrik/PHOTOS/anna.jpg", location.SettingsPath}) {
        const auto rights = std::filesystem::status(copy).permissions();
        EXPECT_NE(rights & std::filesystem::perms::owner_write, std::filesystem::perms::none)
            << copy;
    }
    // Owner rights go back on the folders so the temporary tree can be removed afterwards.
    for (const char* folder : {"sample/PHOTOS", "sample"})
        std::filesystem::permissions(root / "usr/share/movrik" / folder,
                                     std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
}

TEST_F(FirstStartTest, KeepsTheSettingsAUserAlreadyHas) {
    // Existing user settings are kept as they are, while the sample data are still copied.
    root.write("home/config/movrik/movrik.INI", "Movrik=\"/home/me/cards.KVE\"\r\n");
    prepareUserFolders(location, errors);
    EXPECT_EQ(readBytes(location.SettingsPath), "Movrik=\"/home/me/cards.KVE\"\r\n");
    EXPECT_EQ(readBytes(root / "home/data/movrik/Friends.KVE"), "[Anna]\r\n");
}

TEST_F(FirstStartTest, NamesTheFolderItCannotMake) {
    // A plain file where home/data belongs keeps the data folder from being made; the error names
    // the folder path followed by ": ", and the file stays unharmed.
    root.write("home/data", "a file where the folder belongs");
    prepareUserFolders(location, errors);
    EXPECT_NE(errors.str().find((root / "home/data/movrik").string() + ": "), std::string::npos)
        << errors.str();
    EXPECT_EQ(readBytes(root / "home/data"), "a file where the folder belongs");
}

TEST_F(FirstStartTest, LeavesAProgramFolderOfItsOwnAlone) {
    // A location made from an executable inside the data folder itself; prepareUserFolders then
    // creates neither the home tree nor a settings file.
    const ProgramLocation own = ProgramLocation::fromExecutable(root / "usr/share/movrik/movrik");
    prepareUserFolders(own, errors);
    EXPECT_FALSE(std::filesystem::exists(root / "home"));
    EXPECT_FALSE(std::filesystem::exists(own.SettingsPath));
}

} // namespace
} // namespace movrik
