/*
 * Checks StoredPaths, which turns native file paths into the byte strings kept in settings and
 * back. resolve maps a stored string to a file on disk, accepting backslashes or slashes, any
 * letter case and code page bytes. storedForm picks what to keep, relativeForm gives the path
 * relative to the program folder, and shown gives the text for the user. The fixture builds a
 * StoredPaths over a temporary prog folder with a Windows-1251 code page, and stored turns a
 * native path into its stored string. Most tests pass a path through storedForm and then resolve,
 * and check that the round trip lands on the same file.
 */
#include "platform/qt/StoredPaths.h"
#include "platform/qt/CodePage.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace movrik {
namespace {

using test::TempDir;

class StoredPathsTest : public ::testing::Test {
protected:
    // Makes the prog folder before any test, so resolve and storedForm have a program folder on
    // disk.
    StoredPathsTest() { std::filesystem::create_directories(program.path() / "prog"); }

    std::string stored(const std::filesystem::path& native) const {
        return paths.fromNative(native);
    }

    TempDir program;
    // Declared before paths, which is built from it, so it is constructed first.
    CodePage codePage{"windows-1251"};
    // The empty last element gives the program folder a trailing separator.
    StoredPaths paths{program.path() / "prog" / "", codePage};
};

TEST_F(StoredPathsTest, ResolvesRelativePathsWithBackslashesAndAnyLetterCase) {
    const auto file = program.write("prog/Data/Anna.kve", "");
    const auto cyrillic = program.write("prog/PHOTOS/\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0.jpg", "");
    // Separators and letter case in the stored path need not match the disk.
    EXPECT_EQ(paths.resolve("Data\\Anna.kve"), file);
    EXPECT_EQ(paths.resolve("data\\anna.KVE"), file);
    EXPECT_EQ(paths.resolve("DATA/ANNA.kve"), file);
    EXPECT_EQ(paths.resolve("PHOTOS\\\xc0\xed\xed\xe0.jpg"), cyrillic) << "code page to native";
    // Case folding also covers the code page's non-ASCII letters and the extension.
    EXPECT_EQ(paths.resolve("photos\\\xe0\xed\xed\xe0.JPG"), cyrillic) << "Cyrillic case";
    const auto lower = program.write("prog/groupwithfile.kve", "");
    EXPECT_EQ(paths.resolve("groupWithFile.KVE"), lower) << "a name in other letters";
    EXPECT_EQ(paths.resolve(stored(file)), file) << "absolute paths stay";
    // Parts found on disk take the disk's spelling, Data here, while the missing rest keeps the
    // written case.
    EXPECT_EQ(paths.resolve("data\\missing\\x.KVE"), program.path() / "prog/Data/missing/x.KVE")
        << "what is not on disk stays as written";
}

TEST_F(StoredPathsTest, KeepsPathsBelowTheProgramFolderRelative) {
    const std::string programDir = paths.programDir();
    // Each case gives a path, its expected relativeForm (empty where none is checked) and what
    // storedForm keeps: below the program folder the relative form, elsewhere the path unchanged.
    // The PROG case stays relative because no separate PROG folder exists here, and a..b.KVE shows
    // that a relative form is not always kept.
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

TEST_F(StoredPathsTest, KeepsARelativeFormOnlyWhenItNamesTheSameFile) {
    // "PROG" beside "prog" is another folder on this system, though the names match
    // without regard to case.
    const auto elsewhere = program.write("PROG/x.KVE", "[Other]\r\n");
    program.write("prog/x.KVE", "[Mine]\r\n");
    // With a separate PROG folder present, x.KVE would resolve to prog/x.KVE, so the other file
    // keeps its absolute path.
    EXPECT_EQ(paths.storedForm(stored(elsewhere)), stored(elsewhere));
    EXPECT_EQ(paths.resolve(paths.storedForm(stored(elsewhere))), elsewhere);
    EXPECT_EQ(paths.storedForm(stored(program.path() / "prog" / "x.KVE")), "x.KVE");
    // A file not yet on disk also keeps its relative form.
    EXPECT_EQ(paths.storedForm(stored(program.path() / "prog" / "new.KVE")), "new.KVE")
        << "a file yet to be made in the program folder";
}

TEST_F(StoredPathsTest, APathThatNamesAFileByteForByteIsThatFile) {
    const struct {
        const char* label;
        std::filesystem::path file;
    } cases[] = {
        {"a folder name with a backslash", program.path() / "a\\b" / "x.KVE"},
        {"a name the code page cannot hold", program.path() / "Zoë.KVE"},
        {"such a name in the program folder", program.path() / "prog" / "Zoë.KVE"},
        {"bytes the code page would read as other letters", program.path() / "Анна.KVE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::create_directories(c.file.parent_path());
        program.write(std::filesystem::relative(c.file, program.path()).string(), "x");
        const std::string kept = paths.storedForm(stored(c.file));
        EXPECT_EQ(paths.resolve(kept), c.file) << kept;
        // The shown text ends with the native name as Qt decodes file names, so the user reads the
        // name the disk has.
        EXPECT_TRUE(paths.shown(kept).endsWith(QFile::decodeName(c.file.filename().c_str())))
            << "the user reads the name as it is";
    }
    // A file yet to be made keeps its name too.
    const auto fresh = program.path() / "Zoë-new.KVE";
    EXPECT_EQ(paths.resolve(stored(fresh)), fresh);
}

TEST_F(StoredPathsTest, StoringAStoredPathAgainGivesBackItsBytes) {
    const std::string programDir = paths.programDir();
    // Byte strings that are not text in one or both code pages, or that mix them.
    const std::string cases[] = {
        "\xff.KVE",
        "Data\\\xff\xfe.KVE",
        "\x98.KVE", // no letter of Windows-1251
        "\xc0\xed\xed\xe0.KVE",
        "Zo\xc3\xab.KVE",
        "\xef\xbb\xbf"
        "first.KVE",
        "in\xef\xbb\xbfside.KVE",
        "half\xc3.KVE",
        "/abs/\xff/\xc0\xed\xed\xe0\xc3\xab.KVE",
        programDir + "\xff\xef\xbb\xbf.KVE",
    };
    for (const char* name : {"windows-1251", "UTF-8"}) {
        const CodePage page{name};
        const StoredPaths pagePaths{program.path() / "prog" / "", page};
        for (const std::string& path : cases) {
            SCOPED_TRACE(std::string(name) + " " + path);
            // Decoding and then encoding must give back the same bytes, whether or not they are
            // valid text.
            EXPECT_EQ(page.encodePath(page.decodePath(path)), path);
            const std::string kept = pagePaths.storedForm(path);
            // Applying storedForm twice changes nothing.
            EXPECT_EQ(pagePaths.storedForm(kept), kept);
            // A prefix test: paths outside the program folder are kept byte for byte, while those
            // inside may be shortened.
            if (path.rfind(programDir, 0) != 0)
                EXPECT_EQ(kept, path);
        }
    }
}

TEST_F(StoredPathsTest, AFileNameThatIsNotUtf8IsKeptAsItsBytes) {
    for (const char* name : {"\xc0\xed\xed\xe0.KVE", "\xff.KVE", "x\xc3.KVE"}) {
        SCOPED_TRACE(name);
        const auto outside = program.write(name, "x");
        // The stored form is the folder's stored string, a slash, then the raw name bytes.
        EXPECT_EQ(stored(outside), stored(program.path()) + "/" + name);
        EXPECT_EQ(paths.resolve(stored(outside)), outside);
        const auto inside = program.write(std::string("prog/Data/") + name, "x");
        // Inside the program folder the raw name stays, after Data and a backslash.
        EXPECT_EQ(paths.storedForm(stored(inside)), std::string("Data\\") + name);
        EXPECT_EQ(paths.resolve(paths.storedForm(stored(inside))), inside);
        EXPECT_EQ(paths.resolve(std::string("data\\") + name), inside) << "any letter case";
    }
}

// Installed, the program folder is the user's folder and the program's own files lie in a
// read-only data folder: a relative path names the user's file when there is one, else the
// data folder's (a language file, the stand-in pictures, the manual).
TEST_F(StoredPathsTest, FindsWhatTheProgramFolderLacksInTheDataFolder) {
    // The third argument is the data folder; user is the program folder.
    const StoredPaths installed{program.path() / "user", codePage, program.path() / "share"};
    const auto shared = program.write("share/English.LNG", "");
    const auto manual = program.write("share/help/movrik-en.html", "");
    const auto own = program.write("user/Russian.LNG", "");
    // The same name in both folders shows which one is searched first.
    program.write("share/Russian.LNG", "");
    EXPECT_EQ(installed.resolve("English.LNG"), shared);
    EXPECT_EQ(installed.resolve("HELP\\Movrik-EN.html"), manual);
    EXPECT_EQ(installed.resolve("Russian.LNG"), own) << "the user's file comes first";
    EXPECT_EQ(installed.resolve("Friends.KVE"), program.path() / "user/Friends.KVE")
        << "a new file belongs in the user's folder";

    // storedForm keeps a data-folder file relative only when resolving that name gives it back;
    // share/Russian.LNG is hidden by the user's copy, so it stays absolute.
    EXPECT_EQ(installed.storedForm(installed.fromNative(shared)), "English.LNG");
    EXPECT_EQ(installed.storedForm(installed.fromNative(own)), "Russian.LNG");
    const std::string hidden = installed.fromNative(program.path() / "share/Russian.LNG");
    EXPECT_EQ(installed.storedForm(hidden), hidden)
        << "Russian.LNG would name the user's file, not this one";
}

} // namespace
} // namespace movrik
