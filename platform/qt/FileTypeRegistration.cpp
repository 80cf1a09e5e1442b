/*
 * Writes the freedesktop files that tie the program's document types to it, under the user's data
 * folder. registerDocumentTypes creates that folder, lets describeDocumentTypes call
 * RegisterFileType for each type and then registerProgram, and finally runs updateDatabases. Every
 * file goes through writeIfChanged, which skips identical content and sets mimeChanged_ or
 * entryChanged_ on a real write; those flags decide which update tool runs. registerProgram has to
 * follow every RegisterFileType call, because the desktop entry lists the MIME types gathered in
 * mimeTypes_ up to then.
 */
#include "FileTypeRegistration.h"

#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/XdgFolders.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>

namespace movrik {

namespace {

// The program's three icon groups, by the index a document type names.
constexpr std::string_view IconGroups[] = {"KVEICON", "KVLICON", "MAINICON"};
// The same group as index "2", so card files are shown with the program's own icon.
constexpr std::string_view ProgramIconGroup = "MAINICON";
// Used both as the file name under apps and as the entry's Icon value, so the two always match.
constexpr char ProgramIconName[] = "movrik";
constexpr char DesktopEntryName[] = "movrik.desktop";
// An update tool that takes longer than this is stopped.
constexpr int ToolTimeLimitMs = 20000;
// Far more than an icon or an entry of the program takes.
constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

void warn(const std::string& what) {
    std::cerr << "movrik: file types not registered: " << what << '\n';
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Converts byte by byte through unsigned char, which keeps std::tolower defined for bytes above
// 127; upperCase works the same way.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The bytes of a file, or nothing when it cannot be read. A pipe or device put in a file's
// place is not waited on.
std::optional<std::string> fileBytes(const std::filesystem::path& file) {
    try {
        // Only FileError becomes nothing; writeIfChanged then sees the file as different and
        // rewrites it.
        return readFileBytes(file, MaxFileBytes);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string mimePackage(const std::string& mimeType, const std::string& iconName,
                        std::string_view extension, const QString& description,
                        const QString& englishDescription) {
    // The descriptions are escaped for XML; the two globs cover one case each, so ".kve" gives
    // "*.kve" and "*.KVE", and a mixed spelling such as ".Kve" matches neither.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           mimeType +
           "\">\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <comment>" +
           utf8(description.toHtmlEscaped()) +
           "</comment>\n"
           "    <comment xml:lang=\"en\">" +
           utf8(englishDescription.toHtmlEscaped()) +
           "</comment>\n"
           "    <icon name=\"" +
           iconName +
           "\"/>\n"
           "    <glob pattern=\"*" +
           lowerCase(extension) +
           "\"/>\n"
           "    <glob pattern=\"*" +
           upperCase(extension) +
           "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

} // namespace

FileTypeRegistration::FileTypeRegistration(std::filesystem::path executable,
                                           std::filesystem::path iconFolder,
                                           std::filesystem::path dataHome)
    : executable_(std::move(executable)), iconFolder_(std::move(iconFolder)),
      dataHome_(std::move(dataHome)) {}

std::string FileTypeRegistration::execLine(const std::filesystem::path& program) {
    // Quoting rules of the Exec key first, then the escapes of every string value.
    std::string quoted = "\"";
    // Worked example: /opt/my$app becomes "/opt/my\$app" in quotes here, and the second pass
    // doubles the backslash, giving Exec="/opt/my\\$app" %f in the file.
    for (const char c : program.string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        // A percent sign is doubled after being copied, so a literal % in the path is never read
        // as a field code.
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    std::string value;
    // This pass runs over the whole quoted text, including the backslashes the first pass added.
    for (const char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    // %f hands the program one file path per start.
    return value + " %f";
}

void FileTypeRegistration::RegisterFileType(std::string_view extension, std::string_view typeName,
                                            const QString& description,
                                            const QString& englishDescription,
                                            std::string_view iconIndex) {
    // For "kvefile" this gives application/x-kvefile and the icon application-x-kvefile.
    const std::string mimeType = "application/x-" + std::string(typeName);
    const std::string iconName = "application-x-" + std::string(typeName);
    // Recorded before the write, so the desktop entry names the type even when its package could
    // not be written.
    mimeTypes_.push_back(mimeType);
    writeIfChanged(dataHome_ / "mime" / "packages" / ("movrik-" + std::string(typeName) + ".xml"),
                   mimePackage(mimeType, iconName, extension, description, englishDescription),
                   mimeChanged_);
    // Only "0", "1" or "2" reach an icon: an empty index maps to 3, a character below '0' wraps to
    // a huge value, one above '2' gives 3 or more, and a longer text such as "12" fails the size
    // check.
    const std::size_t index =
        iconIndex.empty() ? std::size(IconGroups) : static_cast<std::size_t>(iconIndex[0] - '0');
    if (iconIndex.size() == 1 && index < std::size(IconGroups))
        installIcon(IconGroups[index], "mimetypes", iconName, mimeChanged_);
    else
        warn("no icon group at index " + std::string(iconIndex));
}

void FileTypeRegistration::registerProgram() {
    std::string mimeTypes;
    // Each type ends in ';', as in "application/x-kvefile;application/x-kvlfile;".
    for (const std::string& type : mimeTypes_)
        mimeTypes += type + ';';
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Version=1.0\n"
                              "Name=Movrik\n"
                              "Name[ru]=Моврик\n"
                              "GenericName=Card file of people\n"
                              "GenericName[ru]=Картотека людей\n"
                              "Comment=Keep addresses, birthdays, phones and photos of people\n"
                              "Comment[ru]=Адреса, дни рождения, телефоны и фотографии людей\n"
                              "Exec=" +
                              execLine(executable_) +
                              "\n"
                              "Icon=" +
                              std::string(ProgramIconName) +
                              "\n"
                              "Terminal=false\n"
                              "MimeType=" +
                              mimeTypes +
                              "\n"
                              "Categories=Office;ContactManagement;\n";
    writeIfChanged(dataHome_ / "applications" / DesktopEntryName, entry, entryChanged_);
    // The entry and the program's icon share entryChanged_, so a new icon alone also reruns
    // update-desktop-database.
    installIcon(ProgramIconGroup, "apps", ProgramIconName, entryChanged_);
}

void FileTypeRegistration::updateDatabases() {
    const std::filesystem::path mime = dataHome_ / "mime";
    const std::filesystem::path applications = dataHome_ / "applications";
    std::error_code ignored;
    // A missing cache, as at first start, runs the tool even when nothing was written; an error
    // from exists counts as missing.
    if (mimeChanged_ || !std::filesystem::exists(mime / "mime.cache", ignored))
        runTool(QStringLiteral("update-mime-database"), mime);
    if (entryChanged_ || !std::filesystem::exists(applications / "mimeinfo.cache", ignored))
        runTool(QStringLiteral("update-desktop-database"), applications);
}

void FileTypeRegistration::writeIfChanged(const std::filesystem::path& file,
                                          const std::string& bytes, bool& changed) {
    // An unreadable or absent file differs from any content, so it is written.
    if (fileBytes(file) == bytes)
        return;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // On any failure here or below, the warning is given, changed stays as it was and written_
    // gets nothing.
    if (error) {
        warn(file.parent_path().string() + ": " + error.message());
        return;
    }
    try {
        replaceFile(file, bytes);
    } catch (const FileError& failed) {
        warn(failed.path().string() + ": " + failed.reason());
        return;
    }
    written_.push_back(file);
    changed = true;
}

void FileTypeRegistration::installIcon(std::string_view iconGroup, const std::string& context,
                                       const std::string& iconName, bool& changed) {
    struct Size {
        const char* sourceSuffix;
        const char* themeFolder;
        const char* extension;
    };
    // For group MAINICON: MAINICON.png goes to 32x32, MAINICON_16.png to 16x16 and MAINICON.svg to
    // scalable.
    static constexpr Size Sizes[] = {
        {".png", "32x32", ".png"}, {"_16.png", "16x16", ".png"}, {".svg", "scalable", ".svg"}};
    for (const Size& size : Sizes) {
        const std::filesystem::path source =
            iconFolder_ / (std::string(iconGroup) + size.sourceSuffix);
        const std::optional<std::string> bytes = fileBytes(source);
        if (!bytes) {
            // A missing source is told only once per registration; the other sizes are still
            // installed.
            if (!iconMissingTold_)
                warn(source.string() + ": missing");
            iconMissingTold_ = true;
            continue;
        }
        // For example icons/hicolor/scalable/mimetypes/application-x-kvefile.svg under the data
        // folder.
        writeIfChanged(dataHome_ / "icons" / "hicolor" / size.themeFolder / context /
                           (iconName + size.extension),
                       *bytes, changed);
    }
}

void FileTypeRegistration::runTool(const QString& tool, const std::filesystem::path& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    std::error_code ignored;
    // A tool not found on the search path, or a folder that does not exist, is passed over without
    // a warning.
    if (program.isEmpty() || !std::filesystem::is_directory(folder, ignored))
        return;
    QProcess run;
    // Their notes are for someone at a terminal; a failure is told by the exit code.
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    // The folder goes as one argument with no shell, so spaces or shell characters in the path
    // need no quoting.
    run.start(program, {QString::fromStdString(folder.string())});
    if (!run.waitForStarted()) {
        warn(tool.toStdString() + " did not start");
        return;
    }
    if (!run.waitForFinished(ToolTimeLimitMs)) {
        warn(tool.toStdString() + " did not finish");
        // After the time limit the tool is killed and waited for again, so the process is
        // collected before run is destroyed.
        run.kill();
        run.waitForFinished();
    } else if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        warn(tool.toStdString() + " failed on " + folder.string());
    }
}

std::filesystem::path desktopDataHome() {
    return xdgDataHome();
}

std::vector<std::filesystem::path> registerDocumentTypes(const std::filesystem::path& executable,
                                                         const std::filesystem::path& iconFolder,
                                                         const std::filesystem::path& dataHome) {
    // Without a data folder nothing is written and the returned list is empty.
    if (dataHome.empty()) {
        warn("no data folder (neither XDG_DATA_HOME nor HOME is set)");
        return {};
    }
    std::error_code error;
    // An already existing folder is no error here.
    std::filesystem::create_directories(dataHome, error);
    if (error) {
        warn(dataHome.string() + ": " + error.message());
        return {};
    }
    FileTypeRegistration registration(executable, iconFolder, dataHome);
    describeDocumentTypes(registration);
    registration.updateDatabases();
    return registration.written();
}

void describeDocumentTypes(FileTypeRegistration& registration) {
    // Card files come first with MAINICON ("2"), then library files with KVLICON ("1"); the
    // program's entry comes last, as it lists both types.
    registration.RegisterFileType(".kve", "kvefile", QStringLiteral("Файл Моврик"),
                                  QStringLiteral("Movrik card file"), "2");
    registration.RegisterFileType(".kvl", "kvlfile", QStringLiteral("Библиотека Моврик"),
                                  QStringLiteral("Movrik library"), "1");
    registration.registerProgram();
}

} // namespace movrik
