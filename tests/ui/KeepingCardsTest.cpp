// Nothing the user keeps may be lost: typed text the code page cannot hold, unsaved
// changes when another card file is begun, persons the store could not hold, files that
// could not be read, and values nobody edited.
#include "platform/qt/TypedTextGuard.h"
#include "support/CardWindowFixture.h"
#include "support/FifoWatchdog.h"
#include "ui/dialog/TForm2.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include <sys/stat.h>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

class KeepingCardsTest : public test::CardWindowFixture {
protected:
    void TearDown() override {
        if (pipe)
            EXPECT_FALSE(pipe->fired()) << "the program waited for a writer of the pipe";
    }

    // Makes this file a named pipe that the program must not wait on.
    void makePipe(const std::filesystem::path& file) { pipe.emplace(file); }

    // Starts the program with these settings on pipe.KVE, a named pipe in its folder; the
    // auxiliary dialog fails the test when it opens.
    std::filesystem::path startOnPipe(std::string_view settings) {
        windows = Windows{};
        const auto file = programDir() / "pipe.KVE";
        makePipe(file);
        writeInProgram("movrik.INI", settings);
        windows = start();
        windows.form2->setModalScript([](TForm2&) { ADD_FAILURE() << "the dialog opened"; });
        return file;
    }

    QString noteOf(QWidget* field) const {
        const TypedTextGuard* guard = TypedTextGuard::of(field);
        return guard != nullptr ? guard->lastNote() : QStringLiteral("no guard");
    }

    // The persons a fresh reader finds in the saved card file.
    Strings personsReadBack() {
        PersonStore store;
        PersonList list;
        LangTexts texts;
        Transfer reader(store, list, paths, dialogs, texts);
        reader.LoadList(stored(cardFile()));
        Strings names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(list.name(i));
        return names;
    }

    std::optional<test::FifoWatchdog> pipe;
};

const QString Words[] = {QStringLiteral("José"), QStringLiteral("Müller"),
                         QStringLiteral("Straße 5"), QStringLiteral("Zoë"),
                         QStringLiteral("Ω and \U0001F600")};
const QString WordsKept[] = {QStringLiteral("Jos"), QStringLiteral("Mller"),
                             QStringLiteral("Strae 5"), QStringLiteral("Zo"),
                             QStringLiteral(" and ")};
// Typed one by one, each refused character gets a note of its own: the last one stays.
const QString Refused[] = {QStringLiteral("é"), QStringLiteral("ü"), QStringLiteral("ß"),
                           QStringLiteral("ë"), QStringLiteral("\U0001F600")};

void expectNoteNames(const QString& note, const QString& refused) {
    EXPECT_TRUE(note.contains(refused)) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("windows-1251"))) << note.toStdString();
    // Converting the card file is offered instead; nothing asks for a restart.
    EXPECT_FALSE(note.contains(QStringLiteral("MOVRIK_CODEPAGE"))) << note.toStdString();
}

TEST_F(KeepingCardsTest, TheAddressRefusesWhatTheCodePageLacksAndEveryPersonIsSavedWhole) {
    for (std::size_t i = 0; i < std::size(Words); ++i) {
        SCOPED_TRACE(Words[i].toStdString());
        restartWith("[A]\r\n[B]\r\nPhone=\"1\"\r\n[C]\r\n");
        auto* address = control<QPlainTextEdit>("Address");
        // The card file stays Windows-1251: the offer to convert it is declined, once.
        dialogs.answer(Answer::No);
        typeAddress(Words[i]);
        EXPECT_EQ(shownKinds(), Strings{"YesNo"});
        EXPECT_EQ(address->toPlainText(), WordsKept[i]);
        expectNoteNames(noteOf(address), Refused[i]);

        item("file_save")->trigger();
        EXPECT_EQ(cardBytes().find('\x1a'), std::string::npos);
        EXPECT_EQ(personsReadBack(), (Strings{"A", "B", "C"}));
        EXPECT_EQ(state.store.person(1).AddressLines, Strings{WordsKept[i].toStdString()});
    }
}

TEST_F(KeepingCardsTest, PastedTextKeepsWhatFitsOnItsLinesAndNamesWhatWasDropped) {
    startWith("[A]\r\n");
    auto* address = control<QPlainTextEdit>("Address");
    dialogs.answer(Answer::No);
    address->insertPlainText(QStringLiteral("José\tΩ\nSecond line"));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("Jos\nSecond line"));
    expectNoteNames(noteOf(address), QStringLiteral("é U+0009 Ω"));
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), "[A]\r\nAddress=\"Jos\"\r\nAddress=\"Second line\"\r\n");
}

