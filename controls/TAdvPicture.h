#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QMovie;

namespace movrik {

// Shows one image file on the parent's background, without a frame of its own: a still
// picture, or an animated GIF that plays in a loop. A file it cannot read leaves it empty.
// A left click emits clicked().
class TAdvPicture : public QWidget {
    Q_OBJECT
public:
    // smShrink scales a picture larger than the control down to fit, keeping its
    // proportions; smNever always shows the natural size and cuts at the edges.
    enum StretchMode { smShrink, smNever };
    Q_ENUM(StretchMode)

    explicit TAdvPicture(QWidget* parent = nullptr);
    ~TAdvPicture() override;

    // Loads the file by its native path; an empty path clears the picture.
    void setFileName(const QString& path);
    QString fileName() const { return fileName_; }

    void setStretchMode(StretchMode mode);
    StretchMode stretchMode() const { return stretchMode_; }

    void setCentered(bool centered);
    bool centered() const { return centered_; }

    // Takes effect at once: the file is loaded again.
    void setAnimated(bool animated);
    bool animated() const { return animated_; }

    bool hasPicture() const;
    // The size of the loaded image before any scaling; invalid when nothing is loaded.
    QSize naturalSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void load();
    bool startMovie();
    void replayMovie();
    QPixmap currentFrame() const;
    QRect pictureRect(QSize natural) const;

    QString fileName_;
    StretchMode stretchMode_ = smShrink;
    bool centered_ = true;
    bool animated_ = true;
    QPixmap still_;
    std::unique_ptr<QMovie> movie_;
    bool movieFailed_ = false;
};

} // namespace movrik
