#pragma once

#include "platform/PathResolver.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace movrik {

class CodePage;

// Paths as the program holds them: bytes in the code page (or, for a path the code page
// cannot hold, the file system's own bytes); relative ones are relative to the program
// folder and written with "\" separators, so that card, library and settings files move
// between systems unchanged; absolute ones are native paths.
class StoredPaths : public PathResolver {
public:
    // dataDir: where the program's own read-only data lie when they are not in the
    // program folder (an installed program); empty when they are.
    StoredPaths(const std::filesystem::path& programDir, const CodePage& codePage,
                const std::filesystem::path& dataDir = {});

    // The same folders for paths kept in another code page, which may change as codePage
    // says: the pictures of a card file's persons, in the card file's own code page.
    using CodePageSource = std::function<const CodePage&()>;
    StoredPaths inCodePage(CodePageSource codePage) const;
    // A path kept by other in its code page, as this one keeps it.
    std::string recoded(std::string_view storedPath, const StoredPaths& other) const;

    // The file to open for a stored path. When the exact name does not exist, each part of
    // the path is looked up without regard to letter case, as the original file system
    // does ("Data\anna.kve" finds data/Anna.KVE). A relative path that names nothing in
    // the program folder names the file of the data folder, when there is one there.
    std::filesystem::path resolve(std::string_view storedPath) const override;
    std::filesystem::path inFolder(const std::filesystem::path& folder,
                                   std::string_view name) const override;

    // A native path as the program keeps it: in the code page where it can hold the
    // path, otherwise as the file system's bytes.
    std::string fromNative(const std::filesystem::path& path) const;

    // A kept path as the user reads it.
    QString shown(std::string_view storedPath) const;
    // A native path for a message in the code page; a character the code page cannot
    // hold shows as "?" there (a message is never written to a file).
    std::string forMessage(const std::filesystem::path& path) const;

    // The program folder in stored form, ending in "/".
    std::string programDir() const;

    // The form of path relative to the program folder: the leading folders both share
    // (compared without regard to case) are dropped, "..\" stands for each remaining
    // folder of the program folder, then come the remaining folders of path, each
    // followed by "\", and its file name.
    std::string relativeForm(std::string_view path) const;

    // How the program keeps a path it is given: relative to the program folder (or to
    // the data folder) when the relative form needs no ".." and names the same file,
    // otherwise unchanged.
    std::string storedForm(std::string_view path) const;

    static bool isAbsolute(std::string_view storedPath);

protected:
    std::string foldedNonAsciiName(std::string_view fileSystemName) const override;

private:
    QString toSlashes(std::string_view storedPath) const;
    QString absolute(std::string_view storedPath, const QString& folder) const;
    std::filesystem::path resolveIn(std::string_view storedPath, const QString& folder) const;
    std::string relativeForm(std::string_view path, const QString& folder) const;

    const CodePage& codePage() const { return codePage_(); }

    QString programDir_; // ends in "/"
    QString dataDir_;    // ends in "/"; empty when the data lie in the program folder
    CodePageSource codePage_;
};

} // namespace movrik
