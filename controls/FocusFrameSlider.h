#pragma once

#include <QSlider>

namespace movrik {

// A slider that shows a focus frame around itself while it has the keyboard focus; the
// style draws none around a slider of its own.
class FocusFrameSlider : public QSlider {
public:
    FocusFrameSlider(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace movrik
