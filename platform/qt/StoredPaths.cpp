/*
 * Converts paths between the program's stored form and the file system's native paths. Resolving
 * tries the program folder and then the data folder; within a folder resolveIn tries the exact
 * bytes, the bytes with "\" read as "/", the decoded path, and last a part-by-part walk that
 * ignores case. storedForm and relativeForm go the other way, trying the program folder before the
 * data folder. The code page is asked through a callback at every use, so a copy made by
 * inCodePage follows a code page that changes.
 */
#include "StoredPaths.h"

#include "CodePage.h"
#include "NativeName.h"
#include "platform/TextFile.h"

#include <QStringList>

#include <algorithm>

namespace movrik {

namespace {

// The entry of folder whose name equals name without regard to case, or an empty text; of
// several, the first in name order. An entry's name counts as the file system's bytes and,
// for names another system wrote in the code page, as a name kept in the code page.
QString entryIgnoringCase(const QString& folder, const QString& name, const CodePage& codePage) {
    // With an error code, a missing or unreadable folder gives no entries, and so no match,
    // instead of throwing.
    std::error_code error;
    std::string first;
    for (const auto& entry : std::filesystem::directory_iterator(nativeNameBytes(folder), error)) {
        const std::string entryName = entry.path().filename().native();
        const bool equal = nativeNameText(entryName).compare(name, Qt::CaseInsensitive) == 0 ||
                           codePage.decodePath(entryName).compare(name, Qt::CaseInsensitive) == 0;
        // Keeping the smallest byte name makes the choice independent of the order the directory
        // lists its entries in.
        if (equal && (first.empty() || entryName < first))
            first = entryName;
    }
    return nativeNameText(first);
}

// A failed check counts as not existing.
bool exists(const QString& path) {
    std::error_code error;
    return std::filesystem::exists(nativeNameBytes(path), error);
}

// Two existing paths are compared as files; otherwise only lexically, so "a/./b" equals "a/b".
bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::error_code error;
    if (std::filesystem::exists(one, error) && std::filesystem::exists(other, error))
        return sameExistingFile(one, other);
    return one.lexically_normal() == other.lexically_normal();
}

// A folder always ends in "/", so that folder + path forms a path.
QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

StoredPaths::StoredPaths(const std::filesystem::path& programDir, const CodePage& codePage,
                         const std::filesystem::path& dataDir)
    : programDir_(withSlash(nativeNameText(programDir.native()))),
      codePage_([&codePage]() -> const CodePage& { return codePage; }) {
    const QString data = withSlash(nativeNameText(dataDir.native()));
    // A data folder equal to the program folder is dropped, so resolve never looks in the same
    // folder twice.
    if (!dataDir.empty() && data != programDir_)
        dataDir_ = data;
}

StoredPaths StoredPaths::inCodePage(CodePageSource codePage) const {
    // The copy keeps both folders; only the source of the code page changes.
    StoredPaths other = *this;
    other.codePage_ = std::move(codePage);
    return other;
}

std::string StoredPaths::recoded(std::string_view storedPath, const StoredPaths& other) const {
    // Decoded with other's code page, then encoded with this one.
    return codePage().encodePath(other.codePage().decodePath(storedPath));
}

bool StoredPaths::isAbsolute(std::string_view storedPath) {
    // Only a leading "/" makes a path absolute; one starting with "\" counts as relative.
    return !storedPath.empty() && storedPath.front() == '/';
}

QString StoredPaths::toSlashes(std::string_view storedPath) const {
    // Decoding before replacing means a byte inside a multi-byte character is never taken for a
    // separator.
    QString path = codePage().decodePath(storedPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString StoredPaths::absolute(std::string_view storedPath, const QString& folder) const {
    const QString path = toSlashes(storedPath);
    return isAbsolute(storedPath) ? path : folder + path;
}

std::filesystem::path StoredPaths::resolve(std::string_view storedPath) const {
    std::filesystem::path file = resolveIn(storedPath, programDir_);
    // Empty and absolute paths, and a program without a data folder, are looked up in the program
    // folder only.
    if (dataDir_.isEmpty() || storedPath.empty() || isAbsolute(storedPath))
        return file;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return file;
    std::filesystem::path data = resolveIn(storedPath, dataDir_);
    // When neither folder holds the file, the program-folder path is returned.
    return std::filesystem::exists(data, error) ? data : file;
}

std::filesystem::path StoredPaths::resolveIn(std::string_view storedPath,
                                             const QString& folder) const {
    // A path that names a file byte for byte is that file, also when it holds a "\" of
    // its own or bytes the code page would read otherwise.
    if (!storedPath.empty()) {
        std::filesystem::path asStored(std::string{storedPath});
        if (!asStored.is_absolute())
            asStored = std::filesystem::path(nativeNameBytes(folder)) / asStored;
        std::error_code error;
        if (std::filesystem::exists(asStored, error))
            return asStored;
        // The same with each "\" read as "/", byte for byte.
        std::string withSlashes(storedPath);
        std::replace(withSlashes.begin(), withSlashes.end(), '\\', '/');
        std::filesystem::path slashed(withSlashes);
        if (!slashed.is_absolute())
            slashed = std::filesystem::path(nativeNameBytes(folder)) / slashed;
        if (std::filesystem::exists(slashed, error))
            return slashed;
    }

    const QString path = absolute(storedPath, folder);
    if (exists(path))
        return std::filesystem::path(nativeNameBytes(path));

    // Program folder "/opt/m/" and "Data\anna.kve" give "/opt/m/Data/anna.kve"; the empty first
    // part is skipped, "Data" is missing but matches "data", then "anna.kve" matches "Anna.KVE",
    // giving "/opt/m/data/Anna.KVE".
    const QStringList parts = path.split(QLatin1Char('/'));
    QString found = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        QString candidate = found + part;
        if (!exists(candidate)) {
            const QString entry = entryIgnoringCase(found, part, codePage());
            if (entry.isEmpty()) {
                // Nothing on disk matches: the rest stays as it was written.
                candidate = found + parts.mid(i).join(QLatin1Char('/'));
                return std::filesystem::path(nativeNameBytes(candidate));
            }
            candidate = found + entry;
        }
        // Only parts followed by another part get a "/", so the last one has none.
        found = i + 1 < parts.size() ? candidate + QLatin1Char('/') : candidate;
    }
    return std::filesystem::path(nativeNameBytes(found));
}

std::string StoredPaths::fromNative(const std::filesystem::path& path) const {
    return codePage().encodePath(nativeNameText(path.native()));
}

std::string StoredPaths::programDir() const {
    return codePage().encodePath(programDir_);
}

QString StoredPaths::shown(std::string_view storedPath) const {
    return codePage().decodePath(storedPath);
}

std::string StoredPaths::forMessage(const std::filesystem::path& path) const {
    QString text = nativeNameText(path.native());
    // Each character the code page cannot hold becomes "?" first, so encode is given only
    // characters it holds.
    for (const QChar unheld : codePage().unheld(text))
        text.replace(unheld, QLatin1Char('?'));
    return codePage().encode(text);
}

std::string StoredPaths::relativeForm(std::string_view path) const {
    return relativeForm(path, programDir_);
}

std::string StoredPaths::relativeForm(std::string_view path, const QString& folder) const {
    // A relative path is first put behind the folder. Folder "/opt/m/" and path "/opt/x/a.kve"
    // share "opt", giving "..\x\a.kve".
    const QString target = absolute(path, folder);
    const qsizetype lastSlash = target.lastIndexOf(QLatin1Char('/'));
    const QString fileName = target.mid(lastSlash + 1);
    const QStringList targetFolders =
        target.left(lastSlash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList programFolders = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    qsizetype shared = 0;
    // Compared without regard to case, as resolve looks names up.
    while (shared < targetFolders.size() && shared < programFolders.size() &&
           targetFolders[shared].compare(programFolders[shared], Qt::CaseInsensitive) == 0)
        ++shared;

    QString relative;
    for (qsizetype i = shared; i < programFolders.size(); ++i)
        relative += QStringLiteral("..\\");
    for (qsizetype i = shared; i < targetFolders.size(); ++i)
        relative += targetFolders[i] + QLatin1Char('\\');
    relative += fileName;
    return codePage().encodePath(relative);
}

std::string StoredPaths::storedForm(std::string_view path) const {
    // The program folder is tried first, so its relative form wins when both fit.
    for (const QString& folder : {programDir_, dataDir_}) {
        if (folder.isEmpty())
            continue;
        std::string relative = relativeForm(path, folder);
        // Folders compared without regard to case may still be other folders on this
        // system, and a name in the data folder may be taken by a file in the program folder.
        if (relative.find("..") == std::string::npos && sameFile(resolve(relative), resolve(path)))
            return relative;
    }
    return std::string(path);
}

std::filesystem::path StoredPaths::inFolder(const std::filesystem::path& folder,
                                            std::string_view name) const {
    // The name is decoded from the code page before it becomes native bytes.
    return folder / nativeNameBytes(codePage().decodePath(name));
}

std::string StoredPaths::foldedNonAsciiName(std::string_view fileSystemName) const {
    // Folded with Qt's case folding and handed back as UTF-8.
    return nativeNameText(fileSystemName).toCaseFolded().toUtf8().toStdString();
}

} // namespace movrik
