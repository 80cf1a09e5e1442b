/*
 * Checks how the main window takes its menu captions, tool-button hints and kept message texts
 * from the language file named in movrik.INI, and how the language menu lists the .LNG files of
 * the program folder and switches between them. Each test writes the card file, the settings and
 * any language files into the program folder, then calls start() and inspects form1's controls,
 * state.texts and state.settings. The helpers find controls by object name only. Files therefore
 * have to be in place before start(), which reads them while it builds the windows.
 */
#include "i18n/LangKeyTable.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"
#include "ui/main/LanguageMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace movrik {
namespace {

// The constructor puts a one-person card file, cards.KVE, in the program folder, so every start()
// has cards to load whatever the language case.
class LanguageTest : public test::StartupFixture {
protected:
    LanguageTest() { writeInProgram("cards.KVE", "[Anna]\r\n"); }

    // Writes movrik.INI naming cards.KVE and the given language file; an empty name still writes a
    // Language line, with nothing between the quotes.
    void settings(const std::string& language) {
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"" + language + "\"\r\n");
    }

    // The named object's text is read as a menu title, an action text, a label text or a check box
    // text, tried in that order. A name that resolves to none of these, or to nothing, records a
    // failure and yields an empty string, so the test goes on.
    QString caption(const char* name) const {
        QObject* found = windows.form1->findChild<QObject*>(QLatin1String(name));
        if (auto* menu = qobject_cast<QMenu*>(found))
            return menu->title();
        if (auto* item = qobject_cast<QAction*>(found))
            return item->text();
        if (auto* label = qobject_cast<QLabel*>(found))
            return label->text();
        if (auto* box = qobject_cast<QCheckBox*>(found))
            return box->text();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    // findChild gives null for an unknown name, so only names of existing tool buttons may be
    // passed here.
    QString hint(const char* name) const {
        return windows.form1->findChild<QToolButton*>(QLatin1String(name))->toolTip();
    }
    // Reads the entries straight from form1's language menu on each call, so after a trigger the
    // tests see the current list.
    const std::vector<LanguageMenu::LangEntry>& entries() const {
        return windows.form1->languageMenu().entries();
    }
    // Captions of the entries whose menu item is checked, in menu order; an empty list means no
    // entry is marked as applied.
    QStringList checkedEntries() const {
        QStringList checked;
        for (const auto& entry : entries())
            if (entry.MenuItem->isChecked())
                checked << entry.Caption;
        return checked;
    }
};

// The E- prefix shows that a text came from the file, and the text after it names the key that
// filled the place.
TEST_F(LanguageTest, EveryKeyGoesToItsPlaceAndButtonsTakeTheirTwinsCaptions) {
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "&English"));
    settings("English.LNG");
    windows = start();

    // The menu caption carries an ampersand that the hint of the same key lacks, so bOpenFile
    // shows its menu command's key text without it.
    EXPECT_EQ(caption("file_open"), "&E-MFileOpen");
    EXPECT_EQ(hint("bOpenFile"), "E-MFileOpen");
    EXPECT_EQ(hint("bNew"), "E-MOptionsManNew");
    EXPECT_EQ(hint("bLeft"), "E-Left");
    EXPECT_EQ(hint("bCall"), "E-MOptionsPhoneCall");
    EXPECT_EQ(caption("m_language"), "&E-MLang");
    EXPECT_EQ(caption("tEmail"), "E-EMail");
    EXPECT_EQ(caption("ImageScale"), "E-ImageStretch");
    EXPECT_EQ(state.texts.text("SureToExit"), "E-SureToExit");
    EXPECT_EQ(state.texts.text("Of"), "E-Of");
    EXPECT_NE(state.texts.text(OwnText::PersonsNotLoaded).find("%1"), std::string::npos)
        << "a file without the program's own keys keeps the built-in texts";
    EXPECT_EQ(hint("bResetBirth"), "Make the birthday unknown") << "a built-in text";
    // This field's unknown-birthday text does not come from the E- keys; the test expects exactly
    // this value.
    EXPECT_EQ(windows.form1->findChild<QLineEdit*>(QStringLiteral("BirthDayX"))->text(),
              "Неизвестно");
    // Only English.LNG is in the folder, so there is a single entry; its caption drops the file's
    // ampersand, and it is checked because it is the applied file.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].Caption, "English");
    EXPECT_EQ(checkedEntries(), QStringList{"English"});
}

