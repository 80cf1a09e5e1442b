/*
 * Tests that DeferredIconEngine calls its factory once, on the icon's first use, and answers every
 * later query from that one result. A factory that yields an empty icon makes the icon null.
 * GlyphStyle is built from the current application style's name and checked against that base
 * style. The arrow icons must come out identical, and a combo box's popup hint must differ only
 * for boxes carrying the ScrolledListPopup property.
 */
#include "ui/main/GlyphStyle.h"
#include "ui/main/DeferredIconEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace movrik {
namespace {

// Converting to ARGB32 lets pixels and whole images compare regardless of the pixmap's native
// format.
QImage imageOf(const QIcon& icon, int side = 16) {
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A red square of 8 pixels, counting how often it was made.
QIcon countedSquare(int& made) {
    // The factory captures the counter by reference, so the counter must outlive the icon.
    return QIcon(new DeferredIconEngine([&made] {
        ++made;
        QPixmap square(8, 8);
        square.fill(Qt::red);
        return QIcon(square);
    }));
}

TEST(DeferredIconEngineTest, MakesTheIconOnceAndOnlyWhenItIsFirstUsed) {
    int made = 0;
    const QIcon icon = countedSquare(made);
    // A QIcon copy shares its engine, so copying does not trigger the factory either.
    const QIcon copy = icon;
    EXPECT_EQ(made, 0) << "creating and copying the icon makes nothing";

    // isNull is the first query, and it is what runs the factory.
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(8, 8));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(8, 8)});
    EXPECT_EQ(imageOf(icon, 8).pixel(4, 4), QColor(Qt::red).rgb());
    QImage canvas(8, 8, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, 8, 8));
    painter.end();
    EXPECT_EQ(canvas.pixel(4, 4), QColor(Qt::red).rgb());
    // Size, pixmap and paint queries all reuse the first result.
    EXPECT_EQ(made, 1) << "made once for every use";
}

TEST(DeferredIconEngineTest, AnIconThatComesOutEmptyIsNull) {
    // The factory yields an empty icon, so the deferred icon reports null and draws nothing.
    const QIcon icon(new DeferredIconEngine([] { return QIcon(); }));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}

TEST(GlyphStyleTest, TheCalendarsArrowsAreTheStylesOwn) {
    GlyphStyle style(QApplication::style()->name());
    for (const QStyle::StandardPixmap arrow : {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight}) {
        SCOPED_TRACE(arrow);
        const QIcon own = style.baseStyle()->standardIcon(arrow);
        // Called with no option and no widget, as a calendar's arrow buttons may ask.
        const QIcon shown = style.standardIcon(arrow, nullptr, nullptr);
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(imageOf(shown), imageOf(own));
        EXPECT_EQ(shown.availableSizes(), own.availableSizes());
    }
}

TEST(GlyphStyleTest, AComboBoxMarkedSoOpensAsAScrolledListInEveryStyle) {
    GlyphStyle style(QApplication::style()->name());
    QComboBox marked;
    marked.setProperty(GlyphStyle::ScrolledListPopup, true);
    QComboBox plain;
    QStyleOptionComboBox option;
    option.initFrom(&plain);
    option.editable = false;
    // A hint of 0 for the marked box is what makes it open as a scrolled list. An unmarked box
    // gets whatever the base style answers.
    EXPECT_EQ(style.styleHint(QStyle::SH_ComboBox_Popup, &option, &marked, nullptr), 0);
    EXPECT_EQ(style.styleHint(QStyle::SH_ComboBox_Popup, &option, &plain, nullptr),
              style.baseStyle()->styleHint(QStyle::SH_ComboBox_Popup, &option, &plain, nullptr));
}

} // namespace
} // namespace movrik
