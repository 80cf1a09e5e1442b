/*
 * Drives the main window's person commands (delete, rename, new person, the phone, e-mail and web
 * list editor, birthday reset and navigation) through their buttons, menu items and handlers, and
 * checks the store, the name box, the status line and the modified flag afterwards. The
 * constructor writes the program folder; each test then opens a card text with startWith, queues
 * dialog answers, and presses a control. For the list editor, a modal script set on form2 acts
 * inside the dialog while it is open and must close it. Table cases reset dialogs and restart the
 * card, so boxes and store changes from one case never reach the next.
 */
#include "ui/main/PersonCommands.h"
#include "controls/TAdvPicture.h"
#include "i18n/LangKeyTable.h"
#include "support/CurrentDirectory.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <map>
#include <optional>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// The helpers here only look up and drive controls on form1; state, windows, dialogs, root, press,
// storeNames and nameBoxItems come from the base fixture.
class PersonCommandsTest : public test::StartupFixture {
protected:
    // The program folder is written before any window starts, so the INI points the start at the
    // card file and at this language file. Box texts below are compared with the text this
    // language file supplies for each key.
    PersonCommandsTest() {
        writeInProgram("none.bmp", "stand-in");
        writeInProgram("notfound.bmp", "stand-in");
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
        writeInProgram("t.LNG", test::everyKeyLanguageFile());
    }

    // May run again in one test: the windows of the earlier run go first, as they detach
    // themselves from the store when they close.
    void startWith(const std::string& cardFile) {
        // Clearing the flag before the start means a value set by an earlier run in the same test
        // cannot carry over. Tests that need a particular flag set it after this call.
        state.CardModified = false;
        startOn(cardFile);
    }

