#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <optional>

namespace movrik {

// An icon that is made only when it is first drawn or measured. A style's icon may be
// looked up through the whole icon theme and read by asking every image format plug-in;
// an icon of a control that is not open yet costs nothing this way.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    const QIcon& icon();

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

} // namespace movrik
