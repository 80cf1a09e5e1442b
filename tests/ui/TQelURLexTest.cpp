/*
 * Tests the link label by sending it enter and leave events directly and checking how its caption,
 * colour and font change while the pointer is over it. The fixture gives it a caption, an address,
 * a purple highlight and black text, so each state can be told apart. A click goes through a
 * replaceable opener function, and a caption too wide for the label is shortened in the middle,
 * with the whole address in the tooltip.
 */
#include "controls/TQelURLex.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace movrik {
namespace {

const QColor Purple(0x80, 0x00, 0x80);

class TQelURLexTest : public ::testing::Test {
protected:
    TQelURLexTest() {
        link.resize(129, 17);
        link.setText("Home");
        link.setURL("https://github.com/movrik/movrik");
        link.SetHighlightColor(Purple);
        setColor(Qt::black);
    }

    // The palette's WindowText colour is the text colour that hovering changes and leaving
    // restores.
    QColor color() const { return link.palette().color(QPalette::WindowText); }
    void setColor(const QColor& color) {
        QPalette colours = link.palette();
        colours.setColor(QPalette::WindowText, color);
        link.setPalette(colours);
    }
    // The pointer arrives over the label and leaves it, as the window system tells it.
    void enter() {
        // Local, window and screen positions are all (5, 5); the event goes straight to the label,
        // so no real pointer is needed.
        QEnterEvent arrival(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&link, &arrival);
    }
    void leave() {
        QEvent departure(QEvent::Leave);
        QApplication::sendEvent(&link, &departure);
    }

    TQelURLex link;
};

TEST_F(TQelURLexTest, StartsWithTheSystemHighlightColourAndNoAddress) {
    TQelURLex fresh;
    // A fresh label takes its highlight from the palette's Highlight role.
    EXPECT_EQ(fresh.HighlightColor(), fresh.palette().color(QPalette::Highlight));
    EXPECT_TRUE(fresh.URL().isEmpty());
}

TEST_F(TQelURLexTest, ShowsItsAddressUnderlinedInItsHighlightWhileThePointerIsOver) {
    QFont bold = link.font();
    bold.setBold(true);
    link.setFont(bold);
    QString textAtEnter, textAtLeave;
    // The handlers record the caption at the moment each signal fires: on entering it must already
    // show the address, and on leaving it must already show the caption again.
    QObject::connect(&link, &TQelURLex::OnMouseEnter, [&](TQelURLex* sender) {
        EXPECT_EQ(sender, &link);
        textAtEnter = sender->text();
    });
    QObject::connect(&link, &TQelURLex::OnMouseLeave,
                     [&](TQelURLex* sender) { textAtLeave = sender->text(); });

    enter();
    EXPECT_EQ(link.text(), "https://github.com/movrik/movrik");
    EXPECT_EQ(color(), Purple);
    EXPECT_TRUE(link.font().underline());
    // Only the underline is added and taken away; the bold set before entering stays in both
    // states.
    EXPECT_TRUE(link.font().bold());
    EXPECT_EQ(textAtEnter, link.URL()) << "the event follows the change of look";

    leave();
    EXPECT_EQ(link.text(), "Home");
    EXPECT_EQ(color(), QColor(Qt::black));
    EXPECT_FALSE(link.font().underline());
    EXPECT_TRUE(link.font().bold());
    EXPECT_EQ(textAtLeave, "Home");
}

TEST_F(TQelURLexTest, LeavingPutsBackTheCaptionOfEntryEvenOneSetMeanwhile) {
    enter();
    // A caption set while the pointer is over the label is dropped on leaving, in favour of the
    // one saved on entry.
    link.setText("changed while hovered");
    leave();
    EXPECT_EQ(link.text(), "Home");
}

TEST_F(TQelURLexTest, ANewHighlightColourShowsFromTheNextEntry) {
    enter();
    link.SetHighlightColor(Qt::blue);
    EXPECT_EQ(color(), Purple) << "the colour in use does not change";
    EXPECT_EQ(link.HighlightColor(), QColor(Qt::blue));
    leave();
    enter();
    EXPECT_EQ(color(), QColor(Qt::blue));
}

TEST_F(TQelURLexTest, AClickHandsTheAddressToTheOpenerOnce) {
    QStringList opened;
    // The opener stands where the address would be opened and collects each address it is handed.
    link.setOpener([&](const QString& address) { opened << address; });
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(opened, QStringList{"https://github.com/movrik/movrik"});

    // A press that is released outside the label, or a right click, opens nothing.
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, 8));
    QTest::mouseClick(&link, Qt::RightButton, {}, QPoint(10, 8));
    EXPECT_EQ(opened.size(), 1);
}

// The leftmost and rightmost columns between the frame's edges where text is drawn.
std::pair<int, int> inkColumns(TQelURLex& link) {
    const QImage drawn = link.grab().toImage();
    // first starts past the right end and last before the left, so when no dark pixel is found,
    // first > last. Column 0, the last column, and two rows at top and bottom are skipped to keep
    // the frame's lines out; a pixel with lightness under 160 counts as ink.
    int first = drawn.width(), last = -1;
    for (int x = 1; x < drawn.width() - 1; ++x) {
        for (int y = 2; y < drawn.height() - 2; ++y) {
            if (QColor(drawn.pixel(x, y)).lightness() < 160) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(TQelURLexTest, ATextWiderThanTheLabelIsShortenedInTheMiddleAndToldWholeInTheTooltip) {
    const QString address = QStringLiteral("mailto:somebody.with.a.long.name@example.org");
    link.setURL(address);
    link.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    link.setAlignment(Qt::AlignCenter);
    link.show();
    // shownText is the text actually drawn, which may differ from text().
    EXPECT_EQ(link.shownText(), "Home") << "a caption that fits is shown as it is";

    enter();
    EXPECT_EQ(link.text(), address) << "the caption is the whole address";
    const QString shown = link.shownText();
    EXPECT_TRUE(shown.startsWith("mailto:")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".org")) << shown.toStdString();
    // U+2026 is the single ellipsis character, which marks where the middle was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    const auto [first, last] = inkColumns(link);
    // Ink must start after column 1 and end before width - 2, that is inside the frame, so the
    // shortened text is not clipped at the label's edges.
    EXPECT_GT(first, 1) << "the text is cut at the left edge";
    EXPECT_LT(last, link.width() - 2) << "the text is cut at the right edge";

    const QPoint at(5, 5);
    // The label answers the tooltip event with the address, put after its own tooltip with a
    // newline when it has one.
    QHelpEvent help(QEvent::ToolTip, at, link.mapToGlobal(at));
    QApplication::sendEvent(&link, &help);
    EXPECT_EQ(QToolTip::text(), address);
    link.setToolTip(QStringLiteral("Write to me"));
    QApplication::sendEvent(&link, &help);
    EXPECT_EQ(QToolTip::text(), "Write to me\n" + address) << "the label's own hint stays";
    // Hides the tooltip so that it does not stay up for later tests.
    QToolTip::hideText();

    leave();
    EXPECT_EQ(link.shownText(), "Home");
}

TEST_F(TQelURLexTest, WithoutAnOpenerAClickDoesNothing) {
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(10, 8));
    // With no opener set, a click has no effect and the caption stays.
    EXPECT_EQ(link.text(), "Home");
}

} // namespace
} // namespace movrik
