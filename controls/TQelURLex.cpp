/*
 * A label that swaps its caption for its address while the pointer is over it, and hands the
 * address to an opener on a left click. Qt's enter and leave events drive MouseEnter and
 * MouseLeave: the first saves the caption and text colour, the second restores them, so the two
 * come in pairs. A press and a release together decide a click. paintEvent and event both use
 * shownText, so the painted text and the tooltip agree on when the text was shortened.
 */
#include "TQelURLex.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QToolTip>

namespace movrik {

// The highlight colour starts as the palette's Highlight colour at construction.
TQelURLex::TQelURLex(QWidget* parent)
    : QLabel(parent), FHighlightColor(palette().color(QPalette::Highlight)) {
    // An address or a caption is shown as it is written, never read as markup.
    setTextFormat(Qt::PlainText);
}

void TQelURLex::SetHighlightColor(const QColor& value) {
    if (value == FHighlightColor)
        return;
    FHighlightColor = value;
    // Repaints now, although the colour is only applied in MouseEnter.
    update();
}

void TQelURLex::MouseEnter() {
    // The caption and colour are saved before anything changes, so MouseLeave can put them back.
    FSavedCaption = text();
    FSavedColor = fontColor();
    setFontColor(FHighlightColor);
    setUnderline(true);
    setText(FURL);
    emit OnMouseEnter(this);
}

void TQelURLex::MouseLeave() {
    setFontColor(FSavedColor);
    setUnderline(false);
    setText(FSavedCaption);
    emit OnMouseLeave(this);
}

void TQelURLex::Click() {
    if (opener_)
        opener_(FURL);
}

void TQelURLex::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    MouseEnter();
}

void TQelURLex::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    MouseLeave();
}

void TQelURLex::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click; any other press disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TQelURLex::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button over the label.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    // Cleared on every release, so a later release without a new press never clicks.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Click runs after the base handler, once the label is done with the event.
    if (clicked)
        Click();
}

QString TQelURLex::shownText() const {
    // Elides only when the text is wider than textRoom, so an unchanged result means the whole
    // text fits.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRoom().width());
}

QRect TQelURLex::textRoom() const {
    const int gap = margin();
    // The margin comes off each side: a margin of 4 narrows the room by 8 pixels.
    return contentsRect().adjusted(gap, gap, -gap, -gap);
}

bool TQelURLex::event(QEvent* event) {
    // A shortened text is told whole in the tooltip, after the label's own hint.
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        const QString hint = toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           hint.isEmpty() ? text() : hint + QLatin1Char('\n') + text(), this);
        // The event is consumed, so the base class does not show the plain hint over this one.
        return true;
    }
    return QLabel::event(event);
}

void TQelURLex::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // Only a shortened text is drawn here: the frame, then the text in textRoom, with the
    // alignment mirrored for right-to-left layouts and in the foreground role, whose colour
    // setFontColor changes.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRoom(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

QColor TQelURLex::fontColor() const {
    return palette().color(QPalette::WindowText);
}

void TQelURLex::setFontColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void TQelURLex::setUnderline(bool underline) {
    QFont shown = font();
    shown.setUnderline(underline);
    setFont(shown);
}

} // namespace movrik