TEST_F(KeepingCardsTest, TheListEditorRefusesWhatTheCodePageLacks) {
    for (std::size_t i = 0; i < std::size(Words); ++i) {
        SCOPED_TRACE(Words[i].toStdString());
        restartWith("[A]\r\n");
        dialogs.answer(Answer::No);
        QString note;
        windows.form2->setModalScript([&](TForm2& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit"));
            test::typeText(edit, Words[i]);
            note = noteOf(edit);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bAdd")),
                              Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bApply")),
                              Qt::LeftButton);
        });
        item("options_email_edit")->trigger();
        EXPECT_EQ(state.store.person(1).EMails, Strings{WordsKept[i].toStdString()});
        expectNoteNames(note, Refused[i]);
    }
}

TEST_F(KeepingCardsTest, ACardFileNamedBeyondTheCodePageIsOpenedSavedAndOpenedAgainNextTime) {
    const auto zoe = root.write("elsewhere/Zoë.KVE", "[Anna]\r\n");
    windows = Windows{};
    windows = start(zoe);
    ASSERT_EQ(storeNames(), Strings{"Anna"});
    EXPECT_TRUE(form().windowTitle().endsWith(QStringLiteral(" - ") +
                                              QString::fromStdString(zoe.string()).chopped(4)))
        << form().windowTitle().toStdString();
    typeAddress("typed");
    item("file_save")->trigger();
    EXPECT_EQ(test::readBytes(zoe), "[Anna]\r\nAddress=\"typed\"\r\n");
    form().close();
    EXPECT_EQ(
        test::readBytes(location.SettingsPath).rfind("Movrik=\"" + zoe.string() + "\"\r\n", 0), 0u);

    // The next start, without an argument, opens it from the settings.
    windows = Windows{};
    state.settings = Settings{};
    windows = start();
    EXPECT_EQ(storeNames(), Strings{"Anna"});
    EXPECT_EQ(state.store.person(1).AddressLines, Strings{"typed"});
}

// Opening another card file (from the menu or the library), or beginning a new one, with
// unsaved changes asks as closing does: Yes saves first (into the card file in use), No
// drops them, Cancel keeps them on screen and in the store.
TEST_F(KeepingCardsTest, OpenNewAndTheLibraryAskAboutUnsavedChanges) {
    for (const char* command : {"file_open", "file_new", "library"}) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            const std::string label = std::string(command) + (answer == Answer::Yes  ? " Yes"
                                                              : answer == Answer::No ? " No"
                                                                                     : " Cancel");
            SCOPED_TRACE(label);
            restartWith("[Anna]\r\n");
            const auto other = writeInProgram("other.KVE", "[Boris]\r\n");
            typeAddress("typed");
            dialogs.answer(answer);
            const std::string_view which = command;
            if (answer != Answer::Cancel && which == "file_open")
                dialogs.answerFile(stored(other));
            if (answer != Answer::Cancel && which == "file_new")
                dialogs.answerInput("fresh");
            if (which == "library")
                commands().openFromLibrary("other.KVE");
            else
                item(command)->trigger();

            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_EQ(dialogs.shown()[0].kind, "YesNoCancel");
            EXPECT_EQ(dialogs.shown()[0].text, "SureToExit");
            EXPECT_TRUE(dialogs.allAnswersUsed());
            EXPECT_EQ(cardBytes(),
                      answer == Answer::Yes ? "[Anna]\r\nAddress=\"typed\"\r\n" : "[Anna]\r\n");
            if (answer == Answer::Cancel) {
                EXPECT_EQ(storeNames(), Strings{"Anna"});
                EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), "typed");
                EXPECT_TRUE(state.CardModified);
                item("file_save")->trigger();
                EXPECT_EQ(cardBytes(), "[Anna]\r\nAddress=\"typed\"\r\n") << "still in the store";
            } else {
                EXPECT_NE(state.settings.CardFilePath, "cards.KVE");
                EXPECT_EQ(test::readBytes(other), "[Boris]\r\n") << "nothing saved into it";
            }
        }
    }
}

TEST_F(KeepingCardsTest, ABirthdayChangesOnlyWhenTheUserPicksADate) {
    const std::string cards = "[A]\r\nBirthday=\"00500101\"\r\n[B]\r\nBirthday=\"19850314\"\r\n"
                              "[C]\r\nBirthday=\"2001-1-1\"\r\n";
    startWith(cards);
    auto* picker = control<QDateEdit>("Birthday");
    EXPECT_EQ(picker->date(), QDate(50, 1, 1));
    for (int person : {1, 2, 0, 2})
        choosePerson(person);
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), cards) << "drawing and switching keep every stored birthday";

    choosePerson(0);
    picker->setDate(QDate(7, 2, 3));
    item("file_save")->trigger();
    EXPECT_EQ(state.store.person(1).Birthday, "00070203");
    EXPECT_EQ(picker->minimumDate(), QDate(1, 1, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(9999, 12, 31));
}

