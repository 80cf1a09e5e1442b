/*
 * Moves a block of lines by ScrollPixelX and ScrollPixelY pixels at each timer tick: ResetScroll
 * measures the widest line and places the block at its starting edge, TimerTick steps it and wraps
 * it round once it has left, and paintEvent draws each line from the current position. The timer
 * runs only while Start is set and the period is positive.
 */
#include "TQelScrollText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace movrik {

namespace {

// The timer's period until Interval is set to another value than its starting 100.
constexpr int FirstPeriodMs = 55;

} // namespace

TQelScrollText::TQelScrollText(QWidget* owner) : QWidget(owner) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    FTimer = new QTimer(this);
    // The period starts at 55 ms while FInterval holds 100, so setInterval(100) changes nothing
    // until another value has been set.
    FTimer->setInterval(FirstPeriodMs);
    connect(FTimer, &QTimer::timeout, this, &TQelScrollText::TimerTick);
    ResetScroll();
}

void TQelScrollText::setInterval(std::int32_t value) {
    if (value == FInterval)
        return;
    FInterval = value;
    FTimer->setInterval(std::max(value, 0));
    updateTimer();
}

void TQelScrollText::setItems(const QStringList& lines) {
    FItems = lines;
    ResetScroll();
}

void TQelScrollText::setScrollPixelX(std::int32_t value) {
    // The 64-bit abs keeps the lowest int32 value from overflowing.
    if (value == FScrollPixelX || std::abs(static_cast<std::int64_t>(value)) >= width())
        return;
    FScrollPixelX = value;
    ResetScroll();
}

void TQelScrollText::setScrollPixelY(std::int32_t value) {
    if (value == FScrollPixelY || std::abs(static_cast<std::int64_t>(value)) >= height())
        return;
    FScrollPixelY = value;
    ResetScroll();
}

void TQelScrollText::setStart(bool value) {
    if (value == FStart)
        return;
    FStart = value;
    updateTimer();
}

void TQelScrollText::setTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TQelScrollText::setLineSpacing(std::uint16_t value) {
    FLineSpacing = value;
}

void TQelScrollText::updateTimer() {
    if (FStart && FTimer->interval() > 0)
        FTimer->start();
    else
        FTimer->stop();
}

std::int32_t TQelScrollText::blockHeight() const {
    // Wraps around as 32-bit arithmetic does, without overflowing a signed type.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(FItems.size()) * FLineSpacing);
}

void TQelScrollText::ResetScroll() {
    const QFontMetrics metrics(font());
    FTextWidth = 1;
    for (const QString& line : FItems)
        FTextWidth = std::max(FTextWidth, metrics.horizontalAdvance(line));
    // With width 200 and a widest line of 80, a leftward block starts at 200, just past the right
    // edge, and a rightward one at -80.
    FPosX = FScrollPixelX < 0 ? width() : -FTextWidth;
    FPosY = FScrollPixelY < 0 ? height() : -blockHeight();
    if (FScrollPixelX == 0) {
        FPosX = 0;
        FTextWidth = width();
    }
    if (FScrollPixelY == 0)
        FPosY = (height() - blockHeight()) / 2;
    update();
}

void TQelScrollText::TimerTick() {
    if (FItems.isEmpty())
        return;
    FPosY += FScrollPixelY;
    // A block wholly past one edge comes in again just outside the opposite one.
    if (FScrollPixelY < 0 && FPosY + blockHeight() < 0)
        FPosY = height();
    else if (FScrollPixelY >= 0 && FPosY > height())
        FPosY = -blockHeight();
    FPosX += FScrollPixelX;
    if (FScrollPixelX < 0 && FPosX + FTextWidth < 0)
        FPosX = width();
    else if (FScrollPixelX >= 0 && FPosX > width())
        FPosX = -FTextWidth;
    update();
}

void TQelScrollText::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.setBrush(palette().color(QPalette::Window));
    // Handlers paint under the lines, with the brush already set to the window colour.
    emit OnPaint(&canvas);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    canvas.setBackground(palette().color(QPalette::Window));
    canvas.setBackgroundMode(FTransparent ? Qt::TransparentMode : Qt::OpaqueMode);
    const int ascent = QFontMetrics(font()).ascent();
    for (qsizetype i = 0; i < FItems.size(); ++i) {
        const std::int32_t top =
            FPosY + static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * FLineSpacing);
        // drawText takes the baseline, so the ascent is added to each line's top.
        canvas.drawText(FPosX, top + ascent, FItems[i]);
    }
}

} // namespace movrik
