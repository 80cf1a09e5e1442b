#pragma once

#include <QProxyStyle>

namespace movrik {

// The application's style, with the menu bar's extension arrow taken from the program's
// own glyphs: the style's arrow is read by guessing its format, which loads every image
// format plug-in there is while the main window is made. For the same reason the arrows
// of the birthday's calendar are made only when they are first drawn.
class GlyphStyle : public QProxyStyle {
public:
    // baseStyle: the name of the style to draw with (the application's style).
    explicit GlyphStyle(const QString& baseStyle);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace movrik
