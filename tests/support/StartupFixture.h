#pragma once

#include "app/Startup.h"
#include "platform/ProgramLocation.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"
#include "support/FixedClock.h"
#include "support/LanguageFileText.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSerialPorts.h"
#include "support/TempDir.h"
#include "ui/dialog/TForm2.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QComboBox>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace movrik::test {

// A program folder of its own, with the program started in it headless.
class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() { std::filesystem::create_directories(programDir()); }

    std::filesystem::path programDir() const { return root.path() / "prog"; }

    // Writes a file into the program folder (a path relative to it).
    std::filesystem::path writeInProgram(std::string_view name, std::string_view bytes) const {
        return root.write("prog/" + std::string(name), bytes);
    }

    Windows start(const std::filesystem::path& argument = {}) {
        state.StartupFile =
            startupFileFromArgument(argument.empty() ? nullptr : argument.c_str(), paths);
        return startWindows(state, paths, codePages);
    }

    // Starts the program on this card file (cards.KVE in the program folder). A test may
    // start it again: the old windows go first, as they let go of the state they share.
    void startOn(std::string_view cardFile) {
        windows = Windows{};
        writeInProgram("cards.KVE", cardFile);
        windows = start();
    }

    // A control of the main window or of the auxiliary dialog, by its name.
    template <typename Control = QWidget> Control* inMain(const char* name) const {
        auto* found = windows.form1->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <typename Control = QWidget> Control* inDialog(const char* name) const {
        auto* found = windows.form2->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A speed button or a menu item of the main window, pressed as the user would.
    void press(const char* name) const {
        QObject* found = windows.form1->findChild<QObject*>(QLatin1String(name));
        ASSERT_NE(found, nullptr) << name;
        if (auto* item = qobject_cast<QAction*>(found))
            item->trigger();
        else
            qobject_cast<QToolButton*>(found)->click();
    }

    // Settings that name cards.KVE and a language file giving every key (everyKeyLanguageFile,
    // which takes these arguments).
    void useEveryKeyLanguage(const std::string& tag = {},
                             const std::map<std::string, std::string>& changed = {},
                             const std::set<std::string>& missing = {},
                             const std::string& languageName = "Test") const {
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
        writeInProgram("t.LNG", everyKeyLanguageFile(tag, changed, missing, languageName));
    }

    // The names of the persons in the store, in its order.
    std::vector<std::string> storeNames() const {
        std::vector<std::string> names;
        for (int number = 1; number <= state.store.PersonCount(); ++number)
            names.push_back(state.store.person(number).Name);
        return names;
    }

    static QStringList nameBoxItems(const TForm1& form) {
        auto* box = form.findChild<QComboBox*>(QStringLiteral("Name"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    TempDir root;
    ProgramLocation location = ProgramLocation::fromExecutable(root.path() / "prog" / "movrik");
    CodePages codePages{"windows-1251"};
    // The single-byte code page, in which the program's own texts are.
    const CodePage& codePage = codePages.program();
    StoredPaths paths{location.ProgramDir, codePage};
    ScriptedDialogs dialogs;
    ScriptedDesktop desktop;
    ScriptedSerialPorts serialPorts;
    FixedClock clock{std::chrono::year(2024) / std::chrono::June / 15};
    ProgramState state{location, paths, dialogs, desktop, serialPorts, clock};
    // Declared last, so the windows close before the state they show goes.
    Windows windows;
};

} // namespace movrik::test
