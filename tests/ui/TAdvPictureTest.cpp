/*
 * Tests the picture control by loading files into it and reading back from the screen where and
 * what it painted. The pictures are written at test time: Qt draws marked pictures in several
 * formats, and animated GIFs are put together byte by byte. A fixture places the control at a
 * known offset on a parent of a colour no picture uses, so any pixel of another colour belongs to
 * the control. Polling helpers watch the control's middle pixel to follow an animation in real
 * time.
 */
#include "controls/TAdvPicture.h"

#include "support/FifoWatchdog.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

namespace movrik {
namespace {

using test::TempDir;

const QColor Background(255, 0, 255); // the parent's colour, never used in a test picture
// Fill, Corner and Middle are the three colours of markedPicture; a picture that is scaled or
// moved carries its two squares with it, and the placement test reads them back.
const QColor Fill(0, 160, 0);
const QColor Corner(255, 0, 0);
const QColor Middle(0, 0, 255);

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Compares each channel on its own, so (0, 160, 0) matches (30, 190, 20) but not (0, 100, 0),
// whose green is 60 away.
bool near(const QColor& a, const QColor& b) {
    const int tolerance = 48; // JPEG and smooth scaling shift colours a little
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// A picture whose placement can be read back from the screen: a plain field with a
// square in its top-left corner and one in its middle.
QImage markedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Fill);
    // The square's side is a sixth of the shorter edge, never under 2: for 300 x 200 it is 33, so
    // the middle square covers x 134 to 166 and y 84 to 116.
    const int side = qMax(2, qMin(size.width(), size.height()) / 6);
    QPainter painter(&image);
    painter.fillRect(0, 0, side, side, Corner);
    painter.fillRect(size.width() / 2 - side / 2, size.height() / 2 - side / 2, side, side, Middle);
    return image;
}

QString savePicture(const TempDir& dir, const char* name, QSize size, const char* format) {
    const QString path = qPath(dir / name);
    if (!markedPicture(size).save(path, format))
        ADD_FAILURE() << "cannot write " << name;
    return path;
}

void appendBytes(std::string& out, std::initializer_list<int> bytes) {
    for (int byte : bytes)
        out += static_cast<char>(byte);
}

// The LZW data of an 8 x 8 frame in one colour: every pixel a 3-bit literal code, with a
// clear code before each pair so that the code size never grows.
std::string solidFrameData(int colourIndex) {
    // With the minimum code size 2 written before the data, the clear code is 4 and the end code
    // 5, and codes begin 3 bits wide.
    const int clearCode = 4;
    const int endCode = 5;
    std::vector<int> codes;
    for (int pixel = 0; pixel < 64; pixel += 2)
        codes.insert(codes.end(), {clearCode, colourIndex, colourIndex});
    codes.push_back(endCode);

    // Codes are packed least significant bit first, as GIF requires: 32 groups of three codes plus
    // the end code make 97 codes, or 291 bits, so 36 full bytes and a last byte holding 3 bits, 37
    // in all.
    std::string packed;
    unsigned bits = 0;
    int bitCount = 0;
    for (int code : codes) {
        bits |= static_cast<unsigned>(code) << bitCount;
        bitCount += 3;
        for (; bitCount >= 8; bitCount -= 8, bits >>= 8)
            packed += static_cast<char>(bits & 0xff);
    }
    // The last partial byte keeps its low bits; its unused high bits are zero.
    if (bitCount > 0)
        packed += static_cast<char>(bits & 0xff);
    return packed;
}

// An 8 x 8 GIF89a of two frames, red then blue, 20 ms each. Qt writes no GIF, so the
// bytes are put together here. Without the looping block a GIF asks to be played once.
std::string twoFrameGif(bool loopBlock) {
    std::string gif = "GIF89a";
    appendBytes(gif, {8, 0, 8, 0, 0x80, 0, 0}); // 8 x 8, global table of two colours
    // The two table entries: index 0 is red and index 1 is blue, the single colour that
    // solidFrameData gives each frame.
    appendBytes(gif, {255, 0, 0, 0, 0, 255});
    if (loopBlock) {
        // An application extension (0x21 0xff) with an 11-byte identifier, then a 3-byte sub-block
        // carrying the loop count, then the block terminator.
        appendBytes(gif, {0x21, 0xff, 11});
        gif += "NETSCAPE2.0";
        appendBytes(gif, {3, 1, 0, 0, 0}); // loop for ever
    }
    for (int colourIndex : {0, 1}) {
        appendBytes(gif, {0x21, 0xf9, 4, 0x04, 2, 0, 0, 0}); // keep the frame, 2/100 s
        appendBytes(gif, {0x2c, 0, 0, 0, 0, 8, 0, 8, 0, 0}); // the whole 8 x 8 area
        const std::string data = solidFrameData(colourIndex);
        // The LZW minimum code size 2, then the length of the only data sub-block, which may hold
        // at most 255 bytes; here it holds 37.
        appendBytes(gif, {2, static_cast<int>(data.size())});
        gif += data;
        // A zero-length sub-block ends the frame's data.
        appendBytes(gif, {0});
    }
    // ';' is the GIF trailer that ends the file.
    gif += ';';
    return gif;
}

// The control on a parent of a known colour, so that the grabbed parent shows where the
// control painted and where the parent shows through.
class TAdvPictureTest : public ::testing::Test {
protected:
    // The control's top-left corner on its parent; paintedRect subtracts it to report control
    // coordinates.
    static constexpr QPoint Offset{10, 10};

