#pragma once

#include <QMainWindow>

#include <string>
#include <string_view>

class QCloseEvent;
class QComboBox;

namespace movrik {

class CodePage;
class PersonNameModel;
class StoredPaths;
struct ProgramState;

// The main window: one person of the store shown as a card.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 562;
    static constexpr int ClientHeight = 212;

    TForm1(ProgramState& state, const StoredPaths& paths, const CodePage& codePage,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's start-up: settings, the card file to work on, the empty card. Runs once,
    // right after the window is created and before the auxiliary dialog exists.
    void Init();

    // Shows the person with this name, or the empty card for an empty name.
    void DrawPerson(std::string_view name);

    // Redraws the card after a transfer: the person the name box shows, or the first one.
    void redrawShownPerson();

    // The close query: writes the settings file. Returns whether the window may close.
    bool FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void centreOnScreen();
    void readSettings();
    void createCardFileIfMissing();
    void updateTitle();

    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
    PersonNameModel* names_ = nullptr;
    QComboBox* nameBox_ = nullptr;
};

} // namespace movrik
