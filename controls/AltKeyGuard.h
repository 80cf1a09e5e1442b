#pragma once

#include <QObject>

class QWidget;

namespace movrik {

// Keeps a text field from typing the letter of an Alt+letter combination that no menu
// takes: the user meant a command, not the letter.
class AltKeyGuard : public QObject {
    Q_OBJECT
public:
    static void attach(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AltKeyGuard(QWidget* field);
};

} // namespace movrik