    TAdvPictureTest() {
        // The parent paints itself in Background. At 120 x 120 it leaves a 10-pixel border of that
        // colour round the 100 x 100 control, so a picture that reaches the control's edges can
        // still be measured.
        QPalette hostColours;
        hostColours.setColor(QPalette::Window, Background);
        host.setPalette(hostColours);
        host.setAutoFillBackground(true);
        host.resize(120, 120);
        QPalette ownColours;
        ownColours.setColor(QPalette::Window, Qt::yellow); // would show if it filled itself
        picture.setPalette(ownColours);
        picture.setGeometry(QRect(Offset, QSize(100, 100)));
        // The parent is shown once here, so every test works on a visible, painted control.
        host.show();
    }

    // Where the control painted, in its own coordinates; null when it painted nothing.
    QRect paintedRect() {
        // Scans every pixel of the parent's grab and adds each one that is not near Background to
        // a union, which stays a null QRect when no pixel differs. A picture at the parent's (10,
        // 27) is reported at (0, 17).
        const QImage screen = host.grab().toImage();
        QRect painted;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (!near(screen.pixelColor(x, y), Background))
                    painted |= QRect(x, y, 1, 1);
        return painted.translated(-Offset);
    }

    // Grabs only the control, so the point is in the control's own coordinates.
    QColor colourAt(QPoint point) { return picture.grab().toImage().pixelColor(point); }

