#pragma once

#include <QObject>

class QAction;

namespace movrik {

// Lets a menu item's shortcut win over a text field that would take the same keys for
// editing (Ctrl+X exits the program, though a text field would cut with it), except that
// the keys of Cut cut the text selected in the field. Installed as an event filter on the
// fields.
class ShortcutBeforeTyping : public QObject {
public:
    ShortcutBeforeTyping(QAction* item, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* item_;
};

} // namespace movrik
