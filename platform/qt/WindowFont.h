#pragma once

#include <QFont>

namespace movrik {

// The font of both windows: the system's sans-serif font, 11 pixels high, which is what
// the windows' layouts are measured for.
QFont windowFont();

} // namespace movrik
