/*
 * Tests the scrolling text control by calling TimerTick by hand and reading the block's position
 * back through posX and posY, so the results do not depend on real time. Each control is made on
 * the fixture's owner widget, which deletes it when the test ends. The cases trace where a block
 * starts, when it wraps around, which step sizes are accepted, and what gets filled when it
 * paints.
 */
#include "controls/TQelScrollText.h"

#include <QFontMetrics>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

namespace movrik {
namespace {

QStringList lines(int count, const QString& text = QStringLiteral("line")) {
    QStringList made;
    for (int i = 0; i < count; ++i)
        made << text;
    return made;
}

class TQelScrollTextTest : public ::testing::Test {
protected:
    // A control of the given size on an owner of its own.
    TQelScrollText* control(int width, int height) {
        auto* made = new TQelScrollText(&owner);
        made->resize(width, height);
        // ResetScroll after the resize places the block for the control's final size.
        made->ResetScroll();
        return made;
    }
    void tick(TQelScrollText* text, int times) {
        for (int i = 0; i < times; ++i)
            text->TimerTick();
    }

    QWidget owner;
};

TEST_F(TQelScrollTextTest, ANewControlHasItsDefaultsAndAStoppedTimerOf55Milliseconds) {
    auto* text = new TQelScrollText(&owner);
    EXPECT_EQ(text->parent(), &owner);
    EXPECT_EQ(text->Interval(), 100);
    EXPECT_EQ(text->ScrollPixelX(), -1);
    EXPECT_EQ(text->ScrollPixelY(), 0);
    EXPECT_EQ(text->LineSpacing(), 20);
    EXPECT_FALSE(text->Start());
    EXPECT_FALSE(text->Transparent());
    EXPECT_TRUE(text->Items().isEmpty());
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Interval reads 100 while the timer period is 55; only a later change of Interval sets the
    // period, as the next test shows.
    EXPECT_EQ(text->timer().interval(), 55);
    EXPECT_FALSE(text->timer().isActive());
}

TEST_F(TQelScrollTextTest, OnlyAChangedIntervalBecomesThePeriodAndZeroStopsTheTimer) {
    auto* text = control(100, 100);
    text->setInterval(100);
    // Setting 100, the value already held, leaves the period at 55; going through 101 and back is
    // what makes 100 take effect.
    EXPECT_EQ(text->timer().interval(), 55);
    text->setStart(true);
    EXPECT_TRUE(text->timer().isActive());
    text->setInterval(101);
    text->setInterval(100);
    EXPECT_EQ(text->timer().interval(), 100);
    // Interval 0 stops the timer but leaves Start true, so a later non-zero interval runs it
    // again.
    text->setInterval(0);
    EXPECT_FALSE(text->timer().isActive());
    EXPECT_TRUE(text->Start());
    text->setInterval(30);
    EXPECT_TRUE(text->timer().isActive());
    text->setStart(false);
    EXPECT_FALSE(text->timer().isActive());
}

TEST_F(TQelScrollTextTest, WithoutLinesTicksChangeNothing) {
    auto* text = control(200, 100);
    text->setScrollPixelY(-1);
    const QPoint start(text->posX(), text->posY());
    tick(text, 500);
    EXPECT_EQ(QPoint(text->posX(), text->posY()), start);
}

TEST_F(TQelScrollTextTest, TheAboutTextMovesUpAndStartsAgainAtTheBottomAfter334Ticks) {
    // Fourteen lines of 14 pixels make a block 196 high, which starts at the bottom edge, y = 137.
    // Moving up 1 per tick, after 333 ticks it is at 137 - 333 = -196, with its bottom exactly at
    // the top edge; the 334th tick would take it fully out, so it starts again at 137.
    auto* text = control(273, 137);
    text->setLineSpacing(14);
    text->setScrollPixelX(0);
    text->setScrollPixelY(-1);
    text->setItems(lines(14));
    EXPECT_EQ(text->posY(), 137);
    EXPECT_EQ(text->posX(), 0);
    // With no sideways step the block is as wide as the control.
    EXPECT_EQ(text->textWidth(), 273);
    tick(text, 333);
    EXPECT_EQ(text->posY(), -196) << "the last line's bottom is still at the top edge";
    tick(text, 1);
    EXPECT_EQ(text->posY(), 137);
    EXPECT_EQ(text->posX(), 0);
}

TEST_F(TQelScrollTextTest, AWideBlockMovingLeftComesBackAtTheRightEdge) {
    auto* text = control(200, 50);
    text->setScrollPixelX(-2);
    text->setItems({QStringLiteral("a line of text"), QStringLiteral("short")});
    const int widest = QFontMetrics(text->font()).horizontalAdvance("a line of text");
    EXPECT_EQ(text->textWidth(), widest);
    EXPECT_EQ(text->posX(), 200);
    int ticks = 0;
    int before = text->posX();
    // The loop stops on the first tick that moves the block right, which is the jump back to the
    // start, and 1000 ticks bound it if that never happens; before then holds the last position
    // before the jump.
    while (text->posX() <= before && ticks < 1000) {
        before = text->posX();
        text->TimerTick();
        ++ticks;
    }
    EXPECT_EQ(text->posX(), 200);
    // At before, the block's right end (before + widest) was still at or past x = 0; one more step
    // of 2 would have left it wholly outside, so it returned then.
    EXPECT_GE(before + widest, 0) << "the block came back only once it had left";
    EXPECT_LT(before - 2 + widest, 0);
}

TEST_F(TQelScrollTextTest, AStepAsLargeAsTheControlIsIgnored) {
    auto* text = control(100, 60);
    text->setItems(lines(2));
    text->setScrollPixelY(-1);
    tick(text, 5);
    // The control is 60 high, so a vertical step of 60 or more either way is refused and the step
    // of -1 stays; after 5 ticks from 60 the block is at 55.
    for (int refused : {60, -60, 1000}) {
        text->setScrollPixelY(refused);
        EXPECT_EQ(text->ScrollPixelY(), -1);
        EXPECT_EQ(text->posY(), 55) << "the position stays";
    }
    for (int refused : {100, -100}) {
        text->setScrollPixelX(refused);
        EXPECT_EQ(text->ScrollPixelX(), -1);
    }
    // 59 is accepted, and moving down the block starts above the control at minus its height: 2
    // lines of 20 give -40.
    text->setScrollPixelY(59);
    EXPECT_EQ(text->ScrollPixelY(), 59);
    EXPECT_EQ(text->posY(), -40) << "an accepted step puts the block back at its start";
}

TEST_F(TQelScrollTextTest, LineSpacingCountsFromTheNextPaintAndTheStartFromTheNextReset) {
    auto* text = control(100, 100);
    text->setScrollPixelY(1);
    text->setItems(lines(3));
    // Moving down, 3 lines at the default spacing of 20 start at -60.
    EXPECT_EQ(text->posY(), -60);
    text->setLineSpacing(10);
    EXPECT_EQ(text->posY(), -60);
    // Only a new setItems works out the start again, now 3 x 10 = 30 above the top.
    text->setItems(lines(3));
    EXPECT_EQ(text->posY(), -30);
}

TEST_F(TQelScrollTextTest, StillLinesAreCentredEvenWhenMoreThanFit) {
    auto* text = control(100, 50);
    text->setScrollPixelX(0);
    text->setItems(lines(2));
    // Still lines are centred: (50 - 2 x 20) / 2 = 5 for two lines and (50 - 4 x 20) / 2 = -15 for
    // four, even though four lines overflow the control.
    EXPECT_EQ(text->posY(), 5);
    text->setItems(lines(4));
    EXPECT_EQ(text->posY(), -15);
    tick(text, 10);
    EXPECT_EQ(text->posY(), -15);
}

TEST_F(TQelScrollTextTest, FillsOnlyTheCellsOfItsLinesAndOnlyWhenNotTransparent) {
    const QColor parentColour(255, 0, 255);
    auto* text = control(120, 40);
    text->setScrollPixelX(0);
    text->setLineSpacing(20);
    text->setItems({QString(6, QLatin1Char(' '))});
    QPalette colours = text->palette();
    colours.setColor(QPalette::Window, QColor(0, 128, 0));
    text->setPalette(colours);
    // Renders into an image first filled with parentColour, so any pixel the control leaves
    // unpainted keeps that colour.
    auto shot = [&] {
        QImage image(text->size(), QImage::Format_RGB32);
        image.fill(parentColour);
        text->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    // One line of 20 centred in 40 spans rows 10 to 29; (1, 20) lies within the six spaces, and
    // (115, 20) lies to the right of where the line's text ends.
    const QPoint insideTheLine(1, 20);
    const QPoint besideTheLine(115, 20);

    QImage opaque = shot();
    EXPECT_EQ(opaque.pixelColor(insideTheLine), QColor(0, 128, 0));
    EXPECT_EQ(opaque.pixelColor(besideTheLine), parentColour);

    // Transparent skips the fill, so the same point inside the line shows the parent colour.
    text->setTransparent(true);
    QImage transparent = shot();
    EXPECT_EQ(transparent.pixelColor(insideTheLine), parentColour);
}

} // namespace
} // namespace movrik
