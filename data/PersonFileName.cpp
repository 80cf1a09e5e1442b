#include "PersonFileName.h"

namespace movrik {

std::string personFileName(std::string_view name) {
    std::string fileName;
    fileName.reserve(name.size());
    for (const char c : name) {
        // A NUL byte would end the name the system sees, and other control characters
        // make names nobody can type; both are left out.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            continue;
        fileName += std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos ? '_' : c;
    }
    return fileName;
}

} // namespace movrik
