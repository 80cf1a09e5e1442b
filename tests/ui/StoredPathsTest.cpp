#include "platform/qt/StoredPaths.h"
#include "platform/qt/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

using test::TempDir;

class StoredPathsTest : public ::testing::Test {
protected:
    StoredPathsTest() { std::filesystem::create_directories(program.path() / "prog"); }

    std::string stored(const std::filesystem::path& native) const {
        return paths.fromNative(native);
    }

    TempDir program;
    CodePage codePage{"windows-1251"};
    StoredPaths paths{program.path() / "prog" / "", codePage};
};

TEST_F(StoredPathsTest, ResolvesRelativePathsWithBackslashesAndAnyLetterCase) {
    const auto file = program.write("prog/Data/Anna.kve", "");
    const auto cyrillic = program.write("prog/PHOTOS/\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0.jpg", "");
    EXPECT_EQ(paths.resolve("Data\\Anna.kve"), file);
    EXPECT_EQ(paths.resolve("data\\anna.KVE"), file);
    EXPECT_EQ(paths.resolve("DATA/ANNA.kve"), file);
    EXPECT_EQ(paths.resolve("PHOTOS\\\xc0\xed\xed\xe0.jpg"), cyrillic) << "code page to native";
    EXPECT_EQ(paths.resolve("photos\\\xe0\xed\xed\xe0.JPG"), cyrillic) << "Cyrillic case";
    EXPECT_EQ(paths.resolve(stored(file)), file) << "absolute paths stay";
    EXPECT_EQ(paths.resolve("data\\missing\\x.KVE"), program.path() / "prog/Data/missing/x.KVE")
        << "what is not on disk stays as written";
}

TEST_F(StoredPathsTest, KeepsPathsBelowTheProgramFolderRelative) {
    const std::string programDir = paths.programDir();
    const struct {
        std::string path;
        std::string relative;
        std::string kept;
    } cases[] = {
        {programDir + "x.KVE", "x.KVE", "x.KVE"},
        {programDir + "Data/x.KVE", "Data\\x.KVE", "Data\\x.KVE"},
        {"Data\\x.KVE", "Data\\x.KVE", "Data\\x.KVE"},
        {stored(program.path() / "PROG" / "x.KVE"), "x.KVE", "x.KVE"},
        {stored(program.path() / "other" / "x.KVE"), "..\\other\\x.KVE",
         stored(program.path() / "other" / "x.KVE")},
        {stored(program.path() / "x.KVE"), "..\\x.KVE", stored(program.path() / "x.KVE")},
        {"/x.KVE", std::string(), "/x.KVE"},
        {programDir + "a..b.KVE", "a..b.KVE", programDir + "a..b.KVE"},
    };
    for (const auto& c : cases) {
        if (!c.relative.empty())
            EXPECT_EQ(paths.relativeForm(c.path), c.relative) << c.path;
        EXPECT_EQ(paths.storedForm(c.path), c.kept) << c.path;
    }
}

} // namespace
} // namespace movrik
