#include "TQelURLex.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

namespace movrik {

TQelURLex::TQelURLex(QWidget* parent)
    : QLabel(parent), FHighlightColor(palette().color(QPalette::Highlight)) {}

void TQelURLex::SetHighlightColor(const QColor& value) {
    if (value == FHighlightColor)
        return;
    FHighlightColor = value;
    update();
}

void TQelURLex::MouseEnter() {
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
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TQelURLex::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button over the label.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (clicked)
        Click();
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
