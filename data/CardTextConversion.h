#pragma once

#include "CardFileState.h"

#include <string>
#include <string_view>

namespace movrik {

class PersonStore;
class TextEncoding;
struct TMovrik;

// Moves the texts of persons from one card-file code page to another. singleByte converts
// between the single-byte code page and UTF-8. Picture names are paths: a path the
// single-byte code page cannot hold is kept as the file system's own bytes in both.
class CardTextConversion {
public:
    CardTextConversion(CardCodePage from, CardCodePage to, const TextEncoding& singleByte)
        : from_(from), to_(to), singleByte_(singleByte) {}

    // Converts the person's texts in place; false when a character could not be kept (the
    // target code page lacks it), the rest of the text being kept.
    bool convert(TMovrik& person) const;
    // One text; lost tells whether a character could not be kept.
    std::string convert(std::string_view text, bool& lost) const;

    // Every person of the store; the number of persons who lost a character.
    int convert(PersonStore& store) const;
    // A picture's path.
    std::string convertPath(std::string_view path) const;
    // A whole card file's text, line by line.
    std::string convertCardFile(std::string_view text, bool& lost) const;

private:
    // Every text but the name and the picture names.
    bool convertData(TMovrik& person) const;
    std::string toUtf8(std::string_view text) const;

    CardCodePage from_;
    CardCodePage to_;
    const TextEncoding& singleByte_;
};

} // namespace movrik
