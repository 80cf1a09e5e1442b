#pragma once

#include <string>

namespace movrik {

struct TMovrik;

// A hash of what a sync carries of a person, the same in every run and on every machine
// (it is kept in the sync state), as 16 hexadecimal digits.
//
// personHash: the name, birthday, addresses, phones, e-mail and web addresses, the
// pictures' entries and the UID; what changed in it since the last sync goes to the server.
std::string personHash(const TMovrik& person);
// valuesHash: the same without the pictures, which a card gives as pictures and a card
// file as file names: a person and a card of equal values hash alike.
std::string valuesHash(const TMovrik& person);

} // namespace movrik
