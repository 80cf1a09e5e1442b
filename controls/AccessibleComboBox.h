#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace movrik {

// What a screen reader is told about a drop-down list: its name says what it chooses (its
// accessible name, or the label it stands beside), its value is the entry it holds, and
// its one child is the list that drops down. The toolkit's own interface gives the entry
// as the name on this platform, so that a reader says "123" where it should say "Phone".
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box);

    // Makes every drop-down list of the program use this interface; once is enough.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QComboBox* box() const;
};

} // namespace movrik