    template <typename Control> Control* control(const char* name) const {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void. The message names the missing control.
        auto* found = windows.form1->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Same lookup, but inside the list editor dialog handed to a modal script rather than on
    // form1.
    template <typename Control> static Control* inDialog(TForm2& dialog, const char* name) {
        auto* found = dialog.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Gives direct access to handlers, for calls that a click could not make, such as on a
    // disabled button.
    PersonCommands& commands() { return windows.form1->personCommands(); }

    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run
    // the form's handler as a user pick would.
    void choosePerson(int index) {
        auto* box = control<QComboBox>("Name");
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    int shownIndex() const { return control<QComboBox>("Name")->currentIndex(); }
    QString status() const { return control<QLabel>("tStatus")->text(); }
    QString address() const { return control<QPlainTextEdit>("Address")->toPlainText(); }
    // Selecting everything first makes the typed text replace the memo's contents, sent key by key
    // as real typing would be.
    void typeAddress(const QString& text) {
        auto* memo = control<QPlainTextEdit>("Address");
        memo->selectAll();
        QTest::keyClicks(memo, text);
    }
    // An unknown birthday is shown by the BirthDayX edit being visible in place of a date.
    bool birthdayUnknown() const { return !control<QLineEdit>("BirthDayX")->isHidden(); }

    // Store numbers start at 1: person(1) is the entry shown at combo index 0.
    const TMovrik& person(int number) const { return state.store.person(number); }

    // The boxes shown so far, as "kind caption: text".
    std::vector<std::string> boxes() const {
        // For example, "YesNo Attention: SureToDelete\r\nAnna ?" for the delete question about
        // Anna.
        std::vector<std::string> shown;
        for (const auto& box : dialogs.shown())
            shown.push_back(box.kind + " " + box.caption + ": " + box.text);
        return shown;
    }
};

// A to D have one phone each and D also an address, while E has none; so index 4 shows an empty
// phone box in the navigation test.
const std::string FivePersons = "[A]\r\nPhone=\"1\"\r\n[B]\r\nPhone=\"2\"\r\n[C]\r\nPhone=\"3\"\r\n"
                                "[D]\r\nPhone=\"4\"\r\nAddress=\"D street\"\r\n[E]\r\n";

// --- delete ---------------------------------------------------------------------------

TEST_F(PersonCommandsTest, DeletingTheOnlyPersonAsksAndOnYesLeavesTheEmptyCard) {
    // No keeps Anna and shows "1 Of 1" with the flag clear; Yes empties the store, shows "0 Of 0"
    // and marks the card modified.
    struct Case {
        Answer answer;
        Strings namesAfter;
        QString statusAfter;
        bool modified;
    };
    const Case cases[] = {
        {Answer::No, {"Anna"}, "1 Of 1", false},
        {Answer::Yes, {}, "0 Of 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusAfter.toStdString());
        // A fresh dialog script per case, so boxes() holds only this case's question.
        dialogs = test::ScriptedDialogs();
        startWith("[Anna]\r\nPhone=\"1\"\r\n");
        dialogs.answer(c.answer);
        press("bDelete");
        EXPECT_EQ(boxes(), std::vector<std::string>{"YesNo Attention: SureToDelete\r\nAnna ?"});
        // The question must default to No, so pressing Enter keeps the person.
        EXPECT_EQ(dialogs.shown()[0].defaultButton, Answer::No) << "Enter never deletes";
        EXPECT_EQ(storeNames(), c.namesAfter);
        EXPECT_EQ(status(), c.statusAfter);
        EXPECT_EQ(state.CardModified, c.modified);
        // The name box must shrink with the store, not keep a stale entry.
        EXPECT_EQ(nameBoxItems(*windows.form1).size(), static_cast<qsizetype>(c.namesAfter.size()));
    }
    // Checked after the loop, so this is the state left by the Yes case: with nobody left, Delete
    // is off but New stays available.
    EXPECT_FALSE(control<QToolButton>("bDelete")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("bNew")->isEnabled());
}

// C is removed; D and E move up to numbers 3 and 4 with their own data, and the first person is
// shown as "1 Of 4".
TEST_F(PersonCommandsTest, DeletingTheThirdOfFiveShowsTheFirstAndMovesTheLaterOnesUp) {
    startWith(FivePersons);
    choosePerson(2);
    // What was typed into the deleted person's card goes nowhere.
    typeAddress("typed into C");
    dialogs.answer(Answer::Yes);
    press("options_delete");

    EXPECT_EQ(storeNames(), (Strings{"A", "B", "D", "E"}));
    EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"A", "B", "D", "E"}));
    EXPECT_EQ(status(), "1 Of 4");
    EXPECT_EQ(shownIndex(), 0);
    EXPECT_EQ(person(1).Phones, Strings{"1"});
    EXPECT_TRUE(person(1).AddressLines.empty());
    EXPECT_EQ(person(3).Phones, Strings{"4"});
    EXPECT_EQ(person(3).AddressLines, Strings{"D street"});

    // Index 2 now holds D, so its address and phone fill the card, showing the data moved with the
    // name.
    choosePerson(2);
    EXPECT_EQ(address(), "D street");
    EXPECT_EQ(control<QComboBox>("Phone")->currentText(), "4");
}

// --- rename ---------------------------------------------------------------------------

TEST_F(PersonCommandsTest, RenameCancelledKeepsTheNameAndTheModifiedFlag) {
    // The input text is the prompt and the proposed value joined by "|"; here the proposal is the
    // current name B. A nullopt answer stands for cancelling the input.
    for (const bool modifiedBefore : {false, true}) {
        SCOPED_TRACE(modifiedBefore);
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\n[B]\r\n");
        choosePerson(1);
        state.CardModified = modifiedBefore;
        dialogs.answerInput(std::nullopt);
        press("bChange");
        EXPECT_EQ(boxes(), std::vector<std::string>{"Input MOptionsManRename: RenameQuery|B"});
        EXPECT_EQ(storeNames(), (Strings{"A", "B"}));
        EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"A", "B"}));
        EXPECT_EQ(state.CardModified, modifiedBefore);
    }
}

