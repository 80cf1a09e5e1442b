#pragma once

#include "TMovrik.h"
#include "VCardContact.h"

#include <string_view>
#include <vector>

namespace movrik {

class PathResolver;
class TextEncoding;

// A contact read from a vCard as a person of the card file, every text in the card file's
// code page. Characters the code page cannot hold and control characters are left out
// (never a byte that the card file's readers treat specially), and CharactersDropped is
// noted once; blanks at the ends of phones, e-mail and web addresses go. The card's UID
// is kept. The photos are not part of it: they are written only for persons that are kept.
// The contact's texts move into the person.
TMovrik personFromContact(VCardContact&& contact, const TextEncoding& encoding,
                          std::vector<VCardNote>& notes);
// The same into a record that may hold another person, every datum of which is replaced.
void personFromContact(VCardContact&& contact, const TextEncoding& encoding,
                       std::vector<VCardNote>& notes, TMovrik& person);

// The largest picture a written vCard carries.
inline constexpr std::size_t MaxExportedPhotoBytes = 1024 * 1024;

// A person as a contact to write: every text as UTF-8, the birthday when it is a date, every
// picture whose file can be read and is at most MaxExportedPhotoBytes, and the person's
// own UID or else uid. What is left out is noted in the contact's notes.
VCardContact contactFromPerson(const TMovrik& person, const TextEncoding& encoding,
                               const PathResolver& paths, std::string_view uid);

} // namespace movrik
