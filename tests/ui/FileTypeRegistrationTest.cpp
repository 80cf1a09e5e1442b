// The document types registered with the desktop, always into a data folder of the test.
#include "platform/qt/FileTypeRegistration.h"
#include "platform/qt/QtDesktop.h"
#include "support/FifoWatchdog.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace movrik {
namespace {

namespace fs = std::filesystem;
using test::readBytes;

// Icons shipped in the resources folder. registerAs installs from here by default, and the
// installed icons are compared byte for byte against these files.
const fs::path Icons = fs::path(MOVRIK_RESOURCES_DIR) / "icons";

// Every file below folder with the time it was last written.
std::map<fs::path, fs::file_time_type> filesWithTimes(const fs::path& folder) {
    // The map is keyed by path, so two snapshots compare equal only when the same regular files
    // exist with the same write times. Folders are left out.
    std::map<fs::path, fs::file_time_type> files;
    // The folder must already exist, because the iterator throws filesystem_error otherwise.
    // Callers take a snapshot only after a registration has created it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path()] = entry.last_write_time();
    }
    return files;
}

bool installed(const char* tool) {
    // True when the tool is found on PATH. Tests use this to skip, or to narrow, the checks that
    // need the desktop's own tools.
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// What a tool prints, run with the test's data folder.
QString runWithDataHome(const fs::path& dataHome, const QString& tool, const QStringList& arguments,
                        const QString& desktop = {}) {
    // Runs the tool to completion with XDG_DATA_HOME pointed at the test's folder, so the tool
    // sees the test's registrations instead of the user's.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dataHome.string()));
    // XDG_CURRENT_DESKTOP is set only on request. xdg-mime picks its backend from it, and the test
    // passes "GNOME" so that queries go through gio.
    if (!desktop.isEmpty())
        environment.insert("XDG_CURRENT_DESKTOP", desktop);
    run.setProcessEnvironment(environment);
    run.start(tool, arguments);
    // Waits at most 30 seconds. The output is trimmed so that a tool printing nothing compares
    // equal to "" and a one-line answer compares exactly.
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

// Each test gets a fresh temporary folder. Its "data" subfolder plays the desktop's data folder,
// and the fixture does not create it.
class FileTypeRegistrationTest : public ::testing::Test {
protected:
    fs::path dataHome() const { return dir / "data"; }
    std::vector<fs::path> registerAs(const fs::path& executable, const fs::path& icons = Icons) {
        // registerDocumentTypes returns the files it wrote. The list is empty when nothing changed
        // or when the data folder cannot be used.
        return registerDocumentTypes(executable, icons, dataHome());
    }
    std::string registered(const std::string& relative) const {
        return readBytes(dataHome() / relative);
    }

    test::TempDir dir;
};

TEST_F(FileTypeRegistrationTest, WritesTheMimePackagesTheDesktopEntryAndTheIcons) {
    // The program path contains a space, so the Exec line below also checks the quoting.
    fs::create_directories(dataHome());
    const auto written = registerAs("/opt/Movrik 1.4/movrik");

    EXPECT_EQ(registered("mime/packages/movrik-kvefile.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-kvefile\">\n"
              "    <sub-class-of type=\"text/plain\"/>\n"
              "    <comment>Файл Моврик</comment>\n"
              "    <comment xml:lang=\"en\">Movrik card file</comment>\n"
              "    <icon name=\"application-x-kvefile\"/>\n"
              "    <glob pattern=\"*.kve\"/>\n"
              "    <glob pattern=\"*.KVE\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // The library package is checked only by its distinctive parts, not byte for byte.
    const std::string library = registered("mime/packages/movrik-kvlfile.xml");
    for (const char* part :
         {"type=\"application/x-kvlfile\"", "<comment>Библиотека Моврик</comment>",
          "<comment xml:lang=\"en\">Movrik library</comment>", "<glob pattern=\"*.kvl\"/>",
          "<glob pattern=\"*.KVL\"/>", "<icon name=\"application-x-kvlfile\"/>"})
        EXPECT_NE(library.find(part), std::string::npos) << part;

    const std::string entry = registered("applications/movrik.desktop");
    // Each line is searched with its surrounding newlines, so it matches a whole line and not the
    // prefix of a longer key.
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Movrik\n",
                             "\nExec=\"/opt/Movrik 1.4/movrik\" %f\n", "\nIcon=movrik\n",
                             "\nMimeType=application/x-kvefile;application/x-kvlfile;\n",
                             "\nCategories=Office;ContactManagement;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // Card files show the program's own icon, library files the library icon.
    const std::pair<const char*, const char*> icons[] = {
        {"icons/hicolor/32x32/mimetypes/application-x-kvefile.png", "MAINICON.png"},
        {"icons/hicolor/16x16/mimetypes/application-x-kvefile.png", "MAINICON_16.png"},
        {"icons/hicolor/scalable/mimetypes/application-x-kvefile.svg", "MAINICON.svg"},
        {"icons/hicolor/32x32/mimetypes/application-x-kvlfile.png", "KVLICON.png"},
        {"icons/hicolor/16x16/mimetypes/application-x-kvlfile.png", "KVLICON_16.png"},
        {"icons/hicolor/scalable/mimetypes/application-x-kvlfile.svg", "KVLICON.svg"},
        {"icons/hicolor/32x32/apps/movrik.png", "MAINICON.png"},
        {"icons/hicolor/16x16/apps/movrik.png", "MAINICON_16.png"},
        {"icons/hicolor/scalable/apps/movrik.svg", "MAINICON.svg"},
    };
    // Every installed icon must be an exact copy of its source. For example, the 32x32 card icon
    // and the 32x32 program icon are both copies of MAINICON.png.
    for (const auto& [installedIcon, source] : icons)
        EXPECT_EQ(registered(installedIcon), readBytes(Icons / source)) << installedIcon;
    // The two MIME packages plus the desktop entry make 3, and adding the nine icons gives 12
    // files. Caches built by the desktop tools are not in the returned list.
    EXPECT_EQ(written.size(), 3u + std::size(icons));
}

TEST_F(FileTypeRegistrationTest, ASecondStartRewritesNothingAndAMovedProgramOnlyItsEntry) {
    registerAs("/opt/movrik/movrik");
    const auto before = filesWithTimes(dataHome());

    // A second registration with the same program path writes nothing. The snapshot check below
    // shows it also does not rerun the tools that rebuild caches.
    EXPECT_TRUE(registerAs("/opt/movrik/movrik").empty());
    EXPECT_EQ(filesWithTimes(dataHome()), before) << "not even the desktop's caches";

    // A changed program path alters only the Exec line, so only the entry is rewritten. The
    // packages and icons keep their write times.
    const auto written = registerAs("/home/anna/movrik/movrik");
    EXPECT_EQ(written, std::vector<fs::path>{dataHome() / "applications" / "movrik.desktop"});
    EXPECT_NE(
        registered("applications/movrik.desktop").find("Exec=\"/home/anna/movrik/movrik\" %f"),
        std::string::npos);
}

TEST_F(FileTypeRegistrationTest, TheDesktopKnowsTheTypesWhenItsToolsAreInstalled) {
    // Registration runs before the skip check, so it is exercised even without shared-mime-info.
    registerAs("/opt/movrik/movrik");
    if (!installed("update-mime-database"))
        GTEST_SKIP() << "shared-mime-info is not installed";
    // update-mime-database builds globs2 from the packages. Its lines have the form
    // weight:type:pattern, hence the search for ":type:pattern".
    const std::string globs = registered("mime/globs2");
    EXPECT_NE(globs.find(":application/x-kvefile:*.kve"), std::string::npos) << globs;
    EXPECT_NE(globs.find(":application/x-kvlfile:*.kvl"), std::string::npos) << globs;

    if (installed("update-desktop-database")) {
        // mimeinfo.cache is built by update-desktop-database and maps each type to the entries
        // that open it.
        const std::string cache = registered("applications/mimeinfo.cache");
        EXPECT_NE(cache.find("application/x-kvefile=movrik.desktop;"), std::string::npos) << cache;
    }
    if (installed("desktop-file-validate")) {
        const QString entry =
            QString::fromStdString((dataHome() / "applications/movrik.desktop").string());
        // desktop-file-validate prints nothing for a valid entry.
        EXPECT_EQ(runWithDataHome(dataHome(), "desktop-file-validate", {entry}).toStdString(), "");
    }
    if (installed("gio")) {
        // ".Kvl" matches neither listed glob letter for letter, so it tests the desktop's
        // case-blind matching.
        for (const char* name : {"friends.KVE", "friends.kve", "books.Kvl"}) {
            const QString file = QString::fromStdString(dir.write(name, "[Anna]\r\n").string());
            const QString type =
                runWithDataHome(dataHome(), "gio", {"info", "-a", "standard::content-type", file});
            // Names ending in "l" in either case are library files; all others are card files.
            const char* expected = QString(name).endsWith("l", Qt::CaseInsensitive)
                                       ? "standard::content-type: application/x-kvlfile"
                                       : "standard::content-type: application/x-kvefile";
            EXPECT_TRUE(type.contains(expected)) << name << ": " << type.toStdString();
        }
    }
    // Under GNOME, xdg-mime answers through gio, so both tools are required.
    if (installed("xdg-mime") && installed("gio")) {
        const QString file = QString::fromStdString(dir.write("x.KVE", "[Anna]\r\n").string());
        EXPECT_EQ(runWithDataHome(dataHome(), "xdg-mime", {"query", "filetype", file}, "GNOME")
                      .toStdString(),
                  "application/x-kvefile");
        EXPECT_EQ(runWithDataHome(dataHome(), "xdg-mime",
                                  {"query", "default", "application/x-kvefile"}, "GNOME")
                      .toStdString(),
                  "movrik.desktop");
    }
}

TEST_F(FileTypeRegistrationTest, TheProgramPathIsQuotedAsDesktopEntriesRequire) {
    // Inside the quoted Exec value, backslash, quote, backtick and dollar get a backslash. The
    // string value is then escaped again, "%" is doubled so it is not read as a field code, and a
    // newline becomes "\n". For example, "a\b" becomes four backslashes in the file, and "$" is
    // preceded by two. A single quote and a semicolon need nothing.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/movrik", "\"/usr/bin/movrik\" %f"},
        {"/opt/My Programs/movrik", "\"/opt/My Programs/movrik\" %f"},
        {"/opt/a$b/movrik", "\"/opt/a\\\\$b/movrik\" %f"},
        {"/opt/a\"b/movrik", "\"/opt/a\\\\\"b/movrik\" %f"},
        {"/opt/a`b/movrik", "\"/opt/a\\\\`b/movrik\" %f"},
        {"/opt/a\\b/movrik", "\"/opt/a\\\\\\\\b/movrik\" %f"},
        {"/opt/100%/movrik", "\"/opt/100%%/movrik\" %f"},
        {"/opt/a'b;c/movrik", "\"/opt/a'b;c/movrik\" %f"},
        {"/opt/line\nbreak/movrik", "\"/opt/line\\nbreak/movrik\" %f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeRegistration::execLine(c.path), c.exec) << c.path;

    // The escaping table above is checked everywhere; validating the entries needs the tool.
    if (!installed("desktop-file-validate"))
        return;
    for (const auto& c : cases) {
        // The newline case is checked above only for its escaping and is not validated.
        if (std::string_view(c.path).find('\n') != std::string_view::npos)
            continue;
        // Each case gets its own data folder, so the entries never overwrite one another.
        test::TempDir each;
        // The entry alone, without the update tools.
        FileTypeRegistration entryOnly(c.path, Icons, each.path());
        // One type is registered before the program, so the entry has a type to list when it is
        // written.
        entryOnly.RegisterFileType(".kve", "kvefile", "Card", "Card", "2");
        entryOnly.registerProgram();
        const QString entry =
            QString::fromStdString((each / "applications/movrik.desktop").string());
        EXPECT_EQ(runWithDataHome(each.path(), "desktop-file-validate", {entry}).toStdString(), "")
            << c.path;
    }
}

TEST_F(FileTypeRegistrationTest, ADataFolderThatCannotBeUsedStopsNothing) {
    // A file where the data folder should be.
    const fs::path file = dir.write("data", "not a folder");
    // A regular file at the data folder's path makes registration write nothing, and the file is
    // left untouched.
    EXPECT_TRUE(registerAs("/opt/movrik/movrik").empty());
    EXPECT_EQ(readBytes(file), "not a folder");
    fs::remove(file);

    fs::create_directories(dataHome());
    ::chmod(dataHome().c_str(), 0555);
    // Root ignores permission bits, so this check runs only for other users.
    if (::geteuid() != 0)
        EXPECT_TRUE(registerAs("/opt/movrik/movrik").empty());
    ::chmod(dataHome().c_str(), 0755);
}

TEST_F(FileTypeRegistrationTest, APipeInPlaceOfTheEntryDoesNotHoldUpTheStart) {
    fs::create_directories(dataHome() / "applications");
    const fs::path entry = dataHome() / "applications" / "movrik.desktop";
    // Without the desktop's tools the registration takes no time the watchdog could count.
    const test::ScopedEnvironment noTools("PATH", (dir / "no tools").string());
    {
        // Scoped so the watchdog has finished before the checks that follow.
        const test::FifoWatchdog pipe(entry);
        registerAs("/opt/movrik/movrik");
        // fired() means the registration blocked on the pipe, as the message says.
        EXPECT_FALSE(pipe.fired()) << "the start waited for a writer of the pipe";
    }
    // The pipe is left alone, with a warning; the types are registered all the same.
    EXPECT_TRUE(fs::is_fifo(entry));
    // The MIME packages are still written even though the entry is not.
    EXPECT_TRUE(fs::exists(dataHome() / "mime/packages/movrik-kvefile.xml"));
}

TEST_F(FileTypeRegistrationTest, MissingIconsLeaveTheTypesAndTheEntryRegistered) {
    // Without icons, exactly the three non-icon files are written, and in this order: both
    // packages, then the entry. The vector comparison depends on that order.
    const auto written = registerAs("/opt/movrik/movrik", dir / "no icons here");
    EXPECT_EQ(written, (std::vector<fs::path>{dataHome() / "mime/packages/movrik-kvefile.xml",
                                              dataHome() / "mime/packages/movrik-kvlfile.xml",
                                              dataHome() / "applications/movrik.desktop"}));
}

// XDG_DATA_HOME counts only when it is absolute. An empty or relative value falls back to
// $HOME/.local/share, which is "/home/anna/.local/share" here.
TEST_F(FileTypeRegistrationTest, TheDataFolderIsXdgDataHomeWhenAbsoluteOtherwiseInHome) {
    const test::ScopedEnvironment home("HOME", "/home/anna");
    const struct {
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/srv/data", "/srv/data"},
        {"", "/home/anna/.local/share"},
        {"relative/data", "/home/anna/.local/share"},
    };
    for (const auto& c : cases) {
        // Set for one iteration only and restored when the loop body ends.
        const test::ScopedEnvironment data("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(desktopDataHome(), fs::path(c.expected)) << c.xdgDataHome;
    }
}

TEST_F(FileTypeRegistrationTest, TheDesktopRegistersTheProgramWithTheIconsOfItsFolder) {
    // QtDesktop derives the icons folder as "icons" beside the executable, so the resources are
    // copied there.
    const fs::path programDir = dir / "prog";
    fs::create_directories(programDir);
    fs::copy(Icons, programDir / "icons");
    // QtDesktop names no data folder itself, so this makes desktopDataHome resolve to the test's
    // folder.
    const test::ScopedEnvironment data("XDG_DATA_HOME", dataHome().string());

    QtDesktop(ProgramLocation::fromExecutable(programDir / "movrik")).registerFileTypes();

    EXPECT_NE(registered("applications/movrik.desktop")
                  .find("Exec=\"" + (programDir / "movrik").string() + "\" %f"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(dataHome() / "mime/packages/movrik-kvefile.xml"));
    // The program icon comes from the program folder's copy, which is byte-identical to the
    // resource.
    EXPECT_EQ(registered("icons/hicolor/32x32/apps/movrik.png"), readBytes(Icons / "MAINICON.png"));
}

TEST_F(FileTypeRegistrationTest, TheWindowDoesNotWaitForTheRegistration) {
    const fs::path programDir = dir / "prog";
    fs::create_directories(programDir);
    fs::copy(Icons, programDir / "icons");
    const test::ScopedEnvironment data("XDG_DATA_HOME", dataHome().string());
    // A desktop tool that runs until the test lets it end (or ten seconds have passed).
    const fs::path tools = dir / "tools";
    // The fake tool polls for the "go" file up to 1000 times with 0.01 second sleeps, at most
    // about ten seconds. It then touches "ended".
    const fs::path tool =
        dir.write("tools/update-mime-database", "#!/bin/sh\n"
                                                "for i in $(seq 1000); do [ -e '" +
                                                    (dir / "go").string() +
                                                    "' ] && break; sleep 0.01; done\n"
                                                    "touch '" +
                                                    (dir / "ended").string() + "'\n");
    // The owner needs execute permission for the script to be run as a program.
    fs::permissions(tool, fs::perms::owner_all);
    // The tools folder comes first on PATH, so the fake shadows any real update-mime-database.
    // /usr/bin and /bin stay reachable for sh, seq, sleep and touch.
    const test::ScopedEnvironment path("PATH", tools.string() + ":/usr/bin:/bin");
    {
        QtDesktop desktop(ProgramLocation::fromExecutable(programDir / "movrik"));
        desktop.registerFileTypes();
        // registerFileTypes has already returned while the tool is still waiting, so the tool runs
        // in the background.
        EXPECT_FALSE(fs::exists(dir / "ended")) << "the start waited for the desktop's tool";
        // Releases the fake tool so it can finish.
        dir.write("go", "");
    }
    // Leaving the block destroys desktop. "ended" existing afterward shows that destruction waited
    // for the tool to end.
    EXPECT_TRUE(fs::exists(dir / "ended")) << "the program ends after the registration";
    EXPECT_TRUE(fs::exists(dataHome() / "mime/packages/movrik-kvefile.xml"));
}

} // namespace
} // namespace movrik
