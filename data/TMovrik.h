#pragma once

#include "platform/LineCursor.h"

#include <string>
#include <vector>

namespace movrik {

// A line of a person's section that the program does not read (a comment, a key it does
// not know, a blank line), kept byte for byte. It is written after the values of the
// furthest group of known keys that stood before it (0: right after the header; from 1:
// after the values of the field at that 1-based position of CardFileOrder, PersonFields.h;
// one past the last: after everything, for the lines from a header line that heads no
// person on), so it stays in its place while the person's known values change.
struct KeptLine {
    int afterGroup = 0;
    std::string line;
    bool operator==(const KeptLine&) const = default;
};

// The bytes of a person's section as a card file held them, with that file's line ending
//. Where a person was read from does not make two persons differ.
struct SectionAsRead {
    std::string bytes;
    LineEnding lineEnding = LineEnding::CrLf;
    friend bool operator==(const SectionAsRead&, const SectionAsRead&) { return true; }
};

// One person's record. Every text is kept in the program's 8-bit code page, byte for byte
// as the card file holds it.
struct TMovrik {
    std::string Name;
    std::string Birthday; // YYYYMMDD, or empty when unknown
    std::vector<std::string> Phones;
    std::vector<std::string> WebAddresses;
    std::vector<std::string> EMails;
    std::vector<std::string> AddressLines;
    std::vector<std::string> Pictures;
    // The identifier of the vCard the person came from, given back when the person is
    // exported again; empty for a person never imported.
    std::string Uid;
    // The lines of the person's section the program does not read, in file order; they
    // travel with the person wherever it is saved.
    std::vector<KeptLine> KeptLines;
    // The section the person was read from: written again as it is while the person's data
    // are still what those bytes say.
    SectionAsRead AsRead;

    // Makes this a person with the given name and no data.
    void clear(std::string name);
    // Keeps the name and drops every other datum.
    void clearData();
    // Drops what the record holds besides its fields: the section's lines the program does
    // not read and its bytes as read.
    void forgetSection();

    bool operator==(const TMovrik&) const = default;
};

} // namespace movrik