    // Watches the middle of the control for up to two seconds.
    bool shows(const QColor& colour) {
        // Polls every 5 ms with QTest::qWait, which keeps the event loop turning so that the
        // animation can advance; after 2000 ms it gives up and returns false.
        QElapsedTimer watch;
        watch.start();
        while (!near(colourAt({50, 50}), colour)) {
            if (watch.elapsed() > 2000)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    // Watches the middle of the control for a while; true when it never changed colour.
    bool keepsShowing(const QColor& colour) {
        // Thirty looks 10 ms apart cover at least 300 ms, many times the 20 ms frame delay of the
        // test GIF, so a running animation would be seen on another frame.
        for (int look = 0; look < 30; ++look) {
            if (!near(colourAt({50, 50}), colour))
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    // Members are destroyed in reverse order: the picture first, then its parent host, and the
    // temporary directory last.
    TempDir dir;
    QWidget host;
    TAdvPicture picture{&host};
};

TEST_F(TAdvPictureTest, StartsEmptyCentredShrinkingAndAnimated) {
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_FALSE(picture.naturalSize().isValid());
    EXPECT_TRUE(picture.fileName().isEmpty());
    EXPECT_EQ(picture.stretchMode(), TAdvPicture::smShrink);
    EXPECT_TRUE(picture.centered());
    EXPECT_TRUE(picture.animated());
    // A null painted rectangle means the parent shows through everywhere: an empty control paints
    // no background of its own.
    EXPECT_TRUE(paintedRect().isNull());
}

TEST_F(TAdvPictureTest, ReadsEachFormatAtItsNaturalSize) {
    struct Case {
        const char* name;
        const char* format;
        QSize size;
    };
    // Some names do not match their content, such as a PNG saved as .bmp, and one extension is
    // upper case. The natural size must still come out right in each case, so the format is taken
    // from the bytes, not from the name.
    const Case cases[] = {
        {"photo.bmp", "BMP", {300, 200}},       {"photo.jpg", "JPEG", {120, 90}},
        {"photo.png", "PNG", {33, 250}},        {"photo.ico", "ICO", {32, 32}},
        {"PHOTO.JPEG", "JPEG", {64, 48}},       {"really-a-png.bmp", "PNG", {20, 10}},
        {"photo.webp", "WEBP", {80, 60}},       {"really-a-jpeg.bmp", "JPEG", {40, 30}},
        {"really-an-ico.png", "ICO", {16, 16}},
    };
    // Every case loads into the same control, so each load must replace the picture before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = savePicture(dir, c.name, c.size, c.format);
        picture.setFileName(path);
        EXPECT_TRUE(picture.hasPicture());
        EXPECT_EQ(picture.naturalSize(), c.size);
        EXPECT_EQ(picture.fileName(), path);
    }

    SCOPED_TRACE("animated GIF");
    // The animated file counts as a picture too, and its size is the 8 x 8 given in its header.
    picture.setFileName(qPath(dir.write("moving.gif", twoFrameGif(true))));
    EXPECT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.naturalSize(), QSize(8, 8));
}

TEST_F(TAdvPictureTest, PlacesThePictureByStretchModeAndCentring) {
    using enum TAdvPicture::StretchMode;
    struct Case {
        const char* what;
        QSize natural;
        TAdvPicture::StretchMode mode;
        bool centered;
        QRect expected; // where the whole picture lies, before the control's edges cut it
    };
    // First case: 300 x 200 shrunk to the control's width of 100 is scaled by a third to 100 x 66
    // (66.67 cut down), and centring puts it at y = (100 - 66) / 2 = 17. With smNever the same
    // picture centred starts at (100 - 300) / 2 = -100 and (100 - 200) / 2 = -50. smShrink never
    // enlarges a small picture.
    const Case cases[] = {
        {"wide, shrunk, centred", {300, 200}, smShrink, true, {0, 17, 100, 66}},
        {"wide, shrunk, top-left", {300, 200}, smShrink, false, {0, 0, 100, 66}},
        {"tall, shrunk, centred", {200, 300}, smShrink, true, {17, 0, 66, 100}},
        {"too wide only, shrunk", {150, 60}, smShrink, true, {0, 30, 100, 40}},
        {"wide, natural, centred", {300, 200}, smNever, true, {-100, -50, 300, 200}},
        {"wide, natural, top-left", {300, 200}, smNever, false, {0, 0, 300, 200}},
        {"small, shrink mode, centred", {40, 30}, smShrink, true, {30, 35, 40, 30}},
        {"small, shrink mode, top-left", {40, 30}, smShrink, false, {0, 0, 40, 30}},
        {"small, natural, centred", {40, 30}, smNever, true, {30, 35, 40, 30}},
        {"exactly fitting", {100, 100}, smShrink, true, {0, 0, 100, 100}},
    };
    const QRect area(0, 0, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name is written anew for every case, so the control must read the file
        // again even though its name has not changed.
        picture.setFileName(savePicture(dir, "picture.png", c.natural, "PNG"));
        picture.setStretchMode(c.mode);
        picture.setCentered(c.centered);

        // Only the part inside the control can show, so the expected placement is cut to the 100 x
        // 100 area before comparing.
        EXPECT_EQ(paintedRect(), c.expected.intersected(area));
        EXPECT_EQ(picture.naturalSize(), c.natural) << "scaling leaves the natural size";
        // One pixel inside the picture's top-left corner must be the Corner square. When the
        // picture starts off the control, as at (-100, -50), that corner cannot be seen and the
        // check is skipped.
        const QPoint corner = c.expected.topLeft() + QPoint(1, 1);
        if (area.contains(corner)) {
            EXPECT_TRUE(near(colourAt(corner), Corner)) << "top-left corner misplaced";
        }
        // QRect::center of (-100, -50, 300, 200) is (49, 49). That point lies inside the control
        // and inside the middle square, which spans 34 to 66 there.
        if (area.contains(c.expected.center())) {
            EXPECT_TRUE(near(colourAt(c.expected.center()), Middle)) << "middle misplaced";
        }
    }
}

TEST_F(TAdvPictureTest, AnimatedGifLoopsWhetherOrNotItAsksTo) {
    // Both GIFs, with and without the loop block, must run red, blue, red, blue; seeing red a
    // second time proves the animation went back to its first frame instead of stopping on the
    // last.
    for (bool loopBlock : {true, false}) {
        SCOPED_TRACE(loopBlock ? "with looping block" : "asking to play once");
        picture.setFileName(qPath(dir.write("moving.gif", twoFrameGif(loopBlock))));
        EXPECT_TRUE(shows(Qt::red));
        EXPECT_TRUE(shows(Qt::blue));
        EXPECT_TRUE(shows(Qt::red)) << "the animation did not start again";
        EXPECT_TRUE(shows(Qt::blue));
    }
}

TEST_F(TAdvPictureTest, NotAnimatedShowsOnlyTheFirstFrame) {
    const QString gif = qPath(dir.write("moving.gif", twoFrameGif(true)));
    // Animation is switched off before the file is loaded, so the first frame must show from the
    // start and never give way to blue.
    picture.setAnimated(false);
    picture.setFileName(gif);
    EXPECT_TRUE(keepsShowing(Qt::red));
    EXPECT_EQ(picture.naturalSize(), QSize(8, 8));

    picture.setAnimated(true);
    EXPECT_TRUE(shows(Qt::blue)) << "switching animation on takes effect at once";
    picture.setAnimated(false);
    EXPECT_TRUE(keepsShowing(Qt::red)) << "switching it off goes back to the first frame";
}

TEST_F(TAdvPictureTest, ANewFileStopsTheAnimation) {
    picture.setFileName(qPath(dir.write("moving.gif", twoFrameGif(true))));
    // Waiting for blue makes sure the animation runs before the still picture replaces it;
    // keepsShowing(Fill) then fails if any later GIF frame is painted over the new picture.
    ASSERT_TRUE(shows(Qt::blue));
    QImage still(100, 100, QImage::Format_RGB32);
    still.fill(Fill);
    const QString path = qPath(dir / "still.png");
    ASSERT_TRUE(still.save(path));
    picture.setFileName(path);
    EXPECT_TRUE(keepsShowing(Fill));
}

TEST_F(TAdvPictureTest, AnUnreadableFileLeavesItEmpty) {
    // A folder named like a picture, to be loaded as if it were a file.
    std::filesystem::create_directory(dir / "folder.png");
    savePicture(dir, "whole.png", {50, 50}, "PNG");
    const std::string png = test::readBytes(dir / "whole.png");
    // The first 13 bytes are the 6-byte GIF89a signature and the 7-byte screen descriptor: a
    // header with no colour table or frame after it.
    const std::string gifHeader = twoFrameGif(true).substr(0, 13);
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"text named .png", qPath(dir.write("text.png", "this is no picture"))},
        {"bitmap header, then rubbish", qPath(dir.write("bad.bmp", "BMrubbish, not a bitmap"))},
        {"PNG cut short", qPath(dir.write("cut.png", png.substr(0, 60)))},
        {"GIF header only", qPath(dir.write("cut.gif", gifHeader))},
        {"empty file", qPath(dir.write("empty.jpg", ""))},
        {"empty GIF", qPath(dir.write("empty.gif", ""))},
        {"metafile, which Qt cannot read",
         qPath(dir.write("drawing.wmf", std::string("\xd7\xcd\xc6\x9a\0\0\0\0", 8)))},
        {"missing file", qPath(dir / "missing.bmp")},
        {"a folder", qPath(dir / "folder.png")},
        {"empty path", QString()},
    };
    const QString good = savePicture(dir, "good.png", {50, 50}, "PNG");
    // Each case first loads a good picture, so the checks prove that a failed load clears what was
    // there rather than leaving it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture.setFileName(good);
        ASSERT_TRUE(picture.hasPicture());