// Two persons of one name could never both be saved, so a name in use is only taken after
// the user agrees to lose the person who has it.
TEST_F(PersonCommandsTest, RenamingToAnotherPersonsNameAsksWhetherToReplaceThatPerson) {
    // Renaming B to A: No keeps all three with B still shown; Yes drops the old A, and the renamed
    // person, with B's phone and the address typed before, becomes number 1 of 2.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        startWith("[A]\r\nPhone=\"1\"\r\n[B]\r\nPhone=\"2\"\r\n[C]\r\n");
        choosePerson(1);
        typeAddress("kept");
        // Cleared after typing, so a later true flag comes from the rename itself.
        state.CardModified = false;
        dialogs.answerInput("A");
        dialogs.answer(answer);
        press("options_rename");

        // Guards the back() calls below, which would be undefined on an empty list.
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().kind, "YesNo");
        EXPECT_EQ(dialogs.shown().back().text, "A\r\nPersonAlreadyExists");
        EXPECT_EQ(dialogs.shown().back().defaultButton, Answer::No) << "Enter never replaces";
        if (answer == Answer::No) {
            EXPECT_EQ(storeNames(), (Strings{"A", "B", "C"}));
            EXPECT_EQ(shownIndex(), 1);
            EXPECT_FALSE(state.CardModified);
            continue;
        }
        EXPECT_EQ(storeNames(), (Strings{"A", "C"}));
        EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"A", "C"}));
        EXPECT_EQ(shownIndex(), 0);
        EXPECT_EQ(status(), "1 Of 2");
        EXPECT_EQ(person(1).Phones, Strings{"2"}) << "the renamed person keeps its own data";
        EXPECT_EQ(person(1).AddressLines, Strings{"kept"});
        EXPECT_TRUE(state.CardModified);
    }
}

// appendPerson adds a second X straight into the store, and DrawPerson("X") shows that later one.
// Rename must change number 3, the one shown, and not the first entry found by name.
TEST_F(PersonCommandsTest, RenameChangesThePersonShownWhenTwoShareItsName) {
    startWith("[X]\r\nPhone=\"first\"\r\n[Y]\r\n");
    state.store.appendPerson("X");
    state.store.person(3).Phones = {"later"};
    windows.form1->DrawPerson("X");
    ASSERT_EQ(shownIndex(), 2) << "the later X is shown";
    dialogs.answerInput("Z");
    press("bChange");
    EXPECT_EQ(storeNames(), (Strings{"X", "Y", "Z"}));
    EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"X", "Y", "Z"}));
    EXPECT_EQ(shownIndex(), 2);
    EXPECT_EQ(person(3).Phones, Strings{"later"});
    EXPECT_EQ(person(1).Phones, Strings{"first"});
}

TEST_F(PersonCommandsTest, DeleteAndResetBirthdayActOnThePersonShownWhenTwoShareItsName) {
    // Runs the test with an empty work folder as the current directory, restored when here goes
    // out of scope.
    const test::CurrentDirectory here(root.path() / "work");
    startWith("[X]\r\nPhone=\"first\"\r\nBirthday=\"19000101\"\r\n[Y]\r\n");
    state.store.appendPerson("X");
    state.store.person(3).Birthday = "20000101";
    windows.form1->DrawPerson("X");
    ASSERT_EQ(shownIndex(), 2) << "the later X is shown";

    // Both commands act on the shown second X: the reset clears only number 3's birthday and the
    // delete removes only number 3, leaving the first X's phone.
    press("bResetBirth");
    EXPECT_EQ(person(3).Birthday, "");
    EXPECT_EQ(person(1).Birthday, "19000101");

    dialogs.answer(Answer::Yes);
    press("bDelete");
    EXPECT_EQ(storeNames(), (Strings{"X", "Y"}));
    EXPECT_EQ(person(1).Phones, Strings{"first"});
}

// --- new person -----------------------------------------------------------------------

TEST_F(PersonCommandsTest, NewPersonProposesTheCommandTextAndCancelChangesNothing) {
    // Button and menu item open the same input, proposing the command's own text as the name;
    // cancelling leaves the store and the flag as they were in both states.
    struct Case {
        const char* sender;
        bool modifiedBefore;
    };
    for (const Case& c : {Case{"bNew", false}, Case{"options_new", true}}) {
        SCOPED_TRACE(c.sender);
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\n");
        state.CardModified = c.modifiedBefore;
        dialogs.answerInput(std::nullopt);
        press(c.sender);
        EXPECT_EQ(boxes(),
                  std::vector<std::string>{"Input MOptionsManNew: NewQuery|MOptionsManNew"});
        EXPECT_EQ(storeNames(), Strings{"A"});
        EXPECT_EQ(state.CardModified, c.modifiedBefore);
    }
}

