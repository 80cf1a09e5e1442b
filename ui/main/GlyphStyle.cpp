#include "GlyphStyle.h"

#include "DeferredIconEngine.h"
#include "MainWindowControls.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>

namespace movrik {

GlyphStyle::GlyphStyle(const QString& baseStyle) : QProxyStyle(QStyleFactory::create(baseStyle)) {}

void GlyphStyle::install() {
    QApplication::setStyle(new GlyphStyle(QApplication::style()->name()));
}

QIcon GlyphStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    // The glyph of the next person: a right triangle.
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return MainWindowControls::glyph(QStringLiteral("07"));
    // The month arrows of the birthday's calendar, made with the main window: the style's
    // own, looked up when the calendar is first shown.
    if (icon == SP_ArrowLeft || icon == SP_ArrowRight) {
        const QPointer<QStyle> base = baseStyle();
        return QIcon(new DeferredIconEngine(
            [base, icon] { return base ? base->standardIcon(icon) : QIcon(); }));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

int GlyphStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup && widget != nullptr &&
        widget->property(ScrolledListPopup).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace movrik
