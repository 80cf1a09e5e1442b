#pragma once

#include <cstddef>
#include <vector>

namespace movrik {

// How the regroup panel moves the selected entries of its list.
enum class RegroupMove { Top, Up, Down, Bottom };

// The order of a list after a move of its selected entries (selected[i] for the entry at
// position i), given as the old positions in their new order:
// - Top: the selected entries first, the others after them, each in their present order;
// - Bottom: the mirror image;
// - Up: every run of adjacent selected entries moves up one place, and the entry above it
//   goes to just below it; a run at the top stays;
// - Down: the mirror image.
std::vector<std::size_t> regroupOrder(const std::vector<bool>& selected, RegroupMove move);

} // namespace movrik
