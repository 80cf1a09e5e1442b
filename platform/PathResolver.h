#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

// Turns a path as the program holds it (in its code page; relative to the program folder,
// possibly with "\" separators and in another letter case than on disk) into the path of
// the file to open.
class PathResolver {
public:
    virtual ~PathResolver() = default;
    virtual std::filesystem::path resolve(std::string_view storedPath) const = 0;

    // The path of the file of this name (as the program holds it) in a folder that is
    // already resolved, exactly as named: no folder is searched for it.
    virtual std::filesystem::path inFolder(const std::filesystem::path& folder,
                                           std::string_view name) const {
        return folder / std::string(name);
    }

    // A file system's name of a file, made such that two names that differ only in letter
    // case give the same. A name of plain ASCII is simply in lower case.
    std::string foldedName(std::string_view fileSystemName) const {
        for (const char c : fileSystemName) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return foldedNonAsciiName(fileSystemName);
        }
        return asciiLowerCase(fileSystemName);
    }

    static std::string asciiLowerCase(std::string_view text) {
        std::string lower(text);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }

protected:
    // foldedName of a name with bytes beyond ASCII; here only its ASCII letters are folded.
    virtual std::string foldedNonAsciiName(std::string_view fileSystemName) const {
        return asciiLowerCase(fileSystemName);
    }
};

} // namespace movrik