// Three ways for the settings to give no usable language file. In each, every LangKeyTable place
// and every HintTwinTable button must show non-empty built-in text, and one click on bOpenFile
// must open one dialog.
TEST_F(LanguageTest, WithoutALanguageFileEveryTextIsTheBuiltInEnglishOneAndAClickRunsOneCommand) {
    const struct {
        const char* what;
        const char* settings; // nullptr: no settings file
    } cases[] = {
        {"settings lost", nullptr},
        {"settings naming no language file", "Movrik=\"cards.KVE\"\r\n"},
        {"settings naming a file that is gone",
         "Movrik=\"cards.KVE\"\r\nLanguage=\"gone.LNG\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows and texts are reset so one case's loaded texts cannot carry into the next; the
        // old settings file is removed so the nullptr case really starts without one.
        windows = Windows{};
        state.texts = LangTexts{};
        std::filesystem::remove(programDir() / "movrik.INI");
        if (c.settings != nullptr)
            writeInProgram("movrik.INI", c.settings);
        windows = start();
        // A panel opening during these checks is a failure: the click below may show the file
        // dialog and nothing else.
        windows.form2->setModalScript([](TForm2&) { ADD_FAILURE() << "a panel opened"; });

        // Each place is checked where its target puts the text: Kept texts in state.texts, Caption
        // on the control's caption, Hint on the tool button's tool tip.
        for (const LangPlace& place : LangKeyTable) {
            // Copied so that c_str() hands the helpers a terminated C string.
            const std::string control(place.control);
            switch (place.target) {
            case LangTarget::Kept:
                EXPECT_FALSE(state.texts.text(place.key).empty()) << place.key;
                break;
            case LangTarget::Caption:
                EXPECT_FALSE(caption(control.c_str()).isEmpty()) << place.key;
                break;
            case LangTarget::Hint:
                EXPECT_FALSE(hint(control.c_str()).isEmpty()) << place.key;
                break;
            }
        }
        for (const HintTwin& twin : HintTwinTable)
            EXPECT_FALSE(hint(std::string(twin.button).c_str()).isEmpty()) << twin.button;
        EXPECT_EQ(caption("file_open"), "&Open");
        EXPECT_EQ(hint("bOpenFile"), "Open");
        EXPECT_EQ(state.texts.text("Attention"), "Attention");

        // Each button runs its own command only.
        dialogs.clearShown();
        // The file dialog is answered with cancel, so the click loads nothing; exactly one dialog,
        // of kind Open, must have been shown.
        dialogs.answerFile(std::nullopt);
        windows.form1->findChild<QToolButton*>(QStringLiteral("bOpenFile"))->click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, "Open");
        EXPECT_EQ(dialogs.shown()[0].caption, "Open");
    }
}

// A file holding only its Language line has none of the keys, and every place then reads NotFound
// instead of the built-in English text used when no file applies.
TEST_F(LanguageTest, AFileWithOnlyItsNameSetsEveryPlaceToNotFound) {
    writeInProgram("Bare.lng", "Language=\"Bare\"\r\n");
    settings("Bare.lng");
    windows = start();
    EXPECT_EQ(caption("file_save"), "NotFound");
    EXPECT_EQ(hint("bSaveFile"), "NotFound");
    EXPECT_EQ(hint("bBegin"), "NotFound");
    EXPECT_EQ(state.texts.text("Cancel"), "NotFound");
}

// An empty Language value counts as no file: the built-in English texts stay and the menu lists
// nothing.
TEST_F(LanguageTest, NoLanguageFileLeavesTheBuiltInEnglishTexts) {
    settings("");
    windows = start();
    EXPECT_EQ(caption("file_save"), "&Save");
    EXPECT_EQ(state.texts.text("Cancel"), "Cancel");
    EXPECT_TRUE(entries().empty()) << "the built-in texts are no entry of the menu";
}

