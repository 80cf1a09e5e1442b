#include "PersonFileName.h"

namespace movrik {

std::string personFileName(std::string_view name) {
    std::string fileName(name);
    for (char& c : fileName) {
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    }
    return fileName;
}

} // namespace movrik
