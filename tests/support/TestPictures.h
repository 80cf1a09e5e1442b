#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <string>

namespace movrik::test {

// Pictures the tests write themselves: a field of one colour with a blue square in its
// top-left corner, so that a turned picture shows where that corner went.
inline QImage cornerPicture(QSize size, QColor fill = QColor(0, 160, 0)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    const int side = qMax(2, qMin(size.width(), size.height()) / 5);
    QPainter(&image).fillRect(0, 0, side, side, Qt::blue);
    return image;
}

// The bytes of the picture in a format Qt writes ("JPEG", "PNG", "BMP", "WEBP").
inline std::string pictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A JPEG with the orientation tag a camera writes (6: turn a quarter clockwise to show it
// upright). Qt writes no such tag, so the Exif block is put in after the start marker.
inline std::string jpegWithOrientation(const QImage& image, int orientation) {
    const char exif[] = "\xff\xe1\x00\x22"                 // APP1, 34 bytes
                        "Exif\0\0"                         //
                        "MM\x00\x2a\x00\x00\x00\x08"       // big-endian TIFF, first IFD at 8
                        "\x00\x01"                         // one entry:
                        "\x01\x12\x00\x03\x00\x00\x00\x01" // orientation, one short
                        "\x00";
    std::string tag(exif, sizeof exif - 1);
    tag += static_cast<char>(orientation);
    tag += std::string(6, '\0'); // padding of the value, then no further IFD
    std::string jpeg = pictureBytes(image, "JPEG");
    return jpeg.insert(2, tag);
}

// A JPEG whose header claims width x height while its data are those of a small picture:
// what a damaged or malicious file looks like to the reader.
inline std::string jpegClaiming(int width, int height) {
    std::string jpeg = pictureBytes(cornerPicture({16, 16}), "JPEG");
    const std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos)
        return jpeg;
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

} // namespace movrik::test
