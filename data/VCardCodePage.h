#pragma once

namespace movrik {

class TextEncoding;
struct VCardFile;

// Whether a letter of the cards (not counting control characters, which no card file
// holds) is one the single-byte code page cannot hold: the card file they go into must then
// be UTF-8 to keep it.
bool vcardsNeedUtf8(const VCardFile& file, const TextEncoding& singleByte);

} // namespace movrik