// N goes last and is shown as "3 Of 3" with an empty card, while the address typed into A is saved
// into A before the switch.
TEST_F(PersonCommandsTest, NewPersonIsAddedLastAndShownAndThePreviousCardIsKept) {
    startWith("[A]\r\nPhone=\"1\"\r\n[B]\r\n");
    typeAddress("typed into A");
    state.CardModified = false;
    dialogs.answerInput("N");
    press("bNew");

    EXPECT_EQ(storeNames(), (Strings{"A", "B", "N"}));
    EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"A", "B", "N"}));
    EXPECT_EQ(status(), "3 Of 3");
    EXPECT_TRUE(state.CardModified);
    EXPECT_EQ(address(), "");
    EXPECT_TRUE(birthdayUnknown());
    EXPECT_EQ(person(1).AddressLines, Strings{"typed into A"});
    EXPECT_EQ(person(1).Phones, Strings{"1"});
}

// Creating A while B is shown: No adds nothing and keeps B at "2 Of 3"; Yes removes the old A and
// appends a new empty A last, giving B, C, A at "3 Of 3".
TEST_F(PersonCommandsTest, NewPersonWithANameInUse) {
    struct Case {
        Answer answer;
        Strings namesAfter;
        QString statusAfter;
    };
    const Case cases[] = {
        {Answer::No, {"A", "B", "C"}, "2 Of 3"},
        {Answer::Yes, {"B", "C", "A"}, "3 Of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusAfter.toStdString());
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\nPhone=\"1\"\r\n[B]\r\nPhone=\"2\"\r\n[C]\r\nPhone=\"3\"\r\n");
        choosePerson(1);
        typeAddress("typed into B");
        state.CardModified = false;
        dialogs.answerInput("A");
        dialogs.answer(c.answer);
        press("bNew");

        // Two boxes: the name input, then the replace question.
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1], "YesNo Attention: A\r\nPersonAlreadyExists");
        EXPECT_EQ(storeNames(), c.namesAfter);
        EXPECT_EQ(status(), c.statusAfter);
        // Only the replacement marks the card modified; a refused name leaves it clear.
        EXPECT_EQ(state.CardModified, c.answer == Answer::Yes);
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(person(1).AddressLines, Strings{"typed into B"});
            EXPECT_EQ(person(1).Phones, Strings{"2"});
            EXPECT_EQ(person(2).Phones, Strings{"3"});
            EXPECT_TRUE(person(3).Phones.empty()) << "the new A has no data";
            EXPECT_EQ(nameBoxItems(*windows.form1), (QStringList{"B", "C", "A"}));
        } else {
            // With No, B stays on screen with its unsaved typing intact.
            EXPECT_EQ(address(), "typed into B");
        }
    }
}

// With one person, the first and last coincide, so Begin and Right stay disabled while Delete
// becomes available.
TEST_F(PersonCommandsTest, NewPersonOnAnEmptyStoreIsTheOnlyOneAndShown) {
    startWith("");
    dialogs.answerInput("First");
    press("bNew");
    EXPECT_EQ(storeNames(), Strings{"First"});
    EXPECT_EQ(status(), "1 Of 1");
    EXPECT_TRUE(control<QToolButton>("bDelete")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("bRight")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("bBegin")->isEnabled());
}

// Each loop restarts the card but keeps the dialog log, so only the last box of this run is
// checked.
TEST_F(PersonCommandsTest, AnEmptyNameIsRefusedAndChangesNothing) {
    for (const char* command : {"bNew", "bChange"}) {
        SCOPED_TRACE(command);
        startWith("[A]\r\n[B]\r\n");
        dialogs.answerInput("");
        press(command);
        EXPECT_EQ(storeNames(), (Strings{"A", "B"}));
        EXPECT_EQ(status(), "1 Of 2");
        EXPECT_FALSE(state.CardModified);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().kind, "Message");
        EXPECT_EQ(dialogs.shown().back().text,
                  "A person needs a name: an empty name is not taken.");
    }
}

