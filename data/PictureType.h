#pragma once

#include <string>
#include <string_view>

namespace movrik {

// The type of a picture as vCards name it ("JPEG", "PNG", "GIF", "BMP"), told by its first
// bytes; empty when they show none of these.
std::string_view sniffedPictureType(std::string_view bytes);

// The type a picture file's name suggests ("anna.jpg" gives "JPEG"); upper case.
std::string pictureTypeOfFileName(std::string_view fileName);

// The file name extension, without its dot, for a picture of this type ("JPEG" gives "jpg").
std::string pictureExtension(std::string_view type);

} // namespace movrik
