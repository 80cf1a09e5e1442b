#pragma once

#include <QListView>

namespace movrik {

// A list box in which several entries can be selected and a click (or the space bar)
// toggles the selection of one entry, without Shift or Ctrl. The model keeps the
// selection: the view toggles the model's SelectedRole of the entry.
class ToggleListView : public QListView {
    Q_OBJECT
public:
    static constexpr int SelectedRole = Qt::UserRole + 1;

    explicit ToggleListView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle(const QModelIndex& index);
};

} // namespace movrik
