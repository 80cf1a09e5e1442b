#pragma once

#include <QProxyStyle>

namespace movrik {

// The application's style, with the menu bar's extension arrow taken from the program's
// own glyphs: the style's arrow is read by guessing its format, which loads every image
// format plug-in there is while the main window is made. For the same reason the arrows
// of the birthday's calendar are made only when they are first drawn.
class GlyphStyle : public QProxyStyle {
public:
    // A combo box with this property set to true opens as a scrolled list of its visible
    // items, in every style (a style sheet says the same, at a cost the start can feel).
    static constexpr char ScrolledListPopup[] = "movrikScrolledListPopup";

    // baseStyle: the name of the style to draw with (the application's style).
    explicit GlyphStyle(const QString& baseStyle);

    // Makes this the application's style, drawing with the style the application has.
    static void install();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

} // namespace movrik