// The store is filled to Capacity by direct appends. A new name is refused with a message and
// changes nothing; the name P1 can still be taken on Yes, which drops the first P1 and appends the
// new one last, so P2 is first and the count stays at Capacity.
TEST_F(PersonCommandsTest, AFullStoreTakesNoNewNameButReplacesAnExistingOne) {
    struct Case {
        const char* name;
        std::optional<Answer> answer;
        const char* box;
        std::string first;
        std::string last;
    };
    const Case cases[] = {
        {"Fresh", std::nullopt,
         "Message Attention: The card file already holds 1000 persons; no more can be added.", "P1",
         "P1000"},
        {"P1", Answer::Yes, "YesNo Attention: P1\r\nPersonAlreadyExists", "P2", "P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = test::ScriptedDialogs();
        startWith("[P1]\r\n");
        for (int i = 2; i <= PersonStore::Capacity; ++i)
            state.store.appendPerson("P" + std::to_string(i));
        state.CardModified = false;
        dialogs.answerInput(c.name);
        if (c.answer)
            dialogs.answer(*c.answer);
        press("bNew");
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1], c.box);
        EXPECT_EQ(state.store.PersonCount(), PersonStore::Capacity);
        EXPECT_EQ(control<QComboBox>("Name")->count(), PersonStore::Capacity);
        EXPECT_EQ(person(1).Name, c.first);
        EXPECT_EQ(person(PersonStore::Capacity).Name, c.last);
        EXPECT_EQ(state.CardModified, c.answer.has_value());
    }
}

// Names with brackets, equals signs, quotes, high bytes and case variants are all taken as given.
// One box per name, the inputs alone, shows that no name caused a duplicate question; the store
// keeps the bytes while the name box shows text decoded from them.
TEST_F(PersonCommandsTest, AwkwardNamesAreKeptByteForByte) {
    startWith("");
    const Strings names = {"a]b",  "k=v", "\"q\"", "\xC0\xED\xED\xE0", "\xE0\xED\xED\xE0",
                           "Anna", "anna"};
    for (const std::string& name : names) {
        dialogs.answerInput(name);
        press("bNew");
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().size(), names.size()) << "no name differs only by case";
    EXPECT_EQ(storeNames(), names);
    EXPECT_EQ(nameBoxItems(*windows.form1),
              (QStringList{"a]b", "k=v", "\"q\"", "Анна", "анна", "Anna", "anna"}));

    // Begin then one step right shows the second person; the rename gives it a name with quote,
    // equals and bracket characters.
    press("bBegin");
    press("bRight");
    EXPECT_EQ(windows.form1->shownName(), "k=v");
    dialogs.answerInput("x=\"y\"]");
    press("bChange");
    EXPECT_EQ(person(2).Name, "x=\"y\"]");

    // Two more steps reach the fourth person, and the delete question quotes its raw bytes.
    press("bRight");
    press("bRight");
    EXPECT_EQ(windows.form1->shownName(), "\xC0\xED\xED\xE0");
    dialogs.answer(Answer::Yes);
    press("bDelete");
    EXPECT_EQ(dialogs.shown().back().text, "SureToDelete\r\n\xC0\xED\xED\xE0 ?");
    EXPECT_EQ(storeNames(),
              (Strings{"a]b", "x=\"y\"]", "\"q\"", "\xE0\xED\xED\xE0", "Anna", "anna"}));
}

// --- list editor ----------------------------------------------------------------------

TEST_F(PersonCommandsTest, TheEMailEditorFromButtonOrMenuFillsTheSameList) {
    // The editor lists the two e-mails in sorted order, titles itself with the e-mail command's
    // text, and hides the port box. Whichever sender opened it, the menu item is recorded as the
    // opener.
    startWith("[A]\r\nEMail=\"b@x\"\r\nEMail=\"a@x\"\r\nPhone=\"1\"\r\nHTTP=\"w\"\r\n");
    for (const char* sender : {"sbEmailEdit", "options_email_edit"}) {
        SCOPED_TRACE(sender);
        QStringList listed;
        QString title;
        bool portsShown = true;
        // The script runs while the modal dialog is open; clicking Cancel ends it so press can
        // return.
        windows.form2->setModalScript([&](TForm2& dialog) {
            auto* list = inDialog<QListWidget>(dialog, "ListBox");
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            title = dialog.windowTitle();
            portsShown = !inDialog<QComboBox>(dialog, "cPorts")->isHidden();
            QTest::mouseClick(inDialog<QPushButton>(dialog, "bCancel"), Qt::LeftButton);
        });
        press(sender);
        EXPECT_EQ(listed, (QStringList{"a@x", "b@x"}));
        EXPECT_EQ(title, "MOptionsEMailEdit");
        EXPECT_FALSE(portsShown);
        EXPECT_EQ(windows.form1->DialogOpener(), control<QAction>("options_email_edit"));
    }
}

