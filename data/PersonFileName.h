#pragma once

#include <string>
#include <string_view>

namespace movrik {

// A file name made from a person's name: each of the characters " * / : < > ? \ | that no
// file name may hold on the systems card files move between becomes "_"; all other
// characters stay, but for control characters (a NUL byte among them), which are left out.
std::string personFileName(std::string_view name);

} // namespace movrik
