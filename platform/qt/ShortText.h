#pragma once

#include <QString>

namespace movrik {

// A text of at most most characters: a longer one keeps its start and its end, which name a
// file best, with "…" between them. Window titles and message lines are shortened so, so
// that a name of megabytes neither hangs the layout nor pushes a window off the screen.
QString middleElided(const QString& text, qsizetype most);

} // namespace movrik
