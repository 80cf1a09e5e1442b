#pragma once

#include <filesystem>
#include <string_view>

namespace movrik {

// Turns a path as the program holds it (in its code page; relative to the program folder,
// possibly with "\" separators and in another letter case than on disk) into the path of
// the file to open.
class PathResolver {
public:
    virtual ~PathResolver() = default;
    virtual std::filesystem::path resolve(std::string_view storedPath) const = 0;
};

} // namespace movrik
