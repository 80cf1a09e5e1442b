/*
 * Maps between picture types as vCards name them, file name extensions and the signature bytes
 * that open picture data.
 */
#include "PictureType.h"

#include <cctype>

namespace movrik {

namespace {

std::string withCase(std::string_view text, int (*change)(int)) {
    std::string changed(text);
    for (char& c : changed)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return changed;
}

} // namespace

std::string_view sniffedPictureType(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return "JPEG";
    if (bytes.starts_with("\x89PNG"))
        return "PNG";
    if (bytes.starts_with("GIF8"))
        return "GIF";
    if (bytes.starts_with("BM"))
        return "BMP";
    return {};
}

std::string pictureTypeOfFileName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string type = withCase(fileName.substr(dot + 1), std::toupper);
    // Example: "anna.Jpg" gives "JPEG", "a.png" gives "PNG", and "a." gives an empty type.
    return type == "JPG" ? "JPEG" : type;
}

std::string pictureExtension(std::string_view type) {
    std::string extension = withCase(type, std::tolower);
    if (extension == "jpeg" || extension.empty())
        return "jpg";
    // Only letters and digits reach a file name.
    std::erase_if(extension, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    // Example: "X-ICON" gives "xicon", a type of only punctuation gives "jpg", and longer results
    // keep their first eight characters.
    return extension.empty() ? "jpg" : extension.substr(0, 8);
}

} // namespace movrik
