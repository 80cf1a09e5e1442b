#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QFile;
class QMovie;

namespace movrik {

// Shows one image file on the parent's background, without a frame of its own: a still
// picture, or an animated GIF that plays in a loop. A file it cannot read leaves it empty.
// A left click emits clicked().
//
// Only regular files are read. A picture is decoded at the size it is shown, so a large
// photo shrunk to fit costs only the pixels on screen; a picture whose decoding would take
// more memory than the image reader allows (512 MB, set by this control) is not shown.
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

    // Takes effect at once: the file is decoded again at the size the mode shows.
    void setStretchMode(StretchMode mode);
    StretchMode stretchMode() const { return stretchMode_; }

    void setCentered(bool centered);
    bool centered() const { return centered_; }

    // Takes effect at once: the file is loaded again.
    void setAnimated(bool animated);
    bool animated() const { return animated_; }

    bool hasPicture() const;
    // The size of the loaded image before any scaling, turned upright; invalid when
    // nothing is loaded.
    QSize naturalSize() const;
    // The size the picture is decoded at: its natural size, or smaller when it is shrunk.
    QSize decodedSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    bool startMovie(std::unique_ptr<QFile> file, QSize decodeSize);
    void replayMovie();
    QPixmap currentFrame() const;
    QRect pictureRect() const;
    // The size the picture takes in the control: natural, or shrunk to fit.
    QSize shownSize() const;

    QString fileName_;
    StretchMode stretchMode_ = smShrink;
    bool centered_ = true;
    bool animated_ = true;
    QSize natural_;
    QPixmap still_;
    // The movie reads from this file; declared first, so that it goes last.
    std::unique_ptr<QFile> movieFile_;
    std::unique_ptr<QMovie> movie_;
    bool movieFailed_ = false;
};

} // namespace movrik
