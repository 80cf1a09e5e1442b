/*
 * Builds the windows' font from the system's general font, fixing style and size.
 */
#include "WindowFont.h"

#include <QFontDatabase>

namespace movrik {

QFont windowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace movrik