        picture.setFileName(c.path);
        EXPECT_FALSE(picture.hasPicture());
        EXPECT_FALSE(picture.naturalSize().isValid());
        EXPECT_EQ(picture.fileName(), c.path) << "the name is kept even so";
        EXPECT_TRUE(paintedRect().isNull()) << "the previous picture is still shown";
    }
}

TEST_F(TAdvPictureTest, ANamedPipeIsNotWaitedOn) {
    // The watchdog makes a named pipe at x.jpg. Opening a pipe for reading waits until a writer
    // comes, and the test reads fired() as the sign that such a wait happened.
    const test::FifoWatchdog pipe(dir / "x.jpg");
    picture.setFileName(qPath(dir / "x.jpg"));
    EXPECT_FALSE(pipe.fired()) << "the picture waited for a writer of the pipe";
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(TAdvPictureTest, ALargePictureIsDecodedAtTheSizeItIsShown) {
    struct Case {
        const char* name;
        const char* format;
    };
    // JPEG decodes scaled; PNG is decoded whole and scaled by the reader.
    for (const Case& c : {Case{"large.jpg", "JPEG"}, Case{"large.png", "PNG"}}) {
        SCOPED_TRACE(c.name);
        const QString path = savePicture(dir, c.name, {2000, 1500}, c.format);
        picture.setStretchMode(TAdvPicture::smShrink);
        picture.setFileName(path);
        EXPECT_EQ(picture.naturalSize(), QSize(2000, 1500));
        EXPECT_EQ(picture.decodedSize(), QSize(100, 75));
        EXPECT_EQ(paintedRect(), QRect(0, 12, 100, 75));

        // Switching to smNever must decode the file again at full size. Centred at (-950, -700),
        // the control's middle (50, 50) then shows the picture's pixel (1000, 750), inside its
        // 250-pixel middle square.
        picture.setStretchMode(TAdvPicture::smNever);
        EXPECT_EQ(picture.decodedSize(), QSize(2000, 1500)) << "the new mode shows it whole";
        EXPECT_TRUE(near(colourAt({50, 50}), Middle));
        picture.setStretchMode(TAdvPicture::smShrink);
        EXPECT_EQ(picture.decodedSize(), QSize(100, 75));
    }
}

TEST_F(TAdvPictureTest, APhotoIsTurnedUprightByItsOrientation) {
    const QImage stored = test::cornerPicture({160, 80});
    const QString path = qPath(dir.write("turned.jpg", test::jpegWithOrientation(stored, 6)));
    for (auto mode : {TAdvPicture::smShrink, TAdvPicture::smNever}) {
        SCOPED_TRACE(mode);
        picture.setStretchMode(mode);
        // Placed top-left, the picture's right edge in the grab is its shown width minus one: 49
        // when 80 x 160 is shrunk to 50 x 100, and 79 at natural size.
        picture.setCentered(false);
        picture.setFileName(path);
        // Orientation 6 swaps width and height, so the stored 160 x 80 reports 80 x 160.
        EXPECT_EQ(picture.naturalSize(), QSize(80, 160));
        // Turned a quarter clockwise, the stored top-left corner lies at the top right.
        const int right = paintedRect().right();
        EXPECT_TRUE(near(colourAt({right - 2, 2}), Qt::blue)) << "not turned";
        EXPECT_FALSE(near(colourAt({2, 2}), Qt::blue));
    }
}

TEST_F(TAdvPictureTest, APictureTooLargeForMemoryIsNotDecodedWhole) {
    // 20000 x 20000 pixels take 1.6 GB once decoded; on the card a JPEG of that size is
    // decoded scaled, while a PNG (decoded whole first) and the natural size are refused.
    QImage huge(20000, 20000, QImage::Format_Mono);
    huge.fill(1);
    const QString png = qPath(dir / "huge.png");
    ASSERT_TRUE(huge.save(png));
    // Dropping the image frees its memory before the control loads the files.
    huge = QImage();
    const QString jpeg = qPath(dir.write("huge.jpg", test::jpegClaiming(20000, 20000)));

    picture.setFileName(png);
    EXPECT_FALSE(picture.hasPicture());
    picture.setFileName(jpeg);
    EXPECT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.naturalSize(), QSize(20000, 20000));
    EXPECT_EQ(picture.decodedSize(), QSize(100, 100));
    // smNever needs the whole 20000 x 20000 decode, which is refused, and the control ends up
    // empty instead of keeping the scaled picture.
    picture.setStretchMode(TAdvPicture::smNever);
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(TAdvPictureTest, APhotoOfTodaysPhonesIsShownWholeAtItsNaturalSize) {
    // 48 megapixels take 192 MB once decoded, more than the image reader's own limit.
    picture.setStretchMode(TAdvPicture::smNever);
    picture.setFileName(qPath(dir.write("phone.jpg", test::jpegClaiming(8000, 6000))));
    EXPECT_TRUE(picture.hasPicture());
    // 8000 x 6000 at four bytes a pixel is the 192 MB counted above, yet the whole size must be
    // decoded.
    EXPECT_EQ(picture.decodedSize(), QSize(8000, 6000));
    picture.setFileName({});
}

TEST_F(TAdvPictureTest, AJpegCutShortShowsWhatItHolds) {
    const std::string whole = test::pictureBytes(test::cornerPicture({300, 200}), "JPEG");
    // Three cuts: half the file, 200 bytes, and only 2. Loading may fail, but when it succeeds the
    // size must be the full 300 x 200.
    for (const std::size_t kept : {whole.size() / 2, std::size_t(200), std::size_t(2)}) {
        SCOPED_TRACE(kept);
        picture.setFileName(qPath(dir.write("cut.jpg", whole.substr(0, kept))));
        if (picture.hasPicture()) {
            EXPECT_EQ(picture.naturalSize(), QSize(300, 200));
        }
        // Called only so that painting happens: grabbing makes the control paint whatever part it
        // decoded, which must not crash.
        paintedRect();
    }
}

TEST_F(TAdvPictureTest, AFileWithoutReadPermissionLeavesItEmpty) {
    const QString path = savePicture(dir, "locked.png", {50, 50}, "PNG");
    std::filesystem::permissions(dir / "locked.png", std::filesystem::perms::none);
    // Opening the file first shows whether permissions apply to this user; if the file still
    // opens, the test is skipped.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without permission (root)";
    picture.setFileName(path);
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(TAdvPictureTest, ALeftClickIsReported) {
    struct Case {
        Qt::MouseButton button;
        int clicks;
    };
    // Only the left button must emit clicked. A new spy in each pass counts just the click of that
    // pass.
    for (const Case& c :
         {Case{Qt::LeftButton, 1}, Case{Qt::RightButton, 0}, Case{Qt::MiddleButton, 0}}) {
        SCOPED_TRACE(c.button);
        QSignalSpy clicked(&picture, &TAdvPicture::clicked);
        QTest::mouseClick(&picture, c.button, {}, QPoint(50, 50));
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

} // namespace
} // namespace movrik
