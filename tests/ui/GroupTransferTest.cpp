/*
 * Drives the program's main window through StartupFixture, with scripted file dialogs and message
 * answers consumed in order. The selection panel TForm2 is scripted through onPanel, which records
 * what the panel showed into seen before running the test's clicks. A table runs each transfer
 * command and checks the panel's list and buttons, the store, the modified flag and the transfer
 * file afterwards. Separate tests cover cancelling, the questions asked before overwriting or
 * deleting, write failures, duplicate names on import, and quick export's file names.
 */
#include "i18n/LangKeyTable.h"
#include "support/CurrentDirectory.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// What the selection panel showed when it opened.
struct PanelSeen {
    // Names in the program's person list at the moment the panel opened.
    Strings entries;
    // Runs parallel to entries, one flag per name.
    std::vector<bool> selected;
    Strings buttons; // the visible action buttons
    QPoint cancelAt;
    // Overwritten by lookAt whenever the panel opens.
    bool applyShown = true;
    std::string title;
};

class GroupTransferTest : public test::StartupFixture {
protected:
    GroupTransferTest() {
        // The settings name cards.KVE as the card file and t.LNG as the language file.
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
        writeInProgram("t.LNG", test::everyKeyLanguageFile());
    }

    // Starts the program on this card file; a test may start it more than once.
    void startWith(std::string_view cardFile) {
        // Until a test installs its own script, any opening of the panel fails the test. Call this
        // before onPanel, or it replaces the test's script.
        startOn(cardFile);
        onPanel([](TForm2&) { ADD_FAILURE() << "the auxiliary dialog opened"; });
    }

    // What to do on the selection panel when it opens; what it showed is kept in seen.
    void onPanel(std::function<void(TForm2&)> script) {
        // Each call installs a new script for the panel's next modal run.
        windows.form2->setModalScript([this, script = std::move(script)](TForm2& dialog) {
            // Recorded before the script acts, so seen shows the panel as it opened.
            seen = lookAt(dialog);
            script(dialog);
        });
    }

    PanelSeen lookAt(const TForm2& dialog) const {
        PanelSeen what;
        // Read from the program's person list state rather than from the dialog's widget.
        for (int i = 0; i < state.personList.count(); ++i) {
            what.entries.push_back(state.personList.name(i));
            what.selected.push_back(state.personList.isSelected(i));
        }
        // Only the three action buttons are recorded; "bSelAll" and "bCancel" are not.
        for (const char* name : {"bExport", "bImport", "bDelete"})
            if (!dialog.findChild<QPushButton*>(QLatin1String(name))->isHidden())
                what.buttons.emplace_back(name);
        what.cancelAt = dialog.controls().bCancel->pos();
        what.applyShown = !dialog.controls().bApply->isHidden();
        what.title = dialog.windowTitle().toStdString();
        return what;
    }