// Triggering an entry re-applies every text at once, keeps the bare file name in state.settings,
// moves the check mark, and closing form1 writes that name to movrik.INI.
TEST_F(LanguageTest, ChoosingAnEntryAppliesItAtOnceAndTheSettingsKeepItsBareName) {
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "English"));
    writeInProgram("Russian.LNG",
                   test::everyKeyLanguageFile("R-", {}, {}, "\xd0\xf3\xf1\xf1\xea\xe8\xe9"));
    settings("English.LNG");
    windows = start();
    // Entries follow file-name order, so English.LNG is entry 0 and Russian.LNG entry 1.
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[1].Caption, QStringLiteral("Русский"));

    entries()[1].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&R-MFileOpen");
    EXPECT_EQ(hint("bOpenFile"), "R-MFileOpen");
    EXPECT_EQ(state.texts.text("Of"), "R-Of");
    EXPECT_EQ(state.settings.LanguagePath, "Russian.LNG");
    EXPECT_EQ(checkedEntries(), QStringList{QStringLiteral("Русский")});
    // The status label is rebuilt with the new Of text between the position and the count, both 1
    // for the single card.
    EXPECT_EQ(windows.form1->findChild<QLabel*>("tStatus")->text(), "1 R-Of 1");

    // Closing form1 writes the settings; the line keeps the bare name, quoted and ended by CRLF.
    windows.form1->close();
    EXPECT_NE(test::readBytes(location.SettingsPath).find("Language=\"Russian.LNG\"\r\n"),
              std::string::npos);
}

// The settings name an English.LNG in another folder. Its O- texts win over the program folder's
// English.LNG, and since no entry is that file, no entry is checked.
TEST_F(LanguageTest, ALanguageFileOutsideTheProgramFolderIsAppliedButNoEntryIsChecked) {
    const auto outside =
        root.write("other/English.LNG", test::everyKeyLanguageFile("O-", {}, {}, "English"));
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "English"));
    settings(paths.fromNative(outside));
    windows = start();
    EXPECT_EQ(caption("file_open"), "&O-MFileOpen");
    EXPECT_EQ(state.settings.LanguagePath, paths.fromNative(outside));
    EXPECT_TRUE(checkedEntries().isEmpty());
}

