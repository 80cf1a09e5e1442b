#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace movrik {

// Makes Enter (or Return) on a control do what a double click on it does, for users of
// the keyboard. The key goes no further, so it does not close the dialog either.
class EnterKeyFilter : public QObject {
    Q_OBJECT
public:
    static void attach(QWidget* control, std::function<void()> onEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EnterKeyFilter(QWidget* control, std::function<void()> onEnter);

    std::function<void()> onEnter_;
};

} // namespace movrik