    // Clicks an entry of the dialog's person list, which toggles its selection.
    static void clickEntry(TForm2& dialog, int row) {
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("PersonList"));
        // Clicks the centre of the row's rectangle in the view's viewport.
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    static void clickButton(TForm2& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        // A failing ASSERT returns only from this helper, so a hidden button is reported and left
        // unclicked.
        ASSERT_FALSE(button->isHidden()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Selects the given entries and presses the panel's shown button.
    static std::function<void(TForm2&)> selectAndPress(std::vector<int> rows, const char* button) {
        // Rows are clicked in the given order. Each click toggles, so a row listed twice ends
        // unselected.
        return [rows, button](TForm2& dialog) {
            for (const int row : rows)
                clickEntry(dialog, row);
            clickButton(dialog, button);
        };
    }

    QAction* item(const char* name) const {
        return windows.form1->findChild<QAction*>(QLatin1String(name));
    }
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act as a
    // user's choice.
    void choosePerson(int index) {
        auto* box = windows.form1->findChild<QComboBox*>(QStringLiteral("Name"));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // A path in the form the program stores and shows in its messages.
    std::string stored(const std::filesystem::path& path) const { return paths.fromNative(path); }
    // Sorted so the listing compares exactly, whatever order the folder returns.
    Strings cwdFiles() const {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(cwd()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path cwd() const { return root / "cwd"; }

    // Makes root/cwd the current directory for the fixture's lifetime; quick export writes its
    // files there.
    test::CurrentDirectory inCwd{root / "cwd"};
    PanelSeen seen;
};

// The card file "cards.KVE" and a second card file outside the program folder.
constexpr std::string_view Cards = "[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n";
// Content of the second card file: two persons with no fields.
constexpr std::string_view Other = "[Clara]\r\n[Dora]\r\n";

struct CommandCase {
    const char* command;
    // The file dialog is answered with the Chosen path for Chosen cases and with the other file
    // otherwise.
    bool choosesFile;      // a file dialog is answered with the case's file
    const char* button;    // the panel's shown button, or nullptr when no panel opens
    Strings listAtOpening; // PersonList when the panel opened, none selected
    Strings listAfter;     // PersonList after the command, none selected
    // Indexes the files array in the test, whose order must match CardFile, OtherFile, Chosen,
    // Quick.
    enum File { CardFile, OtherFile, Chosen, Quick } transferFile;
    Strings storeAfter;
    bool modifiedAfter;
    bool asksFirst = false; // the panel's button asks before it runs, answered Yes
};

// Lets gtest print a case by its command name.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.command;
}

class GroupTransferTableTest : public GroupTransferTest,
                               public ::testing::WithParamInterface<CommandCase> {};

TEST_P(GroupTransferTableTest, FillsTheListSelectsAndRunsItsMode) {
    const CommandCase& c = GetParam();
    startWith(Cards);
    const auto other = root.write("other/other.KVE", Other);
    const std::filesystem::path chosen = root / "out" / "chosen.KVE";
    std::filesystem::create_directories(chosen.parent_path());
    // Only commands that open a file dialog get an answer queued.
    if (c.choosesFile)
        dialogs.answerFile(stored(c.transferFile == CommandCase::Chosen ? chosen : other));
    if (c.button != nullptr)
        onPanel(selectAndPress({0}, c.button));
    if (c.asksFirst)
        dialogs.answer(Answer::Yes);

    item(c.command)->trigger();

    if (c.button != nullptr) {
        EXPECT_EQ(seen.entries, c.listAtOpening);
        EXPECT_EQ(seen.selected, std::vector<bool>(c.listAtOpening.size(), false));
        EXPECT_EQ(seen.buttons, Strings{c.button});
        EXPECT_EQ(seen.cancelAt, QPoint(384, 272));
        EXPECT_FALSE(seen.applyShown);
        // The panel's title is the menu text without its leading "&" accelerator marker.
        EXPECT_EQ("&" + seen.title, item(c.command)->text().toStdString());
    }
    Strings listAfter;
    for (int i = 0; i < state.personList.count(); ++i) {
        listAfter.push_back(state.personList.name(i));
        EXPECT_FALSE(state.personList.isSelected(i)) << i;
    }
    EXPECT_EQ(listAfter, c.listAfter);
    EXPECT_EQ(storeNames(), c.storeAfter);
    EXPECT_EQ(state.CardModified, c.modifiedAfter);
    // Quick is the shown person's file in the current directory. The first person is shown after
    // start, hence Anna.KVE.
    const std::string files[] = {"cards.KVE", stored(other), stored(chosen),
                                 stored(cwd() / "Anna.KVE")};
    EXPECT_EQ(state.transfer.TransferFilePath(), files[c.transferFile]);
    // No command, file_save included, changes the card file's bytes.
    EXPECT_EQ(test::readBytes(programDir() / "cards.KVE"), Cards) << "the card file stays";
    EXPECT_EQ(test::readBytes(other), Other);
}

// The persons in cards.KVE.
const Strings Store = {"Anna", "Boris"};
// The persons in the other card file.
const Strings Listed = {"Clara", "Dora"};

INSTANTIATE_TEST_SUITE_P(
    Commands, GroupTransferTableTest,
    ::testing::Values(
        CommandCase{"file_export_group", true, "bExport", Store, Store, CommandCase::Chosen, Store,
                    false},
        CommandCase{"file_import_group",
                    true,
                    "bImport",
                    Listed,
                    Listed,
                    CommandCase::OtherFile,
                    {"Anna", "Boris", "Clara"},
                    true},
        CommandCase{"movrik_delete",
                    false,
                    "bDelete",
                    Store,
                    Store,
                    CommandCase::CardFile,
                    {"Boris"},
                    true,
                    true},
        CommandCase{"file_import",
                    true,
                    nullptr,
                    {},
                    Listed,
                    CommandCase::OtherFile,
                    {"Anna", "Boris", "Clara", "Dora"},
                    true},
        CommandCase{
            "file_quick_export", false, nullptr, {}, Store, CommandCase::Quick, Store, false},
        CommandCase{"file_open", true, nullptr, {}, Listed, CommandCase::OtherFile, Listed, false},
        CommandCase{"file_save", false, nullptr, {}, Store, CommandCase::CardFile, Store, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) {
        // Names each instantiated test after its command.
        return std::string(info.param.command);
    });

TEST_F(GroupTransferTest, CancelOnThePanelMovesNobody) {
    startWith(Cards);
    const auto out = root.write("out.KVE", "[Zed]\r\n");
    // Two file answers: export and import each open a file dialog, deletion does not.
    dialogs.answerFile(stored(out));
    dialogs.answerFile(stored(out));
    for (const char* command : {"file_export_group", "file_import_group", "movrik_delete"}) {
        SCOPED_TRACE(command);
        // Selects a row, then cancels.
        onPanel([](TForm2& dialog) {
            clickEntry(dialog, 0);
            clickButton(dialog, "bCancel");
        });
        item(command)->trigger();
        EXPECT_EQ(storeNames(), Store);
        EXPECT_EQ(test::readBytes(out), "[Zed]\r\n");
        EXPECT_FALSE(state.CardModified);
    }
}

TEST_F(GroupTransferTest, ExportAddsTheChosenPersonsAndAgainReplacesTheirSections) {
    startWith(Cards);
    const auto out = root.write("out.KVE", "[Zed]");
    for (int round = 0; round < 2; ++round) {
        // Each round queues the file and a Yes to the question about the existing file.
        dialogs.answerFile(stored(out));
        dialogs.answer(Answer::Yes); // into the file that exists
        onPanel(selectAndPress({0}, "bExport"));
        item("file_export_group")->trigger();
    }
    // The first round appends the section. The second replaces it instead of adding a duplicate,
    // and the untouched section gains a line ending.
    EXPECT_EQ(test::readBytes(out), "[Zed]\r\n[Anna]\r\nPhone=\"1\"\r\n");
    // Each round shows three dialogs: the save dialog, the question and the summary. They sit at
    // indices 0 to 2 and 3 to 5.
    ASSERT_EQ(dialogs.shown().size(), 6u);
    EXPECT_NE(dialogs.shown()[1].text.find("and 0 of its persons"), std::string::npos);
    EXPECT_NE(dialogs.shown()[4].text.find("and 1 of its persons"), std::string::npos);
    // Each export ends saying how many persons went where.
    for (const std::size_t summary : {2u, 5u}) {
        EXPECT_EQ(dialogs.shown()[summary].kind, "Information");
        EXPECT_EQ(dialogs.shown()[summary].text,
                  stored(out) + "\r\nPersons exported into this card file: 1.");
    }
    EXPECT_EQ(dialogs.shown()[0].kind, "Save");
    EXPECT_EQ(dialogs.shown()[0].caption, "MFileExportGroup");
    EXPECT_EQ(dialogs.shown()[0].text, "KVEFiles|*.KVE|AllFiles|*.*");
}

TEST_F(GroupTransferTest, ExportStoresWhatWasTypedIntoTheShownPersonFirst) {
    startWith(Cards);
    // The text is typed into the shown person's field and not confirmed any other way.
    QTest::keyClicks(windows.form1->findChild<QWidget*>(QStringLiteral("Address")), "typed");
    dialogs.answerFile(stored(root / "out.KVE"));
    onPanel(selectAndPress({0}, "bExport"));
    item("file_export_group")->trigger();
    // The exported section contains the typed Address, so the edit was stored before the export.
    EXPECT_EQ(test::readBytes(root / "out.KVE"), "[Anna]\r\nAddress=\"typed\"\r\nPhone=\"1\"\r\n");
}

TEST_F(GroupTransferTest, AnExportThatCannotWriteNamesTheFile) {
    startWith(Cards);
    // A folder named like a card file cannot be written.
    std::filesystem::create_directories(root / "folder.KVE");
    dialogs.answerFile(stored(root / "folder.KVE"));
    onPanel(selectAndPress({0, 1}, "bExport"));
    item("file_export_group")->trigger();
    // The save dialog, then one error message.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].kind, "Message");
    // rfind with position 0 tests whether the text starts with the path followed by CRLF.
    EXPECT_EQ(dialogs.shown()[1].text.rfind(stored(root / "folder.KVE") + "\r\n", 0), 0u);
    EXPECT_EQ(storeNames(), Store);
}

TEST_F(GroupTransferTest, ImportingANameAlreadyInTheStoreAnsweredNoKeepsItsDataAndImportsTheRest) {
    // The other file holds one name already in the store and one new name.
    const auto other =
        root.write("other.KVE", "[Anna]\r\nPhone=\"9\"\r\n[Clara]\r\nPhone=\"3\"\r\n");
    for (const char* command : {"file_import_group", "file_import"}) {
        SCOPED_TRACE(command);
        // Restarting each iteration resets the store for the second command.
        startWith(Cards);
        // Fresh dialogs, so the counts and answers apply per command.
        dialogs = test::ScriptedDialogs{};
        dialogs.answerFile(stored(other));
        dialogs.answer(Answer::No);
        onPanel([](TForm2& dialog) {
            clickButton(dialog, "bSelAll");
            clickButton(dialog, "bImport");
        });

        item(command)->trigger();

        EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara"}));
        // Answering No keeps the existing person's phone "1" instead of the imported "9".
        EXPECT_EQ(state.store.person(1).Phones, Strings{"1"});
        EXPECT_EQ(state.store.person(3).Phones, Strings{"3"});
        // The file dialog, the duplicate question and the summary.
        ASSERT_EQ(dialogs.shown().size(), 3u);
        EXPECT_EQ(dialogs.shown()[1].kind, "YesNoToAll");
        EXPECT_EQ(dialogs.shown()[1].caption, "Attention");
        EXPECT_EQ(dialogs.shown()[1].text, "Anna\r\nPersonAlreadyExists");
        // The import ends by saying how many persons came in.
        EXPECT_EQ(dialogs.shown()[2].kind, "Information");
        EXPECT_EQ(dialogs.shown()[2].text,
                  paths.forMessage(other) + "\r\nPersons imported from this card file: 1.");
        // Importing does not switch the card file.
        EXPECT_EQ(state.settings.CardFilePath, "cards.KVE");
        EXPECT_TRUE(state.CardModified) << "a person was brought in";
        EXPECT_EQ(state.store.CurrentPerson(), 1) << "the shown person stays shown";
    }
}

TEST_F(GroupTransferTest, DeletingEveryPersonLeavesAnEmptyStoreAndTheEmptyCard) {
    startWith(Cards);
    dialogs.answer(Answer::Yes);
    onPanel([](TForm2& dialog) {
        clickButton(dialog, "bSelAll");
        clickButton(dialog, "bDelete");
    });
    item("movrik_delete")->trigger();
    // With an empty store, the current person is 0, the name box is empty and the status reads "0
    // Of 0".
    EXPECT_TRUE(storeNames().empty());
    EXPECT_EQ(state.store.CurrentPerson(), 0);
    EXPECT_EQ(windows.form1->findChild<QComboBox*>(QStringLiteral("Name"))->count(), 0);
    EXPECT_EQ(windows.form1->findChild<QLabel*>(QStringLiteral("tStatus"))->text(), "0 Of 0");
    EXPECT_TRUE(state.CardModified);
    // The delete question is the only dialog; nothing else is asked.
    ASSERT_EQ(dialogs.shown().size(), 1u) << "no further question";
    EXPECT_EQ(dialogs.shown()[0].text, "Delete 2 persons from the card file?");
}

TEST_F(GroupTransferTest, DeletingAGroupAsksFirstNamingHowManyWithNoAsItsDefault) {
    startWith(Cards);
    dialogs.answer(Answer::No);
    onPanel([](TForm2& dialog) {
        clickButton(dialog, "bSelAll");
        clickButton(dialog, "bDelete");
    });
    item("movrik_delete")->trigger();
    // Answering No deletes nobody and leaves the file unmodified.
    EXPECT_EQ(storeNames(), Store);
    EXPECT_FALSE(state.CardModified);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "YesNo");
    EXPECT_EQ(dialogs.shown()[0].caption, "Attention");
    EXPECT_EQ(dialogs.shown()[0].text, "Delete 2 persons from the card file?");
    EXPECT_EQ(dialogs.shown()[0].defaultButton, Answer::No);
}

TEST_F(GroupTransferTest, ExportingAGroupIntoAFileThatExistsAsksFirstWithNoAsItsDefault) {
    startWith(Cards);
    // Two persons, one of whom shares a name with the store.
    const std::string full = "[Anna]\r\nPhone=\"full\"\r\nAddress=\"kept\"\r\n[Zed]\r\n";
    const auto out = root.write("out.KVE", full);
    dialogs.answerFile(stored(out));
    dialogs.answer(Answer::No);
    onPanel([](TForm2& dialog) {
        clickButton(dialog, "bSelAll");
        clickButton(dialog, "bExport");
    });
    item("file_export_group")->trigger();
    // Answering No leaves the existing file's bytes untouched.
    EXPECT_EQ(test::readBytes(out), full);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const auto& question = dialogs.shown()[1];
    EXPECT_EQ(question.kind, "YesNo");
    EXPECT_EQ(question.text.rfind(stored(out) + "\r\n", 0), 0u) << question.text;
    // The question counts the file's 2 persons and the 1 of them that the export would replace.
    EXPECT_NE(question.text.find("holds 2 persons"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("and 1 of its persons are replaced"), std::string::npos);
    EXPECT_EQ(question.defaultButton, Answer::No);
}

TEST_F(GroupTransferTest, QuickExportWritesTheShownPersonUnderACleanedName) {
    struct Case {
        int shown;
        std::string fileName;
        std::string section;
    };
    // A NUL byte would cut the name the system sees short: "victim" would be overwritten.
    const std::string nulName("[victim\0x]\r\n", 12);
    startWith("[Anna]\r\n[A/B:C]\r\nPhone=\"1\"\r\n[q\"*/:<>?\\|z]\r\nPhone=\"2\"\r\n" + nulName +
              "[tab\there]\r\n");
    // An existing file named like the name cut short at the NUL, which must keep its bytes.
    const auto victim = root.write("cwd/victim", "precious");
    const Case cases[] = {
        {1, "A_B_C.KVE", "[A/B:C]\r\nPhone=\"1\"\r\n"},
        {2, "q_________z.KVE", "[q\"*/:<>?\\|z]\r\nPhone=\"2\"\r\n"},
        {3, "victimx.KVE", nulName},
        {4, "tabhere.KVE", "[tab\there]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Shows the person at this index of the name box.
        choosePerson(c.shown);
        item("file_quick_export")->trigger();
        EXPECT_EQ(test::readBytes(cwd() / c.fileName), c.section);
    }
    // Exactly the exported files plus the existing one; nothing else was created.
    EXPECT_EQ(cwdFiles(),
              (Strings{"A_B_C.KVE", "q_________z.KVE", "tabhere.KVE", "victim", "victimx.KVE"}));
    // The existing file cut from the NUL name was not overwritten.
    EXPECT_EQ(test::readBytes(victim), "precious");
    // Each export says where it wrote its file.
    ASSERT_EQ(dialogs.shown().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(dialogs.shown()[i].kind, "Information");
        EXPECT_EQ(dialogs.shown()[i].text,
                  stored(cwd() / cases[i].fileName) +
                      "\r\nThe shown person was exported into this card file.");
    }
}

TEST_F(GroupTransferTest, QuickExportOverAnExistingFileAsksFirst) {
    struct Case {
        Answer answer;
        std::string fileAfter;
    };
    const Case cases[] = {
        {Answer::No, "[Old]\r\n"},
        {Answer::Yes, "[Boris]\r\n"},
    };
    startWith(Cards);
    // Shows the second person, whose file name is Boris.KVE.
    choosePerson(1);
    for (const Case& c : cases) {
        // The old file is rewritten each round, so both answers start from the same state.
        root.write("cwd/Boris.KVE", "[Old]\r\n");
        dialogs = test::ScriptedDialogs{};
        dialogs.answer(c.answer);
        item("file_quick_export")->trigger();
        EXPECT_EQ(test::readBytes(cwd() / "Boris.KVE"), c.fileAfter);
        // Yes adds the export's information message after the question; No shows only the
        // question.
        ASSERT_EQ(dialogs.shown().size(), c.answer == Answer::Yes ? 2u : 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, "YesNo");
        EXPECT_EQ(dialogs.shown()[0].caption, "Question") << "a question, not an error";
        EXPECT_EQ(dialogs.shown()[0].text, "Boris.KVE\r\n\r\nMovrikAlreadyExists");
    }
}

TEST_F(GroupTransferTest, QuickExportOntoAFolderSaysTheFileCannotBeReplaced) {
    startWith(Cards);
    // A folder stands where the shown person's file would go.
    std::filesystem::create_directories(cwd() / "Anna.KVE");
    item("file_quick_export")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Message");
    EXPECT_EQ(dialogs.shown()[0].caption, "Error");
    EXPECT_EQ(dialogs.shown()[0].text, "Anna.KVE\r\n\r\nFileAccessDenided");
    EXPECT_TRUE(std::filesystem::is_directory(cwd() / "Anna.KVE"));
    // Nothing besides the folder exists afterwards, not even a partly written file.
    EXPECT_EQ(cwdFiles(), Strings{"Anna.KVE"}) << "nothing left behind";
}

TEST_F(GroupTransferTest, QuickExportWithNoPersonShownDoesNothing) {
    // An empty card file means no person is shown.
    startWith("");
    item("file_quick_export")->trigger();
    EXPECT_TRUE(cwdFiles().empty());
    // Neither a file nor a message appears.
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace movrik
