#pragma once

#include "PersonUid.h"
#include "PhotoFolder.h"
#include "VCardExportReport.h"
#include "VCardWriter.h"
#include "platform/PathResolver.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace movrik {

class PathResolver;
class TextEncoding;
struct TMovrik;

// Writes persons of the store or of a card file as a .vcf file, one card per person.
class VCardExport {
public:
    // A person without a UID of its own gets one made from its name and the name of the
    // card file it is in (the last part of cardFilePath).
    VCardExport(const TextEncoding& encoding, const PathResolver& paths,
                std::string_view cardFilePath)
        : encoding_(encoding), photos_(paths), pictures_(photos_),
          cardFileName_(cardFileNameOf(cardFilePath)) {}

    VCardExport(const VCardExport&) = delete;
    VCardExport& operator=(const VCardExport&) = delete;

    void add(const TMovrik& person);

    // Adds every person of a card file's text in file order, each name once, from its first
    // section (as loading the file would give it). Returns how many.
    int addCardFile(std::string text);

    // Replaces the file at path with the cards added so far: the new file is written
    // completely before it takes the old one's place. Throws FileError.
    void writeTo(const std::filesystem::path& path) const;

    const std::string& text() const { return writer_.text(); }
    // The persons added so far, and what their cards do not carry.
    const VCardExportReport& report() const { return report_; }

private:
    // Finds pictures through the photo folder, listed once for the whole export.
    class PicturePaths : public PathResolver {
    public:
        explicit PicturePaths(PhotoFolder& photos) : photos_(photos) {}
        std::filesystem::path resolve(std::string_view entry) const override {
            return photos_.resolve(entry);
        }

    private:
        PhotoFolder& photos_;
    };

    const TextEncoding& encoding_;
    PhotoFolder photos_;
    PicturePaths pictures_;
    std::string cardFileName_;
    VCardWriter writer_;
    VCardExportReport report_;
};

} // namespace movrik