// The editor shows phones sorted and Apply stores them in that order, so "555-2, 123-4" becomes
// "123-4, 555-2". Port and dial mode are taken from the combos only when phones are applied;
// e-mail apply and any cancel keep "3" and "0".
TEST_F(PersonCommandsTest, ListEditorApplyAndCancel) {
    struct Case {
        const char* name;
        const char* sender;
        QString add;
        bool apply;
        Strings phones;
        Strings eMails;
        std::string port;
        std::string dialMode;
    };
    const Case cases[] = {
        {"phones applied unchanged",
         "sbPhoneEdit",
         "",
         true,
         {"123-4", "555-2"},
         {"b@x"},
         "2",
         "1"},
        {"phones with an entry added",
         "options_phone_edit",
         "000",
         true,
         {"000", "123-4", "555-2"},
         {"b@x"},
         "2",
         "1"},
        {"e-mails leave the dialling settings",
         "sbEmailEdit",
         "a@x",
         true,
         {"555-2", "123-4"},
         {"a@x", "b@x"},
         "3",
         "0"},
        {"cancel drops everything",
         "sbPhoneEdit",
         "000",
         false,
         {"555-2", "123-4"},
         {"b@x"},
         "3",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\nPhone=\"555-2\"\r\nPhone=\"123-4\"\r\nEMail=\"b@x\"\r\n[B]\r\n");
        state.settings.ModemPortSetting = "3";
        state.settings.DialModeSetting = "0";
        windows.form2->setModalScript([&](TForm2& dialog) {
            // An empty add text means the case only opens and closes the editor.
            if (!c.add.isEmpty()) {
                inDialog<QLineEdit>(dialog, "Edit")->setText(c.add);
                QTest::mouseClick(inDialog<QPushButton>(dialog, "bAdd"), Qt::LeftButton);
            }
            // The combos are set in every case, so a changed setting can only come from how the
            // dialog was closed and which list it edited.
            inDialog<QComboBox>(dialog, "cPorts")->setCurrentIndex(2);
            inDialog<QComboBox>(dialog, "cDial")->setCurrentIndex(1);
            QTest::mouseClick(inDialog<QPushButton>(dialog, c.apply ? "bApply" : "bCancel"),
                              Qt::LeftButton);
        });
        press(c.sender);
        EXPECT_FALSE(windows.form2->isVisible());
        EXPECT_EQ(person(1).Phones, c.phones);
        EXPECT_EQ(person(1).EMails, c.eMails);
        EXPECT_EQ(state.settings.ModemPortSetting, c.port);
        EXPECT_EQ(state.settings.DialModeSetting, c.dialMode);
        EXPECT_EQ(control<QLabel>("cPhone")->text(), QString::number(c.phones.size()));
        EXPECT_EQ(status(), "1 Of 2");
    }
}

// Each list item carries its stored bytes under RawBytesRole, so bytes that do not decode cleanly,
// like x 0x98 y (hex 789879), are written back unchanged.
TEST_F(PersonCommandsTest, ListEntriesKeepTheirBytesThroughTheEditor) {
    startWith("[A]\r\nPhone=\"\xCC\xEE\xE1\"\r\nPhone=\"x\x98y\"\r\n");
    QStringList listed;
    QStringList bytes;
    windows.form2->setModalScript([&](TForm2& dialog) {
        auto* list = inDialog<QListWidget>(dialog, "ListBox");
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            bytes << QString::fromLatin1(
                list->item(i)->data(TForm2::RawBytesRole).toByteArray().toHex());
        }
        QTest::mouseClick(inDialog<QPushButton>(dialog, "bApply"), Qt::LeftButton);
    });
    press("sbPhoneEdit");
    EXPECT_TRUE(listed.contains(QStringLiteral("Моб")));
    // Sorted on both sides because the editor reorders entries.
    bytes.sort();
    EXPECT_EQ(bytes, (QStringList{"789879", "cceee1"}));
    Strings phones = person(1).Phones;
    std::sort(phones.begin(), phones.end());
    EXPECT_EQ(phones, (Strings{"x\x98y", "\xCC\xEE\xE1"}));
}