// A card file that could not be read at start stays named, but is never written over.
TEST_F(KeepingCardsTest, AnUnreadableCardFileIsNeverSavedOver) {
    const auto unreadable = startOnPipe("Movrik=\"pipe.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
    ASSERT_EQ(shownKinds(), Strings{"Message"});
    EXPECT_EQ(dialogs.shown()[0].text.rfind(stored(unreadable) + "\r\n", 0), 0u);

    dialogs.answerInput("Zed");
    item("options_new")->trigger();
    dialogs.answerFile(std::nullopt);
    item("file_save")->trigger();
    EXPECT_EQ(shownKinds().back(), "Save") << "saving asks for another file";
    EXPECT_EQ(dialogs.shown().back().caption, "MFileSaveAs");

    // Closing offers to save, and saving again asks for a file; cancelled, it stays open.
    form().show();
    dialogs.answer(Answer::Yes);
    dialogs.answerFile(std::nullopt);
    form().close();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(shownKinds().back(), "Save");

    const auto chosen = root / "chosen.KVE";
    dialogs.answerFile(stored(chosen));
    item("file_save")->trigger();
    EXPECT_EQ(test::readBytes(chosen), "[Zed]\r\n");
    struct stat info {};
    ASSERT_EQ(::lstat(unreadable.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the unreadable file is still what it was";
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Before a language file is applied every menu item has the same empty caption. Save on
// an unreadable card file still asks for another file (it used to call itself for ever).
TEST_F(KeepingCardsTest, SaveWithoutCaptionsStillAsksForAnotherFile) {
    const auto unreadable = startOnPipe("Movrik=\"pipe.KVE\"\r\n");
    ASSERT_EQ(shownKinds(), Strings{"Message"});

    dialogs.answerFile(std::nullopt);
    item("file_save")->trigger();
    EXPECT_EQ(shownKinds(), (Strings{"Message", "Save"})) << "saving asks for another file";
    struct stat info {};
    ASSERT_EQ(::lstat(unreadable.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(KeepingCardsTest, AFileWithoutPersonsIsReportedAndNeverSavedOver) {
    const std::string junk = "PK\x03\x04 not a card file\nat all\n";
    restartWith(junk);
    ASSERT_EQ(shownKinds(), Strings{"Message"});
    EXPECT_EQ(dialogs.shown()[0].text,
              "cards.KVE\r\nThis file holds no persons that can be read: it is no card file, "
              "or its lines are not ended as a card file's lines are.");
    // Such a file counts as not read: saving asks for another file, as Save as does.
    dialogs.answerFile(std::nullopt);
    item("file_save")->trigger();
    EXPECT_EQ(shownKinds().back(), "Save");
    EXPECT_EQ(cardBytes(), junk);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(KeepingCardsTest, SavingAFileWithMorePersonsThanTheStoreHoldsAsksFirst) {
    std::string cards;
    for (int i = 1; i <= 1003; ++i)
        cards += "[P" + std::to_string(i) + "]\r\n";
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        restartWith(cards);
        ASSERT_EQ(state.store.PersonCount(), 1000);
        dialogs.answer(answer);
        item("file_save")->trigger();
        ASSERT_GE(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[1].kind, "YesNo");
        EXPECT_NE(dialogs.shown()[1].text.find("holds 3 persons that were not loaded"),
                  std::string::npos)
            << dialogs.shown()[1].text;
        EXPECT_EQ(cardBytes().size() < cards.size(), answer == Answer::Yes);
    }
}

TEST_F(KeepingCardsTest, ReadOnlyCardAndSettingsFilesAreReportedAndLeftAsTheyAre) {
    startWith("[Anna]\r\n");
    typeAddress("typed");
    ::chmod(cardFile().c_str(), 0444);
    item("file_save")->trigger();
    EXPECT_EQ(cardBytes(), "[Anna]\r\n");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, stored(cardFile()) + "\r\nthe file is read-only");

    const std::string settings = test::readBytes(location.SettingsPath);
    ::chmod(location.SettingsPath.c_str(), 0444);
    dialogs.answer(Answer::No);
    form().close();
    EXPECT_EQ(test::readBytes(location.SettingsPath), settings);
    EXPECT_EQ(dialogs.shown().back().text,
              stored(location.SettingsPath) + "\r\nthe file is read-only");
}

TEST_F(KeepingCardsTest, AnUnreadableSettingsFileIsReportedAndNotWrittenOver) {
    std::filesystem::remove(location.SettingsPath);
    makePipe(location.SettingsPath);
    startWith("[Anna]\r\n");
    ASSERT_FALSE(dialogs.shown().empty());
    const std::string& message = dialogs.shown()[0].text;
    EXPECT_EQ(message.rfind(stored(location.SettingsPath) + "\r\nnot a regular file", 0), 0u);
    EXPECT_NE(message.find("will not write over the file"), std::string::npos) << message;
    form().close();
    struct stat info {};
    ASSERT_EQ(::lstat(location.SettingsPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace movrik
