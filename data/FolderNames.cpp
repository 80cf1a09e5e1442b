#include "FolderNames.h"

#include "platform/PathResolver.h"

#include <algorithm>
#include <cstring>

namespace movrik {

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAscii(std::string_view name) {
    return std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The eight bytes of name from at on, as one word.
std::uint64_t wordAt(std::string_view name, std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, sizeof word);
    return word;
}

// The last bytes of name from at on, fewer than eight, as one word whose other bytes are 0.
std::uint64_t lastBytesAt(std::string_view name, std::size_t at) {
    const std::size_t count = name.size() - at;
    if (name.size() >= sizeof(std::uint64_t))
        // Read as the word that ends with the name, the bytes before at shifted out.
        return wordAt(name, name.size() - sizeof(std::uint64_t)) >> (8 * (8 - count));
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < count; ++k)
        word |= std::uint64_t{static_cast<unsigned char>(name[at + k])} << (8 * k);
    return word;
}

// The word with its ASCII capitals in lower case, eight bytes at once.
std::uint64_t lowerCaseWord(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    const std::uint64_t low = word & ~Highs;
    // High bit of each byte: at least 'A', and above 'Z'; a capital is the first only.
    const std::uint64_t fromA = low + (0x80 - 'A') * Ones;
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * Ones;
    const std::uint64_t capitals = (fromA ^ pastZ) & ~word & Highs;
    return word | capitals >> 2;
}

// The hash of the name with its ASCII letters in lower case, eight bytes at a time, and
// whether it is plain ASCII: a plain ASCII name and its folded form hash the same.
std::uint32_t lowerCaseHash(std::string_view name, bool& ascii) {
    std::uint64_t hash = 0xcbf29ce484222325 ^ name.size();
    std::uint64_t seen = 0;
    const auto add = [&](std::uint64_t word) {
        seen |= word;
        hash = std::rotl((hash ^ lowerCaseWord(word)) * 0x9E3779B97F4A7C15, 29);
    };
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= name.size(); at += sizeof(std::uint64_t))
        add(wordAt(name, at));
    if (at < name.size())
        add(lastBytesAt(name, at));
    ascii = (seen & 0x8080808080808080) == 0;
    hash *= 0x9E3779B97F4A7C15;
    return static_cast<std::uint32_t>(hash ^ hash >> 32);
}

} // namespace

FolderNames::FolderNames(const PathResolver& paths, std::vector<std::string> names)
    : paths_(paths) {
    names_.reserve(names.size());
    index(names.size());
    for (std::string& name : names)
        insert(std::move(name));
}

std::uint32_t FolderNames::hashOf(std::string_view name) const {
    bool ascii = true;
    const std::uint32_t hash = lowerCaseHash(name, ascii);
    return ascii ? hash : lowerCaseHash(paths_.foldedName(name), ascii);
}

bool FolderNames::sameName(std::string_view one, std::string_view other) const {
    if (isAscii(one) && isAscii(other))
        return std::ranges::equal(one, other, {}, asciiLower, asciiLower);
    return paths_.foldedName(one) == paths_.foldedName(other);
}

std::size_t FolderNames::placeOf(std::string_view name, std::uint32_t hash) const {
    return table_.placeOf(hash,
                          [&](std::uint32_t held) { return sameName(names_[held - 1], name); });
}

void FolderNames::index(std::size_t count) {
    table_ = HashSlots(count);
    // The names held differ in more than letter case: each goes into the first free place.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const std::uint32_t hash = hashOf(names_[i]);
        table_.put(table_.placeOf(hash, [](std::uint32_t) { return false; }),
                   static_cast<std::uint32_t>(i + 1), hash);
    }
}

const std::string* FolderNames::find(std::string_view name) const {
    const std::uint32_t held = table_.itemAt(placeOf(name, hashOf(name)));
    return held == 0 ? nullptr : &names_[held - 1];
}

bool FolderNames::insert(std::string name) {
    const std::uint32_t hash = hashOf(name);
    const std::size_t place = placeOf(name, hash);
    if (table_.itemAt(place) != 0)
        return false;
    names_.push_back(std::move(name));
    if (2 * names_.size() > table_.places())
        index(names_.size());
    else
        table_.put(place, static_cast<std::uint32_t>(names_.size()), hash);
    return true;
}

} // namespace movrik
