// A second yardstick of the start-up benchmark (bench/startup.sh): a window with the kinds
// of controls the card shows (labels, drop-down lists, a text field, a date with its
// calendar, flat buttons, a slider, a check box, a menu bar) with a line of text in each,
// linked with the same Qt libraries as the program, and doing nothing else. What it costs
// beyond the bare window is what any card window costs; what the program costs beyond it
// is the program's own.
//
// Usage: movrik_controls_window WIDTH HEIGHT

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

#include <cstdlib>

namespace {

template <typename Control>
Control* at(Control* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int i = 0; i < 6; ++i)
        at(new QLabel(QStringLiteral("Label"), client), 8, 10 + 24 * i, 60, 17);
    at(new QComboBox(client), 72, 8, 265, 21)->addItem(QStringLiteral("Person 0001"));
    at(new QPlainTextEdit(client), 72, 32, 325, 73)
        ->setPlainText(QStringLiteral("0001 Main Street\nSpringfield"));
    at(new QDateEdit(client), 119, 111, 234, 21)->setCalendarPopup(true);
    for (int i = 0; i < 3; ++i)
        at(new QComboBox(client), 90, 136 + 24 * i, 263, 21)->addItem(QStringLiteral("+1 555 01"));
    for (int i = 0; i < 25; ++i)
        at(new QToolButton(client), 400 + i % 5 * 20, i / 5 * 20, 20, 20)->setAutoRaise(true);
    at(new QSlider(Qt::Vertical, client), 129, 10, 21, 121);
    at(new QCheckBox(QStringLiteral("Shrink"), client), 8, 180, 145, 17);
    for (const char* title : {"File", "Cards", "Options", "Language", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QLatin1String(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Item"));
    }
    if (argc >= 3)
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return application.exec();
}
