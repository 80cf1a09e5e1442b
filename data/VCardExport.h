#pragma once

#include "VCardWriter.h"

#include <filesystem>
#include <string>

namespace movrik {

class PathResolver;
class TextEncoding;
struct TMovrik;

// Writes persons of the store or of a card file as a .vcf file, one card per person.
class VCardExport {
public:
    VCardExport(const TextEncoding& encoding, const PathResolver& paths)
        : encoding_(encoding), paths_(paths) {}

    void add(const TMovrik& person);

    // Adds every person of a card file's text in file order, each name once, from its first
    // section (as loading the file would give it). Returns how many.
    int addCardFile(std::string text);

    // Replaces the file at path with the cards added so far: the new file is written
    // completely before it takes the old one's place. Throws FileError.
    void writeTo(const std::filesystem::path& path) const;

    const std::string& text() const { return writer_.text(); }

private:
    const TextEncoding& encoding_;
    const PathResolver& paths_;
    VCardWriter writer_;
};

} // namespace movrik
