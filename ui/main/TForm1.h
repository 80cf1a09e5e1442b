#pragma once

#include "MainWindowControls.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <string_view>

class QCloseEvent;

namespace movrik {

class CardView;
class CodePage;
class LanguageLoader;
class LanguageMenu;
class PersonNameModel;
class StoredPaths;
struct ProgramState;

// The main window: one person of the store shown as a card.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(ProgramState& state, const StoredPaths& paths, const CodePage& codePage,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's start-up: settings, the card file to work on, the glyphs, the language
    // and the empty card. Runs once, right after the window is created and before the
    // auxiliary dialog exists.
    void Init();

    // Shows the person with this name, or the empty card for an empty name.
    void DrawPerson(std::string_view name);
    // Copies the card's editable contents into the shown person.
    void Save2Mem();
    // Applies a language file (see LanguageLoader).
    void LoadLangFile(const std::string& path);

    // The name the name box shows, as the store holds it; empty when it shows none.
    std::string shownName() const;

    // Redraws the card after a transfer: the person the name box shows, or the first one.
    void redrawShownPerson();

    // The close query: writes the settings file. Returns whether the window may close.
    bool FormCloseQuery();

    // A caption without its "&" accelerator marks: the text commands are compared by.
    static QString Caption2String(const QString& caption);

    const MainWindowControls& controls() const { return ui_; }
    const LanguageMenu& languageMenu() const { return *languageMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    void centreOnScreen();
    void readSettings();
    void createCardFileIfMissing();
    void giveGlyphs();

    void ChangeName(int index);
    void ChangePhoto(int position);
    void ChangeBirth();
    void ImageScaleClick();
    void LangChosen(const std::string& languageFile);

    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePage& codePage_;
    MainWindowControls ui_;
    PersonNameModel* names_ = nullptr;
    std::unique_ptr<CardView> card_;
    std::unique_ptr<LanguageLoader> language_;
    std::unique_ptr<LanguageMenu> languageMenu_;
};

} // namespace movrik
