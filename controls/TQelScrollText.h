#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QPainter;
class QTimer;

namespace movrik {

// A block of text lines that moves across the control by a fixed number of pixels at
// every timer tick, horizontally, vertically or both, and comes in again from the opposite
// side once it has left the control completely. The control fills nothing of its own:
// outside the characters, its parent shows through. It knows nothing of the rest of the
// program.
class TQelScrollText : public QWidget {
    Q_OBJECT
public:
    // The owner becomes the parent.
    explicit TQelScrollText(QWidget* owner);

    std::int32_t Interval() const { return FInterval; }
    // A changed value becomes the timer's period; a period of 0 or less stops the timer.
    void setInterval(std::int32_t value);

    const QStringList& Items() const { return FItems; }
    // Every change of the lines puts the block back at its start.
    void setItems(const QStringList& lines);

    // Pixels per tick: negative moves left (up), positive right (down), 0 keeps the block
    // still, left-aligned (centred vertically). A value whose size is not below the
    // control's width (height) is ignored.
    std::int32_t ScrollPixelX() const { return FScrollPixelX; }
    void setScrollPixelX(std::int32_t value);
    std::int32_t ScrollPixelY() const { return FScrollPixelY; }
    void setScrollPixelY(std::int32_t value);

    bool Start() const { return FStart; }
    void setStart(bool value);

    // Whether the characters are drawn without the control's colour behind them.
    bool Transparent() const { return FTransparent; }
    void setTransparent(bool value);

    // From the top of one line to the top of the next; takes effect at the next paint.
    std::uint16_t LineSpacing() const { return FLineSpacing; }
    void setLineSpacing(std::uint16_t value);

    // Where the block stands: its left edge and the top of its first line.
    std::int32_t posX() const { return FPosX; }
    std::int32_t posY() const { return FPosY; }
    std::int32_t textWidth() const { return FTextWidth; }

    // The timer that moves the block; its period is what the control scrolls by.
    const QTimer& timer() const { return *FTimer; }

    // Puts the block at its start position.
    void ResetScroll();
    // One scroll step.
    void TimerTick();

signals:
    // Raised at every paint, before the lines are drawn.
    void OnPaint(QPainter* canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of all lines, in the 32-bit arithmetic the positions use.
    std::int32_t blockHeight() const;
    void updateTimer();

    std::int32_t FInterval = 100;
    QStringList FItems;
    std::int32_t FScrollPixelX = -1;
    std::int32_t FScrollPixelY = 0;
    bool FStart = false;
    bool FTransparent = false;
    std::uint16_t FLineSpacing = 20;
    std::int32_t FPosX = 0;
    std::int32_t FPosY = 0;
    std::int32_t FTextWidth = 1;
    QTimer* FTimer = nullptr;
};

} // namespace movrik
