#pragma once

#include "platform/LineCursor.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

namespace movrik {

class CardFileSections;

// The code page a card file's text is kept in: the single-byte code page (Windows-1251
// unless MOVRIK_CODEPAGE names another), or UTF-8.
enum class CardCodePage { SingleByte, Utf8 };

// Which code page a card file's bytes are in: UTF-8 when they begin with a UTF-8 byte-order
// mark, or when they are valid UTF-8 and hold a byte above 127; the single-byte code page
// otherwise (a Windows-1251 text is practically never valid UTF-8). Bytes of plain ASCII read
// the same in both: they are taken as asciiOnly says (the code page of new card files).
CardCodePage detectCodePage(std::string_view bytes,
                            CardCodePage asciiOnly = CardCodePage::SingleByte);
// The same for a file read into its parts, whose byte-order mark is set apart.
CardCodePage detectCodePage(const TextFileParts& file, CardCodePage asciiOnly);

// What the program knows about the card file in use: produced when the file is read, used
// when it is written. The window asks this value; it keeps no flags of its own.
struct CardFileState {
    // The card file could not be read, or it is not empty but no person could be read
    // from it: saving over it would replace what it holds with what was never loaded, so
    // saving asks for another file.
    bool unreadable = false;
    // The card file holds this many persons more than the store could take.
    int personsLeftOut = 0;
    // The code page of the file's text, and of every text written into it.
    CardCodePage codePage = CardCodePage::SingleByte;

    // How the file was laid out, kept when it is written: a leading UTF-8 byte-order mark,
    // its line ending, the lines before its first person, and the end mark (byte 26) with
    // every byte after it, which no reader looks at.
    bool byteOrderMark = false;
    LineEnding lineEnding = LineEnding::CrLf;
    std::string preamble;
    std::string afterEndMark;

    // What the file looked like on disk when the program last read or wrote it; a file
    // that does not exist in this snapshot has not been read or written yet.
    FileSnapshot onDisk;
    // A change on disk the user has been told about already.
    FileSnapshot changeNoticed;

    // The state of a card file read whole from its parts; nothing is known yet about the
    // persons the store could not take.
    static CardFileState read(const TextFileParts& parts, const CardFileSections& sections);

    // The whole file's bytes around the persons' sections (text, already in lineEnding).
    std::string fileBytes(std::string_view sectionsText) const;

    // Whether the file on disk (now) is another one than the program last read or wrote,
    // so that writing over it would lose what someone else wrote.
    bool changedOnDisk(const FileSnapshot& now) const;
    // Whether the change on disk (now) is one the user has not been told about.
    bool changeNotNoticed(const FileSnapshot& now) const {
        return changedOnDisk(now) && !(changeNoticed == now);
    }
};

} // namespace movrik
