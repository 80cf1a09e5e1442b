/*
 * valueForKey checks that the line starts with key followed by "=" and then hands that position to
 * quotedValue.
 */
#include "KeyValueLine.h"

namespace movrik {

std::string_view quotedValue(std::string_view line, std::size_t equalsPos) {
    const std::size_t start = equalsPos + 2;
    // For k="v", equalsPos 1 gives start 3 and a length of 1; k=" is too short and yields empty.
    if (line.size() < start + 1)
        return {};
    return line.substr(start, line.size() - 1 - start);
}

std::optional<std::string_view> valueForKey(std::string_view line, std::string_view key) {
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 ||
        line[key.size()] != '=')
        return std::nullopt;
    return quotedValue(line, key.size());
}

} // namespace movrik
