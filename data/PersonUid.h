#pragma once

#include <string>
#include <string_view>

namespace movrik {

// The UID a person's vCard gets when the person has none of its own: a name-based UUID
// (version 5) of the card file's name and the person's name, so that every export of the
// same person gives the same UID without changing the card file.
std::string derivedUid(std::string_view cardFileName, std::string_view personName);

// The name of a card file as the UID counts it: the last part of its path, without the
// folders, so that a card file moved to another folder keeps its persons' UIDs.
std::string_view cardFileNameOf(std::string_view path);

} // namespace movrik
