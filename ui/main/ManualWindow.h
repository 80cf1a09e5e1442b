#pragma once

#include <QDialog>

#include <functional>

class QTextBrowser;
class QUrl;

namespace movrik {

// The user manual shown inside the program, for a desktop without a program that opens
// it. Links within the manual are followed here; other addresses go to openAddress.
class ManualWindow : public QDialog {
    Q_OBJECT
public:
    ManualWindow(std::function<void(const QUrl&)> openAddress, QWidget* parent);

    // Shows the manual page, brought to the front when the window is open already.
    void showManual(const QUrl& page, const QString& title);

private:
    void follow(const QUrl& link);

    QTextBrowser* view_;
    std::function<void(const QUrl&)> openAddress_;
};

} // namespace movrik
