#pragma once

#include <string_view>

namespace movrik {

// The code page a card file's text is kept in: the single-byte code page (Windows-1251
// unless MOVRIK_CODEPAGE names another), or UTF-8.
enum class CardCodePage { SingleByte, Utf8 };

// Which code page a card file's bytes are in: UTF-8 when they begin with a UTF-8 byte-order
// mark, or when they are valid UTF-8 and hold a byte above 127; the single-byte code page
// otherwise (a Windows-1251 text is practically never valid UTF-8). Bytes of plain ASCII read
// the same in both: they are taken as asciiOnly says (the code page of new card files).
CardCodePage detectCodePage(std::string_view bytes,
                            CardCodePage asciiOnly = CardCodePage::SingleByte);

// What the program knows about the card file in use: produced when the file is read, used
// when it is written. The window asks this value; it keeps no flags of its own.
struct CardFileState {
    // The card file could not be read: saving over it would replace what it holds with
    // what was never loaded, so saving asks for another file.
    bool unreadable = false;
    // The card file holds this many persons more than the store could take.
    int personsLeftOut = 0;
    // The code page of the file's text, and of every text written into it.
    CardCodePage codePage = CardCodePage::SingleByte;
};

} // namespace movrik
