#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class PathResolver;

// The names of the files in a folder as the file system gives them, looked up in any
// letter case as the resolver folds names. A folder may hold tens of thousands of files:
// the names stay in the list they were given in, indexed by an open-addressing table of
// their folded hashes, and a plain ASCII name, nearly every name, is hashed and compared in
// place, without a folded copy.
class FolderNames {
public:
    FolderNames(const PathResolver& paths, std::vector<std::string> names);

    // The name held that equals name but for letter case, or nothing; valid until the next
    // insert.
    const std::string* find(std::string_view name) const;
    // Takes in a name; false, taking in nothing, when it is held already in any letter case.
    bool insert(std::string name);

private:
    std::size_t hashOf(std::string_view name) const;
    bool sameName(std::string_view one, std::string_view other) const;
    // The slot of the table that holds name, or the empty one where it would go.
    std::size_t slotOf(std::string_view name, std::size_t hash) const;
    // Makes the table large enough for count names at most half full, and fills it anew.
    void index(std::size_t count);

    const PathResolver& paths_;
    // Every name, once in any letter case.
    std::vector<std::string> names_;
    struct Slot {
        // 0 for an empty slot, or one more than the name's place in names_.
        std::uint32_t name = 0;
        // The high bits of the name's hash: most other names are told apart without a look
        // at them.
        std::uint32_t hash = 0;
    };
    std::vector<Slot> table_;
};

} // namespace movrik
