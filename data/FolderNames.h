#pragma once

#include "HashSlots.h"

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
    std::uint32_t hashOf(std::string_view name) const;
    bool sameName(std::string_view one, std::string_view other) const;
    // The place of name in the table, or the free one where it would go.
    std::size_t placeOf(std::string_view name, std::uint32_t hash) const;
    // Makes the table large enough for count names, and fills it anew.
    void index(std::size_t count);

    const PathResolver& paths_;
    // Every name, once in any letter case.
    std::vector<std::string> names_;
    // One more than each name's place in names_.
    HashSlots table_;
};

} // namespace movrik