// Address and birthday edits made before opening the editor are saved into person 1 and still
// shown after Apply or Cancel. The date 1990-05-06 is stored as "19900506"; the web entry exists
// only after Apply.
TEST_F(PersonCommandsTest, CardEditsMadeBeforeTheListEditorSurviveIt) {
    for (const char* closer : {"bApply", "bCancel"}) {
        SCOPED_TRACE(closer);
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\nAddress=\"old\"\r\n[B]\r\n");
        typeAddress("new street");
        control<QDateEdit>("Birthday")->setDate(QDate(1990, 5, 6));
        windows.form2->setModalScript([&](TForm2& dialog) {
            inDialog<QLineEdit>(dialog, "Edit")->setText("http://w");
            QTest::mouseClick(inDialog<QPushButton>(dialog, "bAdd"), Qt::LeftButton);
            QTest::mouseClick(inDialog<QPushButton>(dialog, closer), Qt::LeftButton);
        });
        press("options_inet_edit");
        EXPECT_EQ(address(), "new street");
        EXPECT_FALSE(birthdayUnknown());
        EXPECT_EQ(control<QDateEdit>("Birthday")->date(), QDate(1990, 5, 6));
        EXPECT_EQ(person(1).AddressLines, Strings{"new street"});
        EXPECT_EQ(person(1).Birthday, "19900506");
        EXPECT_EQ(person(1).WebAddresses.size(), std::string(closer) == "bApply" ? 1u : 0u);
    }
}

