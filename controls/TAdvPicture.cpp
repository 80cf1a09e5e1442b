#include "TAdvPicture.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace movrik {

TAdvPicture::TAdvPicture(QWidget* parent) : QWidget(parent) {}

TAdvPicture::~TAdvPicture() = default;

void TAdvPicture::setFileName(const QString& path) {
    fileName_ = path;
    load();
}

void TAdvPicture::setStretchMode(StretchMode mode) {
    stretchMode_ = mode;
    update();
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
    return hasPicture() ? currentFrame().size() : QSize();
}

void TAdvPicture::load() {
    movie_.reset();
    still_ = QPixmap();
    update();
    if (fileName_.isEmpty())
        return;

    QImageReader probe(fileName_);
    if (animated_ && probe.supportsAnimation() && probe.imageCount() > 1 && startMovie())
        return;

    // Without animation a GIF shows its first frame; photos are turned upright as
    // their camera noted.
    QImageReader reader(fileName_);
    reader.setAutoTransform(true);
    still_ = QPixmap::fromImage(reader.read());
}

bool TAdvPicture::startMovie() {
    movie_ = std::make_unique<QMovie>(fileName_);
    movieFailed_ = false;
    connect(movie_.get(), &QMovie::updated, this, [this] { update(); });
    connect(movie_.get(), &QMovie::error, this, [this] { movieFailed_ = true; });
    connect(movie_.get(), &QMovie::finished, this, &TAdvPicture::replayMovie);
    movie_->start(); // reads the first frame at once
    if (movie_->currentPixmap().isNull()) {
        movie_.reset();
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

QRect TAdvPicture::pictureRect(QSize natural) const {
    QSize shown = natural;
    if (stretchMode_ == smShrink && (shown.width() > width() || shown.height() > height()))
        shown = shown.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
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
    painter.drawPixmap(pictureRect(frame.size()), frame);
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
