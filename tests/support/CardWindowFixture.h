#pragma once

#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"
#include "support/TypeText.h"
#include "ui/main/FileCommands.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

namespace movrik::test {

// The program started headless on a card file in its own folder, with a language file of
// every key (each text is its key), and the helpers to drive its main window.
class CardWindowFixture : public StartupFixture {
protected:
    CardWindowFixture() { useEveryKeyLanguage(); }

    // Starts the program on this card file; a test may start it more than once. No panel
    // may open unless a test says what to do on it.
    void startWith(std::string_view cardFile) {
        startOn(cardFile);
        windows.form2->setModalScript(
            [](TForm2&) { ADD_FAILURE() << "the auxiliary dialog opened"; });
    }

    // A fresh start for the next case of a table.
    void restartWith(std::string_view cardFile) {
        dialogs.clearShown();
        state.CardModified = false;
        startWith(cardFile);
    }

    TForm1& form() { return *windows.form1; }
    FileCommands& commands() { return windows.form1->fileCommands(); }
    QAction* item(const char* name) { return inMain<QAction>(name); }
    template <typename Control> Control* control(const char* name) { return inMain<Control>(name); }
    void choosePerson(int index) {
        auto* box = control<QComboBox>("Name");
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Types into the shown person's address, as the user does.
    void typeAddress(const QString& text) { typeText(control<QPlainTextEdit>("Address"), text); }

    std::filesystem::path cardFile() const { return programDir() / "cards.KVE"; }
    std::string cardBytes() const { return readBytes(cardFile()); }
    std::string stored(const std::filesystem::path& path) const { return paths.fromNative(path); }

    std::vector<std::string> shownKinds() const {
        std::vector<std::string> kinds;
        for (const auto& box : dialogs.shown())
            kinds.push_back(box.kind);
        return kinds;
    }
};

} // namespace movrik::test
