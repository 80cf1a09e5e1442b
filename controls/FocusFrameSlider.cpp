/*
 * Paints the slider as the style does and then, only while it has the focus, the style's focus
 * frame around the whole control.
 */
#include "FocusFrameSlider.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace movrik {

FocusFrameSlider::FocusFrameSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {
    // StrongFocus lets both Tab and a click give the slider the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void FocusFrameSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Shown whenever the slider has the focus, however it came there.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

} // namespace movrik
