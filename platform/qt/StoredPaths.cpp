#include "StoredPaths.h"

#include "CodePage.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace movrik {

namespace {

// The entry of folder whose name equals name without regard to case, or an empty text.
QString entryIgnoringCase(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other) {
    std::error_code error;
    if (std::filesystem::exists(one, error) && std::filesystem::exists(other, error))
        return sameExistingFile(one, other);
    return one.lexically_normal() == other.lexically_normal();
}

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

StoredPaths::StoredPaths(const std::filesystem::path& programDir, const CodePage& codePage,
                         const std::filesystem::path& dataDir)
    : programDir_(withSlash(QFile::decodeName(programDir.c_str()))), codePage_(codePage) {
    const QString data = withSlash(QFile::decodeName(dataDir.c_str()));
    if (!dataDir.empty() && data != programDir_)
        dataDir_ = data;
}

bool StoredPaths::isAbsolute(std::string_view storedPath) {
    return !storedPath.empty() && storedPath.front() == '/';
}

QString StoredPaths::toSlashes(std::string_view storedPath) const {
    QString path = codePage_.decodePath(storedPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString StoredPaths::absolute(std::string_view storedPath, const QString& folder) const {
    const QString path = toSlashes(storedPath);
    return isAbsolute(storedPath) ? path : folder + path;
}

std::filesystem::path StoredPaths::resolve(std::string_view storedPath) const {
    std::filesystem::path file = resolveIn(storedPath, programDir_);
    if (dataDir_.isEmpty() || storedPath.empty() || isAbsolute(storedPath))
        return file;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return file;
    std::filesystem::path data = resolveIn(storedPath, dataDir_);
    return std::filesystem::exists(data, error) ? data : file;
}

std::filesystem::path StoredPaths::resolveIn(std::string_view storedPath,
                                             const QString& folder) const {
    // A path that names a file byte for byte is that file, also when it holds a "\" of
    // its own or bytes the code page would read otherwise.
    if (!storedPath.empty()) {
        std::filesystem::path asStored(std::string{storedPath});
        if (!asStored.is_absolute())
            asStored = std::filesystem::path(QFile::encodeName(folder).toStdString()) / asStored;
        std::error_code error;
        if (std::filesystem::exists(asStored, error))
            return asStored;
    }

    const QString path = absolute(storedPath, folder);
    if (QFileInfo::exists(path))
        return std::filesystem::path(QFile::encodeName(path).toStdString());

    const QStringList parts = path.split(QLatin1Char('/'));
    QString found = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        QString candidate = found + part;
        if (!QFileInfo::exists(candidate)) {
            const QString entry = entryIgnoringCase(found, part);
            if (entry.isEmpty()) {
                // Nothing on disk matches: the rest stays as it was written.
                candidate = found + parts.mid(i).join(QLatin1Char('/'));
                return std::filesystem::path(QFile::encodeName(candidate).toStdString());
            }
            candidate = found + entry;
        }
        found = i + 1 < parts.size() ? candidate + QLatin1Char('/') : candidate;
    }
    return std::filesystem::path(QFile::encodeName(found).toStdString());
}

std::string StoredPaths::fromNative(const std::filesystem::path& path) const {
    return codePage_.encodePath(QFile::decodeName(path.c_str()));
}

std::string StoredPaths::programDir() const {
    return codePage_.encodePath(programDir_);
}

QString StoredPaths::shown(std::string_view storedPath) const {
    return codePage_.decodePath(storedPath);
}

std::string StoredPaths::forMessage(const std::filesystem::path& path) const {
    QString text = QFile::decodeName(path.c_str());
    for (const QChar unheld : codePage_.unheld(text))
        text.replace(unheld, QLatin1Char('?'));
    return codePage_.encode(text);
}

std::string StoredPaths::relativeForm(std::string_view path) const {
    return relativeForm(path, programDir_);
}

std::string StoredPaths::relativeForm(std::string_view path, const QString& folder) const {
    const QString target = absolute(path, folder);
    const qsizetype lastSlash = target.lastIndexOf(QLatin1Char('/'));
    const QString fileName = target.mid(lastSlash + 1);
    const QStringList targetFolders =
        target.left(lastSlash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList programFolders = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    qsizetype shared = 0;
    while (shared < targetFolders.size() && shared < programFolders.size() &&
           targetFolders[shared].compare(programFolders[shared], Qt::CaseInsensitive) == 0)
        ++shared;

    QString relative;
    for (qsizetype i = shared; i < programFolders.size(); ++i)
        relative += QStringLiteral("..\\");
    for (qsizetype i = shared; i < targetFolders.size(); ++i)
        relative += targetFolders[i] + QLatin1Char('\\');
    relative += fileName;
    return codePage_.encodePath(relative);
}

std::string StoredPaths::storedForm(std::string_view path) const {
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

} // namespace movrik
