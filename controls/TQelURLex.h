#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <functional>

namespace movrik {

// A label that stands for a web or mail address. While the pointer is over it, it shows
// its address instead of its caption, underlined and in its highlight colour; a click
// hands the address to the opener it was given. A text wider than the label is shown
// shortened in the middle, and its tooltip then shows it whole. It knows nothing of the
// rest of the program.
class TQelURLex : public QLabel {
    Q_OBJECT
public:
    explicit TQelURLex(QWidget* parent = nullptr);

    QString URL() const { return FURL; }
    void setURL(const QString& url) { FURL = url; }

    QColor HighlightColor() const { return FHighlightColor; }
    // A new colour shows from the next time the pointer enters.
    void SetHighlightColor(const QColor& value);

    // What a click does with the address; without one a click does nothing.
    void setOpener(std::function<void(const QString&)> opener) { opener_ = std::move(opener); }

    // The pointer arriving over the label and leaving it.
    void MouseEnter();
    void MouseLeave();
    // Opens the address. No click signal is raised, so the address opens only once.
    void Click();

    // The text as the label shows it: the caption or the address, shortened in the middle
    // when it is wider than the label.
    QString shownText() const;

signals:
    // Raised after the label has changed its look.
    void OnMouseEnter(TQelURLex* sender);
    void OnMouseLeave(TQelURLex* sender);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect textRoom() const;
    QColor fontColor() const;
    void setFontColor(const QColor& color);
    void setUnderline(bool underline);

    QColor FSavedColor;
    QString FSavedCaption;
    QString FURL;
    QColor FHighlightColor;
    std::function<void(const QString&)> opener_;
    bool pressed_ = false;
};

} // namespace movrik
