#include "FolderNames.h"

#include "platform/PathResolver.h"

#include <algorithm>
#include <array>
#include <functional>

namespace movrik {

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAscii(std::string_view name) {
    return std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The hash of a name folded to lower case, its ASCII letters folded here: a plain ASCII name
// and its folded form hash the same.
std::size_t lowerCaseHash(std::string_view name) {
    // Longer than any name a file system allows.
    constexpr std::size_t Room = 512;
    if (name.size() > Room)
        return lowerCaseHash(name.substr(0, Room));
    std::array<char, Room> lower;
    std::ranges::transform(name, lower.begin(), asciiLower);
    return std::hash<std::string_view>{}(std::string_view(lower.data(), name.size()));
}

} // namespace

FolderNames::FolderNames(const PathResolver& paths, std::vector<std::string> names)
    : names_(names.size(), FoldedHash{&paths}, FoldedEqual{&paths}) {
    for (std::string& name : names)
        names_.insert(std::move(name));
}

std::size_t FolderNames::FoldedHash::operator()(std::string_view name) const {
    return isAscii(name) ? lowerCaseHash(name) : lowerCaseHash(paths->foldedName(name));
}

bool FolderNames::FoldedEqual::operator()(std::string_view one, std::string_view other) const {
    if (isAscii(one) && isAscii(other))
        return std::ranges::equal(one, other, {}, asciiLower, asciiLower);
    return paths->foldedName(one) == paths->foldedName(other);
}

const std::string* FolderNames::find(const std::string& name) const {
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : &*found;
}

bool FolderNames::insert(std::string name) {
    return names_.insert(std::move(name)).second;
}

} // namespace movrik