// The shipped files name their locale: the toolkit's own texts (message box buttons, the
// file dialogs) and the birthday picker's dates then follow the chosen language.
TEST_F(LanguageTest, TheShippedFilesGiveTheirOwnTextsAndTheToolkitsLanguage) {
    // The shipped files are copied one at a time, and the card file gives Anna a birthday and
    // Boris none, so both birthday displays can be read.
    const std::filesystem::path shipped = MOVRIK_RESOURCES_DIR "/lang";
    const struct {
        const char* file;
        QString unknown;
        QString yes;
        QString fileName;
        QString month;
    } cases[] = {
        {"English.LNG", QStringLiteral("Unknown"), QStringLiteral("&Yes"),
         QStringLiteral("File &name:"), QStringLiteral("March")},
        {"Russian.LNG", QStringLiteral("Неизвестно"), QStringLiteral("&Да"),
         QStringLiteral("&Имя файла:"), QStringLiteral("марта")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::copy_file(shipped / c.file, programDir() / c.file,
                                   std::filesystem::copy_options::overwrite_existing);
        writeInProgram("cards.KVE", "[Anna]\r\nBirthday=\"19850314\"\r\n[Boris]\r\n");
        settings(c.file);
        // The previous case's windows are dropped before start() builds those of the next
        // language.
        windows = Windows{};
        windows = start();
        // Boris has no birthday, so BirthDayX shows the file's word for unknown.
        windows.form1->DrawPerson("Boris");
        EXPECT_EQ(windows.form1->findChild<QLineEdit*>(QStringLiteral("BirthDayX"))->text(),
                  c.unknown);
        EXPECT_FALSE(hint("bResetBirth").isEmpty());
        // The toolkit's own translations follow the file's locale: QPlatformTheme gives the
        // message-box button, QFileDialog the file dialog's label.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), c.yes);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), c.fileName);
        // Anna's birthday, 19850314, must show the month in the case's form of the name.
        windows.form1->DrawPerson("Anna");
        EXPECT_TRUE(windows.form1->findChild<QDateEdit*>(QStringLiteral("Birthday"))
                        ->text()
                        .contains(c.month));
    }
    // The windows go and the default locale returns to C, so later tests do not inherit the last
    // case's locale.
    windows = Windows{};
    QLocale::setDefault(QLocale::c());
}

// Names are written out of order and in mixed case; the menu must sort them without regard to case
// as a01, B01, b02, C03. Each file's language name is its first three characters.
TEST_F(LanguageTest, TheMenuListsFilesInNameOrderWithoutRegardToCase) {
    for (const char* name : {"b02.LNG", "a01.LNG", "C03.LNG", "B01.LNG"})
        writeInProgram(name, "Language=\"" + std::string(name, 3) + "\"\r\n");
    // A file named only by its extension is hidden on this system and has no name to list.
    writeInProgram(".LNG", "Language=\"hidden\"\r\n");
    settings("");
    windows = start();
    QStringList captions;
    for (const auto& entry : entries())
        captions << entry.Caption;
    EXPECT_EQ(captions, (QStringList{"a01", "B01", "b02", "C03"}));
}

// Twelve files, L10 to L21, and a folder named like a language file: only the first ten files by
// name, L10 to L19, become entries, and the folder none.
TEST_F(LanguageTest, TheMenuListsAtMostTenFilesAndNoFolders) {
    for (int i = 10; i < 22; ++i)
        writeInProgram("L" + std::to_string(i) + ".LNG",
                       "Language=\"Lang " + std::to_string(i) + "\"\r\n");
    std::filesystem::create_directories(programDir() / "Folder.LNG");
    settings("");
    windows = start();
    ASSERT_EQ(entries().size(), 10u);
    EXPECT_EQ(entries().front().Caption, "Lang 10");
    EXPECT_EQ(entries().back().Caption, "Lang 19");
}

// A.LNG and B.LNG share the language name Same, so an entry has to apply its own file and not the
// first file with that name.
TEST_F(LanguageTest, TwoFilesOfOneLanguageNameEachApplyTheirOwnFile) {
    writeInProgram("A.LNG", test::everyKeyLanguageFile("A-", {}, {}, "Same"));
    writeInProgram("B.LNG", test::everyKeyLanguageFile("B-", {}, {}, "Same"));
    writeInProgram("C.LNG", "Language=\"Other\"\r\n");
    settings("C.LNG");
    windows = start();
    ASSERT_EQ(entries().size(), 3u);
    // Entries are A, B, C by file name; entry 1 is B.LNG.
    entries()[1].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&B-MFileOpen");
    EXPECT_EQ(state.settings.LanguagePath, "B.LNG");
    EXPECT_FALSE(entries()[0].MenuItem->isChecked());
    EXPECT_TRUE(entries()[1].MenuItem->isChecked());
    EXPECT_FALSE(entries()[2].MenuItem->isChecked());

    entries()[0].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&A-MFileOpen");
    EXPECT_EQ(state.settings.LanguagePath, "A.LNG");
    EXPECT_TRUE(entries()[0].MenuItem->isChecked());
    EXPECT_FALSE(entries()[1].MenuItem->isChecked());
}

// Gone.LNG is deleted after the menu was built; triggering its entry keeps the English texts and
// the stored path, yet the check mark still moves to Gone.
TEST_F(LanguageTest, AVanishedFileOnlyChangesTheCheckMarks) {
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "English"));
    writeInProgram("Gone.LNG", test::everyKeyLanguageFile("G-", {}, {}, "Gone"));
    settings("English.LNG");
    windows = start();
    std::filesystem::remove(programDir() / "Gone.LNG");
    entries()[1].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&E-MFileOpen");
    EXPECT_EQ(state.settings.LanguagePath, "English.LNG");
    EXPECT_EQ(checkedEntries(), QStringList{"Gone"});
}

} // namespace
} // namespace movrik
