#include "Birthday.h"

namespace movrik {

namespace {

// The characters from 1-based position `from`, at most count of them.
std::string_view piece(std::string_view text, std::size_t from, std::size_t count) {
    if (from > text.size())
        return {};
    return text.substr(from - 1, count);
}

} // namespace

std::string BDUnPack(std::string_view stored) {
    std::string shown(piece(stored, 7, 2));
    shown += '/';
    shown += piece(stored, 5, 2);
    shown += '/';
    shown += piece(stored, 1, 4);
    return shown;
}

std::string BDPack(std::string_view shown) {
    std::string stored(piece(shown, 7, 4));
    stored += piece(shown, 4, 2);
    stored += piece(shown, 1, 2);
    return stored;
}

} // namespace movrik
