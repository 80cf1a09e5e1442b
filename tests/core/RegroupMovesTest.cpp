/*
 * Tests regroupOrder, which takes one selection flag per list entry and a move, and returns the
 * new order as old indices. moved turns a string of letters into those flags and the returned
 * indices back into letters, so each case reads as the list before and after the move.
 */
#include "data/RegroupMoves.h"

#include <gtest/gtest.h>

#include <string>

namespace movrik {
namespace {

// The list after a move, as letters: entries is the list, selected the letters chosen.
std::string moved(const std::string& entries, const std::string& selected, RegroupMove move) {
    std::vector<bool> flags;
    for (const char entry : entries)
        flags.push_back(selected.find(entry) != std::string::npos);
    std::string result;
    for (const std::size_t from : regroupOrder(flags, move))
        result += entries[from];
    return result;
}

TEST(RegroupMoves, MoveTheSelectedEntriesAsTheButtonsSay) {
    struct Case {
        std::string entries;
        std::string selected;
        RegroupMove move;
        std::string result;
    };
    // Top and Bottom gather the selected entries at that end, in their own order. Up and Down
    // shift each selected entry one place past an unselected neighbour. A selected entry already
    // at the end, or held there behind another selected entry, stays, as AB moved up in ABC shows.
    const Case cases[] = {
        {"ABCD", "BD", RegroupMove::Top, "BDAC"},    {"ABCD", "BD", RegroupMove::Bottom, "ACBD"},
        {"ABCD", "BD", RegroupMove::Up, "BADC"},     {"ABCD", "BD", RegroupMove::Down, "ACBD"},
        {"ABC", "AB", RegroupMove::Up, "ABC"},       {"ABC", "AB", RegroupMove::Down, "CAB"},
        {"ABC", "AC", RegroupMove::Up, "ACB"},       {"ABCDE", "CD", RegroupMove::Up, "ACDBE"},
        {"ABCDE", "BC", RegroupMove::Down, "ADBCE"}, {"ABC", "", RegroupMove::Top, "ABC"},
        {"ABC", "ABC", RegroupMove::Bottom, "ABC"},  {"", "", RegroupMove::Up, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries + " with " + c.selected + " move " +
                     std::to_string(static_cast<int>(c.move)));
        EXPECT_EQ(moved(c.entries, c.selected, c.move), c.result);
    }
}

} // namespace
} // namespace movrik
