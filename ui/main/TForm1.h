#pragma once

#include "platform/qt/StoredPaths.h"

#include "MainWindowControls.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCloseEvent;
class QLineEdit;
class QAction;
class QToolButton;

namespace movrik {

enum TransferMode : int;
class CardFileConversion;
class CardView;
class CodePages;
class ContactCommands;
class FileCommands;
class PersonCommands;
class PhotoCommands;
class ScreenReaderTexts;
class SyncCommands;
class TForm2;
class LanguageLoader;
class VCardCommands;
class LanguageMenu;
class PersonNameModel;
class StoredPaths;
struct ProgramState;

// The main window: one person of the store shown as a card.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(ProgramState& state, const StoredPaths& paths, const CodePages& codePages,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's start-up: settings, the card file to work on, the glyphs, the language
    // and the empty card. Runs once, right after the window is created and before the
    // auxiliary dialog exists.
    void Init();

    // Shows the person with this name, or the empty card for an empty name. Only draws:
    // edits on the card that are not kept first are replaced by the store's data.
    void DrawPerson(std::string_view name);
    // Moves the card to the person with this name: the edits of the person shown are kept
    // (when it is another person), then that person is drawn.
    void switchToPerson(std::string_view name);
    // Copies the card's editable contents into the shown person.
    void Save2Mem();
    // Applies a language file (see LanguageLoader).
    void LoadLangFile(const std::string& path);

    // The name the name box shows, as the store holds it; empty when it shows none.
    std::string shownName() const;

    // Redraws the card after a transfer: the person the name box shows, or the first one.
    void redrawShownPerson();

    // The auxiliary dialog, created after this window.
    void setDialog(TForm2* dialog) { dialog_ = dialog; }
    TForm2& dialog() const { return *dialog_; }

    // The menu item (or, for pictures, the button) whose command opened the auxiliary
    // dialog or a file dialog; it titles them and tells their panels what to do.
    QObject* DialogOpener() const { return dialogOpener_; }
    void setDialogOpener(QObject* opener) { dialogOpener_ = opener; }

    // Opens the auxiliary dialog on one panel, with the common buttons at the given places
    // (both 0: hidden), and redraws the card when it has closed.
    void SetFormSettings(QWidget* panel, int cancelLeft, int cancelTop, int applyLeft,
                         int applyTop);
    void movrik_libClick();
    void movrik_searchClick();
    void movrik_regroupClick();
    void movrik_birthdaysClick();

    // Runs the transfer of PersonList's selected entries in the given mode, telling the
    // user about a file that fails.
    void runTransfer(TransferMode mode);

    // Closes the window without the close query (the exit command has asked already).
    void closeWithoutQuery();

    // A caption without its "&" accelerator marks: the text commands are compared by.
    static QString Caption2String(const QString& caption);
    // The text a command is known by: a menu item's caption, or a button's hint.
    static QString openerText(const QObject* opener);
    // The command text of a sender: a button's hint, or a menu item's caption without "&".
    static QString commandText(const QObject* sender);

    const StoredPaths& storedPaths() const { return paths_; }
    // The paths of the persons' pictures, kept in the card file's code page.
    const StoredPaths& picturePaths() const { return picturePaths_; }
    MainWindowControls& controls() { return ui_; }
    const MainWindowControls& controls() const { return ui_; }
    const LanguageMenu& languageMenu() const { return *languageMenu_; }
    FileCommands& fileCommands() { return *files_; }
    PersonCommands& personCommands() { return *persons_; }
    ContactCommands& contactCommands() { return *contacts_; }
    PhotoCommands& photoCommands() { return *photos_; }
    VCardCommands& vcardCommands() { return *vcards_; }
    SyncCommands& syncCommands() { return *sync_; }
    CardFileConversion& cardFileConversion() { return *conversion_; }
    // How a field of a text of the card file (the address, list entries, the search) checks
    // what is typed: in the card file's code page, offering its conversion to UTF-8.
    void guardCardText(QLineEdit* field);

protected:
    void closeEvent(QCloseEvent* event) override;
    // On activation, the card file is looked at for changes another window made on disk.
    void changeEvent(QEvent* event) override;

private:
    void connectControls();
    void connectCommands();
    void connectPhotoCommands();
    void centreOnScreen();
    void readSettings();
    void createCardFileIfMissing();
    void giveGlyphs();

    void ChangeName(int index);
    void ChangePhoto(int position);
    void ChangeBirth();
    void ImageScaleClick();
    // The menu items of the navigation buttons, and of every card button whose command has
    // no menu item of its own.
    std::array<std::pair<QAction*, QToolButton*>, 4> navigationItems() const;
    std::vector<std::pair<QAction*, QToolButton*>> buttonItems() const;
    void LangChosen(const std::string& languageFile);

    ProgramState& state_;
    const StoredPaths& paths_;
    const CodePages& codePages_;
    const StoredPaths picturePaths_;
    MainWindowControls ui_;
    PersonNameModel* names_ = nullptr;
    std::unique_ptr<CardView> card_;
    std::unique_ptr<ScreenReaderTexts> readerTexts_;
    std::unique_ptr<LanguageLoader> language_;
    std::unique_ptr<LanguageMenu> languageMenu_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<PersonCommands> persons_;
    std::unique_ptr<ContactCommands> contacts_;
    std::unique_ptr<PhotoCommands> photos_;
    std::unique_ptr<VCardCommands> vcards_;
    std::unique_ptr<SyncCommands> sync_;
    std::unique_ptr<CardFileConversion> conversion_;
    TForm2* dialog_ = nullptr;
    QObject* dialogOpener_ = nullptr;
    bool closingWithoutQuery_ = false;
};

} // namespace movrik
