#include "i18n/LangKeyTable.h"
#include "support/LanguageFileText.h"
#include "support/StartupFixture.h"
#include "ui/main/LanguageMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace movrik {
namespace {

class LanguageTest : public test::StartupFixture {
protected:
    LanguageTest() { writeInProgram("cards.KVE", "[Anna]\r\n"); }

    void settings(const std::string& language) {
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"" + language + "\"\r\n");
    }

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
    QString hint(const char* name) const {
        return windows.form1->findChild<QToolButton*>(QLatin1String(name))->toolTip();
    }
    const std::vector<LanguageMenu::LangEntry>& entries() const {
        return windows.form1->languageMenu().entries();
    }
    QStringList checkedEntries() const {
        QStringList checked;
        for (const auto& entry : entries())
            if (entry.MenuItem->isChecked())
                checked << entry.Caption;
        return checked;
    }
};

TEST_F(LanguageTest, EveryKeyGoesToItsPlaceAndButtonsTakeTheirTwinsCaptions) {
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "&English"));
    settings("English.LNG");
    windows = start();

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
    EXPECT_TRUE(hint("bResetBirth").isEmpty());
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].Caption, "English");
    EXPECT_EQ(checkedEntries(), QStringList{"English"});
}

TEST_F(LanguageTest, AFileWithOnlyItsNameSetsEveryPlaceToNotFound) {
    writeInProgram("Bare.lng", "Language=\"Bare\"\r\n");
    settings("Bare.lng");
    windows = start();
    EXPECT_EQ(caption("file_save"), "NotFound");
    EXPECT_EQ(hint("bSaveFile"), "NotFound");
    EXPECT_EQ(hint("bBegin"), "NotFound");
    EXPECT_EQ(state.texts.text("Cancel"), "NotFound");
}

TEST_F(LanguageTest, NoLanguageFileLeavesEveryTextEmpty) {
    settings("");
    windows = start();
    EXPECT_EQ(caption("file_save"), "");
    EXPECT_EQ(state.texts.text("Cancel"), "");
    EXPECT_TRUE(entries().empty());
}

TEST_F(LanguageTest, ChoosingAnEntryAppliesItAtOnceAndTheSettingsKeepItsBareName) {
    writeInProgram("English.LNG", test::everyKeyLanguageFile("E-", {}, {}, "English"));
    writeInProgram("Russian.LNG",
                   test::everyKeyLanguageFile("R-", {}, {}, "\xd0\xf3\xf1\xf1\xea\xe8\xe9"));
    settings("English.LNG");
    windows = start();
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[1].Caption, QStringLiteral("Русский"));

    entries()[1].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&R-MFileOpen");
    EXPECT_EQ(hint("bOpenFile"), "R-MFileOpen");
    EXPECT_EQ(state.texts.text("Of"), "R-Of");
    EXPECT_EQ(state.settings.LanguagePath, "Russian.LNG");
    EXPECT_EQ(checkedEntries(), QStringList{QStringLiteral("Русский")});
    EXPECT_EQ(windows.form1->findChild<QLabel*>("tStatus")->text(), "1 R-Of 1");

    windows.form1->close();
    EXPECT_NE(test::readBytes(location.SettingsPath).find("Language=\"Russian.LNG\"\r\n"),
              std::string::npos);
}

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

TEST_F(LanguageTest, TwoFilesOfOneLanguageNameApplyTheFirstListed) {
    writeInProgram("A.LNG", test::everyKeyLanguageFile("A-", {}, {}, "Same"));
    writeInProgram("B.LNG", test::everyKeyLanguageFile("B-", {}, {}, "Same"));
    writeInProgram("C.LNG", "Language=\"Other\"\r\n");
    settings("C.LNG");
    windows = start();
    ASSERT_EQ(entries().size(), 3u);
    entries()[1].MenuItem->trigger();
    EXPECT_EQ(caption("file_open"), "&A-MFileOpen");
    EXPECT_EQ(state.settings.LanguagePath, "A.LNG");
    EXPECT_TRUE(entries()[0].MenuItem->isChecked());
    EXPECT_FALSE(entries()[1].MenuItem->isChecked());
    EXPECT_FALSE(entries()[2].MenuItem->isChecked());
}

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
