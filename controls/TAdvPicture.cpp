#include "TAdvPicture.h"

#include "data/PictureType.h"

#include "platform/FileDescriptor.h"
#include "platform/FileError.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

#include <filesystem>

namespace movrik {

namespace {

// What a decoded picture may take. The image reader's own limit of 128 MB would refuse
// the photos of today's phones (48 megapixels and more) at their natural size; 512 MB
// holds about 130 megapixels.
constexpr int AllocationLimitMB = 512;

// The picture file opened for reading; nothing when it is no regular file or unreadable.
std::unique_ptr<QFile> openPicture(const QString& path) {
    int fd = -1;
    try {
        fd =
            openRegularFile(std::filesystem::path(QFile::encodeName(path).toStdString())).release();
    } catch (const FileError&) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // A fresh QFile takes over any open descriptor; it closes it when it goes.
    file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file;
}

// Whether a picture of this size, held at four bytes a pixel, stays within what the image
// reader allows to be allocated.
bool fitsInMemory(QSize size) {
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limitBytes == 0 || qint64(size.width()) * size.height() * 4 <= limitBytes;
}

// The format the file's first bytes show, for the formats a picture usually has; empty for
// any other. Whatever the file's name says, its bytes count.
QByteArray formatOf(QFile& file) {
    const QByteArray head = file.peek(4);
    const std::string_view type = sniffedPictureType(
        std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
    if (!type.empty())
        return QByteArray(type.data(), static_cast<qsizetype>(type.size())).toLower();
    // An icon has no type of a vCard's, but a card may show one.
    if (head == QByteArray("\0\0\1\0", 4))
        return "ico";
    return {};
}

// A reader over the file from its start; photos are turned upright as their camera noted.
// A format known from the first bytes is read by its own handler: a reader left to guess
// asks, and so loads, every image format plug-in there is.
std::unique_ptr<QImageReader> readerFromStart(QFile& file) {
    file.seek(0);
    const QByteArray format = formatOf(file);
    auto reader = std::make_unique<QImageReader>(&file, format);
    reader->setAutoDetectImageFormat(format.isEmpty());
    reader->setAutoTransform(true);
    return reader;
}

} // namespace

TAdvPicture::TAdvPicture(QWidget* parent) : QWidget(parent) {
    QImageReader::setAllocationLimit(AllocationLimitMB);
}

TAdvPicture::~TAdvPicture() = default;

void TAdvPicture::setFileName(const QString& path) {
    fileName_ = path;
    load();
}

void TAdvPicture::setStretchMode(StretchMode mode) {
    if (stretchMode_ == mode)
        return;
    stretchMode_ = mode;
    load();
}

void TAdvPicture::setCentered(bool centered) {
    centered_ = centered;
    update();
}

void TAdvPicture::setAnimated(bool animated) {
    if (animated_ == animated)
        return;
    animated_ = animated;
    load();
}

bool TAdvPicture::hasPicture() const {
    return !currentFrame().isNull();
}

QSize TAdvPicture::naturalSize() const {
    return hasPicture() ? natural_ : QSize();
}

QSize TAdvPicture::decodedSize() const {
    return currentFrame().size();
}

void TAdvPicture::load() {
    movie_.reset();
    movieFile_.reset();
    still_ = QPixmap();
    natural_ = QSize();
    update();
    if (fileName_.isEmpty())
        return;
    std::unique_ptr<QFile> file = openPicture(fileName_);
    if (!file)
        return;

    // The header tells the size and the turn; the pixels are decoded only at the size
    // they are shown, and only when that fits into memory.
    const std::unique_ptr<QImageReader> probe = readerFromStart(*file);
    const QSize stored = probe->size();
    const bool turned = probe->transformation().testFlag(QImageIOHandler::TransformationRotate90);
    natural_ = turned ? stored.transposed() : stored;
    const QSize shown = natural_.isValid() ? shownSize() : QSize();
    const bool shrunk = shown != natural_;
    if (natural_.isValid() && !fitsInMemory(natural_) &&
        !(shrunk && probe->supportsOption(QImageIOHandler::ScaledSize))) {
        natural_ = QSize();
        return;
    }
    const bool animation = animated_ && probe->supportsAnimation() && probe->imageCount() > 1;
    if (animation && startMovie(std::move(file), shrunk ? shown : QSize()))
        return;

    // Without animation a GIF shows its first frame.
    if (!file && !(file = openPicture(fileName_)))
        return;
    const std::unique_ptr<QImageReader> reader = readerFromStart(*file);
    if (shrunk)
        reader->setScaledSize(turned ? shown.transposed() : shown);
    const QImage image = reader->read();
    if (image.isNull()) {
        natural_ = QSize();
        return;
    }
    if (!natural_.isValid())
        natural_ = image.size();
    still_ = QPixmap::fromImage(image);
}

bool TAdvPicture::startMovie(std::unique_ptr<QFile> file, QSize decodeSize) {
    file->seek(0);
    movieFile_ = std::move(file);
    movie_ = std::make_unique<QMovie>(movieFile_.get());
    if (decodeSize.isValid())
        movie_->setScaledSize(decodeSize);
    movieFailed_ = false;
    connect(movie_.get(), &QMovie::updated, this, [this] { update(); });
    connect(movie_.get(), &QMovie::error, this, [this] { movieFailed_ = true; });
    connect(movie_.get(), &QMovie::finished, this, &TAdvPicture::replayMovie);
    movie_->start(); // reads the first frame at once
    if (movie_->currentPixmap().isNull()) {
        movie_.reset();
        movieFile_.reset();
        return false;
    }
    return true;
}

// A GIF that asks to be played only a given number of times still loops here; one that
// broke off with an error stays on its last good frame.
void TAdvPicture::replayMovie() {
    if (movie_ && !movieFailed_)
        movie_->start();
}

QPixmap TAdvPicture::currentFrame() const {
    return movie_ ? movie_->currentPixmap() : still_;
}

QSize TAdvPicture::shownSize() const {
    if (stretchMode_ == smShrink && (natural_.width() > width() || natural_.height() > height()))
        return natural_.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return natural_;
}

QRect TAdvPicture::pictureRect() const {
    const QSize shown = shownSize();
    if (!centered_)
        return QRect(QPoint(0, 0), shown);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void TAdvPicture::paintEvent(QPaintEvent*) {
    const QPixmap frame = currentFrame();
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), frame);
}

void TAdvPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A picture decoded for the old size would be shown blurred or too coarse.
    if (hasPicture() && decodedSize() != shownSize())
        load();
}

void TAdvPicture::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes the release come here too.
    if (event->button() != Qt::LeftButton)
        QWidget::mousePressEvent(event);
}

void TAdvPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace movrik
