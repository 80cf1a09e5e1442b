/*
 * Wraps an icon that the stored function makes on first use and keeps afterwards. Every query,
 * whether painting, sizes, pixmaps, name or null check, goes through icon(), so whichever comes
 * first makes the icon. A clone copies both the function and any icon already made.
 */
#include "DeferredIconEngine.h"

#include <utility>

namespace movrik {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

const QIcon& DeferredIconEngine::icon() {
    // The function runs at most once per engine; a null icon it returns is kept, not made again.
    if (!icon_)
        icon_ = make_();
    return *icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    // The size asked for is in device pixels; the icon takes it in its own.
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    // At scale 2, a request for 32×32 device pixels asks the icon for 16×16 at scale 2.
    return icon().pixmap(size / scale, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() {
    return icon().name();
}

bool DeferredIconEngine::isNull() {
    return icon().isNull();
}

QString DeferredIconEngine::key() const {
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const {
    // A clone made before first use makes its own icon when it is first asked.
    return new DeferredIconEngine(*this);
}

} // namespace movrik
