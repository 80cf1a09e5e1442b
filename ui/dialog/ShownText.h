#pragma once

#include "platform/qt/CodePage.h"

#include <QString>

#include <string_view>

namespace movrik {

// How much of a text a list or tree shows: a file may hold a line of megabytes, which no
// one reads and which would take the window seconds to draw.
inline constexpr std::size_t ShownBytes = 300;

// The text decoded for display, cut after ShownBytes with "…" marking the cut.
inline QString shownText(const CodePage& codePage, std::string_view bytes) {
    if (bytes.size() <= ShownBytes)
        return codePage.decode(bytes);
    return codePage.decode(bytes.substr(0, ShownBytes)) + QChar(0x2026);
}

} // namespace movrik