// With an empty store no editor opens: the script would fail the test if called, and no opener is
// recorded.
TEST_F(PersonCommandsTest, WithoutAShownPersonTheListEditorsDoNothing) {
    startWith("");
    windows.form2->setModalScript([](TForm2&) { ADD_FAILURE() << "the dialog was opened"; });
    for (const char* item : {"options_email_edit", "options_inet_edit", "options_phone_edit"})
        press(item);
    EXPECT_EQ(windows.form1->DialogOpener(), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

// After the "&" is removed, both commands show the text "Same". Each button must still run its own
// command, so dispatch cannot go by the visible text.
TEST_F(PersonCommandsTest, CommandsSharingATextEachRunOnlyTheirOwn) {
    writeInProgram("t.LNG", test::everyKeyLanguageFile(
                                "", {{"MOptionsManDelete", "&Same"}, {"MOptionsManNew", "Sa&me"}}));
    struct Case {
        const char* button;
        std::vector<std::string> boxes;
        Strings namesAfter;
    };
    const Case cases[] = {
        {"bDelete", {"YesNo Attention: SureToDelete\r\nA ?"}, {"B"}},
        {"bNew", {"Input Same: NewQuery|Same"}, {"A", "B", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        dialogs = test::ScriptedDialogs();
        startWith("[A]\r\n[B]\r\n");
        dialogs.answer(Answer::Yes);
        dialogs.answerInput("N");
        press(c.button);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(storeNames(), c.namesAfter);
    }
}

// A file menu item, and a null first argument, match no person command, so nothing is asked and
// the store is unchanged.
TEST_F(PersonCommandsTest, AnItemOfNoPersonCommandDoesNothing) {
    startWith("[A]\r\n");
    commands().PersonProcess(control<QAction>("file_open"), control<QAction>("file_open"));
    commands().PersonProcess(nullptr, control<QToolButton>("bBegin"));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(storeNames(), Strings{"A"});
}

// --- birthday -------------------------------------------------------------------------

TEST_F(PersonCommandsTest, ResetBirthdayClearsTheBirthdayAndWritesNoFile) {
    // Clearing a birthday writes no picture file into the current folder and leaves an existing
    // file there untouched. The typed address is saved, and the flag stays clear, as set just
    // before.
    const test::CurrentDirectory here(root.path() / "work");
    root.write("work/movrik.bmp", "old picture");
    startWith("[A]\r\nBirthday=\"19850314\"\r\n[B]\r\n");
    typeAddress("typed");
    state.CardModified = false;
    press("bResetBirth");

    EXPECT_EQ(test::readBytes(root.path() / "work" / "movrik.bmp"), "old picture")
        << "a file of the picture's old name is left alone";
    int filesInFolder = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(root.path() / "work"))
        ++filesInFolder;
    EXPECT_EQ(filesInFolder, 1) << "nothing is written into the current folder";
    EXPECT_EQ(person(1).Birthday, "");
    EXPECT_TRUE(birthdayUnknown());
    EXPECT_EQ(person(1).AddressLines, Strings{"typed"});
    EXPECT_EQ(address(), "typed");
    EXPECT_FALSE(state.CardModified);
    EXPECT_TRUE(dialogs.shown().empty());
}

// With nobody shown, the reset touches no file and shows no box.
TEST_F(PersonCommandsTest, ResetBirthdayWithoutAPersonDoesNothing) {
    const test::CurrentDirectory here(root.path() / "work");
    startWith("");
    press("bResetBirth");
    EXPECT_TRUE(std::filesystem::is_empty(root.path() / "work"));
    EXPECT_EQ(status(), "0 Of 0");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Picking a date hides the unknown marker, and the pick is saved as "20010203" when moving away,
// so coming back shows it again.
TEST_F(PersonCommandsTest, APickedDateReplacesTheUnknownBirthday) {
    startWith("[A]\r\n[B]\r\nBirthday=\"20000101\"\r\n");
    EXPECT_TRUE(birthdayUnknown());
    control<QDateEdit>("Birthday")->setDate(QDate(2001, 2, 3));
    EXPECT_FALSE(birthdayUnknown());
    press("bRight");
    EXPECT_EQ(control<QDateEdit>("Birthday")->date(), QDate(2000, 1, 1));
    press("bLeft");
    EXPECT_FALSE(birthdayUnknown());
    EXPECT_EQ(control<QDateEdit>("Birthday")->date(), QDate(2001, 2, 3));
    EXPECT_EQ(person(1).Birthday, "20010203");
}

// --- navigation -----------------------------------------------------------------------

TEST_F(PersonCommandsTest, NavigationMovesWithoutWrappingAround) {
    // Begin and End jump to the ends, while Left and Right move one step and stop at the ends,
    // e.g. Right from 4 stays at 4. Only E has no phone.
    struct Case {
        int from;
        const char* button;
        int to;
    };
    const Case cases[] = {
        {2, "bBegin", 0}, {1, "bEnd", 4},   {2, "bLeft", 1},  {2, "bRight", 3},
        {0, "bLeft", 0},  {4, "bRight", 4}, {0, "bBegin", 0}, {4, "bEnd", 4},
    };
    startWith(FivePersons);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        choosePerson(c.from);
        // The handler itself, as a disabled button never calls it.
        commands().bNavigation(control<QToolButton>(c.button));
        EXPECT_EQ(shownIndex(), c.to);
        EXPECT_EQ(status(), QStringLiteral("%1 Of 5").arg(c.to + 1));
        EXPECT_EQ(control<QComboBox>("Phone")->count(), c.to < 4 ? 1 : 0);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// Cases run in order on one card: End to 5, Left to 4, Begin to 1, each checking which buttons are
// enabled there.
TEST_F(PersonCommandsTest, NavigationButtonsAreDisabledAtTheEnds) {
    startWith(FivePersons);
    struct Case {
        const char* button;
        QString status;
        bool begin, left, right, end;
    };
    const Case cases[] = {
        {"bEnd", "5 Of 5", true, true, false, false},
        {"bLeft", "4 Of 5", true, true, true, true},
        {"bBegin", "1 Of 5", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(control<QToolButton>("bBegin")->isEnabled(), c.begin);
        EXPECT_EQ(control<QToolButton>("bLeft")->isEnabled(), c.left);
        EXPECT_EQ(control<QToolButton>("bRight")->isEnabled(), c.right);
        EXPECT_EQ(control<QToolButton>("bEnd")->isEnabled(), c.end);
    }
    press("bLeft"); // disabled at the first person
    EXPECT_EQ(status(), "1 Of 5");
}

// With the slider on One's second picture, moving to Two resets the slider and CurrentPhoto to 0
// and shows Two's first picture, c.bmp.
TEST_F(PersonCommandsTest, NavigationShowsTheNextPersonsFirstPicture) {
    for (const char* file : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        writeInProgram(file, "x");
    startWith("[One]\r\nPicture=\"a.bmp\"\r\nPicture=\"b.bmp\"\r\n"
              "[Two]\r\nPicture=\"c.bmp\"\r\nPicture=\"d.bmp\"\r\n");
    control<QSlider>("PhotoBar")->setValue(1);
    ASSERT_EQ(state.CurrentPhoto, 1);
    press("bRight");
    EXPECT_EQ(control<QSlider>("PhotoBar")->value(), 0);
    EXPECT_EQ(state.CurrentPhoto, 0);
    EXPECT_EQ(QFileInfo(control<TAdvPicture>("Image")->fileName()).fileName(), "c.bmp");
}

} // namespace
} // namespace movrik
