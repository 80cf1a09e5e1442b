#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace movrik {

class PathResolver;

// The names of the files in a folder as the file system gives them, looked up in any
// letter case as the resolver folds names. A folder may hold tens of thousands of files:
// a plain ASCII name, nearly every name, is compared and hashed in place, without a folded
// copy.
class FolderNames {
public:
    FolderNames(const PathResolver& paths, std::vector<std::string> names);

    // The name held that equals name but for letter case, or nothing.
    const std::string* find(const std::string& name) const;
    // Takes in a name; false, taking in nothing, when it is held already in any letter case.
    bool insert(std::string name);

private:
    struct FoldedHash {
        const PathResolver* paths;
        std::size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        const PathResolver* paths;
        bool operator()(std::string_view one, std::string_view other) const;
    };

    std::unordered_set<std::string, FoldedHash, FoldedEqual> names_;
};

} // namespace movrik
