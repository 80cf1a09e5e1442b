#include "GlyphStyle.h"

#include "MainWindowControls.h"

#include <QStyleFactory>

namespace movrik {

GlyphStyle::GlyphStyle(const QString& baseStyle) : QProxyStyle(QStyleFactory::create(baseStyle)) {}

QIcon GlyphStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    // The glyph of the next person: a right triangle.
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return MainWindowControls::glyph(QStringLiteral("07"));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace movrik
