// Import vCard and Export vCard of the File menu, as a user runs them.
#include "data/PersonStore.h"
#include "data/PersonUid.h"
#include "platform/qt/CodePageEncoding.h"
#include "platform/qt/QtDialogs.h"
#include "support/CardWindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using test::readBytes;

// "Анна Петрова" and her address as the card file holds them (Windows-1251).
const std::string AnnaPetrova = "\xc0\xed\xed\xe0 \xcf\xe5\xf2\xf0\xee\xe2\xe0";

// A vCard 2.1 card as Android phones export it: UTF-8 in quoted-printable.
const std::string Android21 =
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=9F=D0=B5=D1=82=D1=80=D0=BE=D0=B2=D0=B0;=D0=90="
    "D0=BD=D0=BD=D0=B0;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=90=D0=BD=D0=BD=D0=B0 =D0=9F=D0=B5=D1=82=D1=80="
    "\r\n=D0=BE=D0=B2=D0=B0\r\n"
    "TEL;CELL:+7 921 555-98-76\r\n"
    "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;=D1=83=D0=BB. =D0=A1=D0=B0=D0=B4=D0=BE=D0="
    "B2=D0=B0=D1=8F, =D0=B4. "
    "12;=D0=A1=D0=B0=D0=BD=D0=BA=D1=82-=D0=9F=D0=B5=D1=82=D0=B5=D1=80=D0=B1="
    "D1=83=D1=80=D0=B3;;191023;=D0=A0=D0=BE=D1=81=D1=81=D0=B8=D1=8F\r\n"
    "BDAY:1985-03-14\r\nEND:VCARD\r\n";

// Runs the File menu's vCard commands on a card window fixture whose dialogs answer from a queue
// and record what they showed, in order. Answers must be queued before press, since the command
// shows its dialogs while it runs.
class VCardCommandsTest : public test::CardWindowFixture {
protected:
    // Imports the file through the menu, the file dialog answered with it.
    void importFile(const std::filesystem::path& file) {
        // The file dialog's answer is the native path turned into the program's own path form.
        dialogs.answerFile(paths.fromNative(file));
        press("file_import_vcard");
    }

    // The last dialog shown, which in these tests is the closing summary or error.
    const test::ScriptedDialogs::Shown& lastShown() const { return dialogs.shown().back(); }
};

TEST_F(VCardCommandsTest, ImportsAnAndroidCardWithTheRightLetters) {
    startWith("[Boris]\r\n");
    // The card's FN value ends in "=" and goes on after a line break: a quoted-printable soft
    // break, which the import must join to get one name.
    const auto vcf = root.write("in/contacts.vcf", Android21);
    importFile(vcf);

    // The new person is added after the existing one and stored in the card file's code page, as
    // the bytes of AnnaPetrova.
    EXPECT_EQ(storeNames(), (Strings{"Boris", AnnaPetrova}));
    const TMovrik& anna = state.store.person(2);
    // ADR parts are PO box, extended address, street, locality, region, postal code and country.
    // The import makes the street the first line, the postal code and locality the second, and the
    // country the third, and drops the empty parts.
    EXPECT_EQ(anna.AddressLines,
              (Strings{"\xf3\xeb. \xd1\xe0\xe4\xee\xe2\xe0\xff, \xe4. 12",
                       "191023 \xd1\xe0\xed\xea\xf2-\xcf\xe5\xf2\xe5\xf0\xe1\xf3\xf0\xe3",
                       "\xd0\xee\xf1\xf1\xe8\xff"}));
    EXPECT_EQ(anna.Phones, Strings{"+7 921 555-98-76"});
    // The birthday loses its hyphens: 1985-03-14 becomes 19850314.
    EXPECT_EQ(anna.Birthday, "19850314");
    // The name box shows the same name decoded back into Unicode.
    EXPECT_EQ(nameBoxItems(*windows.form1),
              (QStringList{QStringLiteral("Boris"), QStringLiteral("Анна Петрова")}));
    EXPECT_TRUE(state.CardModified);

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Open");
    EXPECT_EQ(dialogs.shown()[0].caption, "Import vCard...");
    // The filter is written as description|pattern pairs, with several patterns joined by ';'.
    EXPECT_EQ(dialogs.shown()[0].text, "vCard files|*.vcf;*.VCF|AllFiles|*.*");
    EXPECT_EQ(lastShown().kind, "Information");
    EXPECT_EQ(lastShown().caption, "Import vCard...");
    EXPECT_EQ(lastShown().text,
              paths.fromNative(vcf) + "\r\nPersons imported: 1. Replaced: 0. Not replaced: 0.");
    // The import marks the card file modified but leaves writing it to a later save.
    EXPECT_EQ(readBytes(programDir() / "cards.KVE"), "[Boris]\r\n") << "nothing saved yet";
}

TEST_F(VCardCommandsTest, AsksBeforeReplacingAndNamesWhatCouldNotBeKept) {
    // Anna and Boris carry UIDs that the vCards repeat, so those cards count as the same persons.
    startWith("[Anna]\r\nPhone=\"old\"\r\nUID=\"a-1\"\r\n[Boris]\r\nUID=\"b-1\"\r\n");
    // Changed cards of Anna and Boris (their UIDs tell), and another Anna.
    const auto vcf = root.write(
        "in/x.vcf", "BEGIN:VCARD\r\nFN:Anna\r\nTEL:new\r\nUID:a-1\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nFN:Boris\r\nTEL:2\r\nUID:b-1\r\nEND:VCARD\r\n"
                    // A name the code page cannot hold at all, and one it holds in part.
                    "BEGIN:VCARD\r\nFN:\xE5\xBC\xA0\xE4\xBC\x9F\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nFN:Clara \xF0\x9F\x8C\xB8\r\nTEL:+1 \xE2\x98\x8E 555\r\n"
                    "BDAY:--0704\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nFN:Anna\r\nTEL:other\r\nEND:VCARD\r\n"
                    "BEGIN:VCARD\r\nFN:Cut short\r\n");
    // The card file stays Windows-1251: converting it is declined.
    dialogs.answer(Answer::No);
    // The replace questions follow card order: Anna's is answered No, so she keeps her old phone,
    // and Boris's Yes, so he takes the new one.
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes);
    importFile(vcf);

    // Clara keeps only the letters the code page holds, and the second card named Anna, which has
    // no UID, is stored as Anna (2). The cut-short card and the one whose name cannot be held are
    // left out.
    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara", "Anna (2)"}));
    EXPECT_EQ(state.store.person(1).Phones, Strings{"old"});
    EXPECT_EQ(state.store.person(2).Phones, Strings{"2"});
    // The phone sign that the code page cannot hold is dropped, leaving the two spaces around it.
    EXPECT_EQ(state.store.person(3).Phones, Strings{"+1  555"});
    EXPECT_EQ(state.store.person(4).Phones, Strings{"other"});
    EXPECT_EQ(dialogs.shown()[1].kind, "YesNo");
    EXPECT_NE(dialogs.shown()[1].text.find("Convert the card file to UTF-8"), std::string::npos);
    // Several cards: each question also offers an answer for all of them.
    EXPECT_EQ(dialogs.shown()[2].kind, "YesNoToAll");
    EXPECT_EQ(dialogs.shown()[2].text, "Anna\r\nPersonAlreadyExists");
    EXPECT_EQ(dialogs.shown()[3].text, "Boris\r\nPersonAlreadyExists");
    // Counts: imported 2 (Clara and Anna (2)), replaced 1 (Boris), not replaced 1 (Anna); the
    // birthday without a year, --0704, is named as not kept.
    EXPECT_EQ(lastShown().text,
              paths.fromNative(vcf) +
                  "\r\nPersons imported: 2. Replaced: 1. Not replaced: 1."
                  "\r\nAlready in the card file, not replaced:\r\n- Anna"
                  "\r\nImported under another name, as the card file holds another person of "
                  "the same name:\r\n- Anna (2)"
                  "\r\nCards skipped because they are damaged or have no name: 1."
                  "\r\nCards skipped because the card file's code page cannot hold their names: 1."
                  "\r\n\r\nValues that could not be kept:"
                  "\r\n- birthday without a year:\r\n  Clara (--0704)"
                  "\r\n- characters the card file's code page cannot hold:\r\n  Clara"
                  "\r\n\r\nTo keep such characters, the card file must be in UTF-8: let the "
                  "program convert it when it asks, or import with --convert-to-utf8 on the "
                  "command line."
                  "\r\nThese names lost letters; each is shown as the card gave it, then as "
                  "it is kept:\r\nClara \xF0\x9F\x8C\xB8 \u2192 Clara");
    // All three queued answers were asked for, so no question was skipped and none was added.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(VCardCommandsTest, TheSummaryNamesEveryPersonWhoLostCharactersAndFitsTheScreen) {
    startWith("");
    // A card the code page cannot name makes a line longer than the box is wide.
    std::string vcf = "BEGIN:VCARD\r\nFN:\xE2\x98\x85\r\nEND:VCARD\r\n";
    // Each of the 300 names loses its star, so the summary lists 300 names, one per line with a
    // two-space indent; the first card's name is the star alone, and that card is skipped.
    for (int i = 1; i <= 300; ++i)
        vcf += "BEGIN:VCARD\r\nFN:Person " + std::to_string(i) + " \xE2\x98\x85\r\nEND:VCARD\r\n";
    // The card file stays Windows-1251: converting it is declined.
    dialogs.answer(Answer::No);
    importFile(root.write("in/stars.vcf", vcf));
    const std::string& summary = lastShown().text;
    for (int i = 1; i <= 300; ++i)
        EXPECT_NE(summary.find("\r\n  Person " + std::to_string(i) + "\r\n"), std::string::npos)
            << i;

    // The box shows the first lines, wrapped where they are long; the whole summary is
    // under its details button.
    const auto box = QtDialogs(codePages).messageBox(QMessageBox::Information, lastShown().caption,
                                                     summary, QMessageBox::Ok);
    // The box text keeps at most 21 line breaks, that is 22 lines, while the details hold as many
    // line breaks as the whole summary.
    EXPECT_LE(box->text().count(QLatin1Char('\n')), 21);
    EXPECT_EQ(box->detailedText().count(QLatin1Char('\n')),
              static_cast<qsizetype>(std::count(summary.begin(), summary.end(), '\n')));
    box->show();
    const QRect screen = box->screen()->availableGeometry();
    // The shown box must fit within the screen's available height.
    EXPECT_LE(box->height(), screen.height());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // Every line can be read: wrapped within the box, or no wider than the text's room.
    for (const QString& line : box->text().split(QLatin1Char('\n')))
        EXPECT_TRUE(label->wordWrap() ||
                    label->fontMetrics().horizontalAdvance(line) <= label->width())
            << line.toStdString();
    // The label is at least 420 pixels wide and ends within the box.
    EXPECT_GE(label->width(), 420);
    EXPECT_LE(label->geometry().right(), box->width());
}

TEST_F(VCardCommandsTest, AFileWithoutCardsOrUnreadableChangesNothing) {
    startWith("[Anna]\r\n");
    // The length 10 keeps the bytes after the leading zero byte, where a constructor from a C
    // string would stop.
    const auto junk = root.write("in/junk.vcf", std::string("\x00\x01\xff binary", 10));
    importFile(junk);
    EXPECT_EQ(lastShown().text,
              paths.fromNative(junk) + "\r\nThe file holds no vCards; nothing was imported.");

    importFile(root / "in" / "missing.vcf");
    EXPECT_EQ(lastShown().caption, "Error");
    // rfind from position 0 matches only at the start, so this checks that the error text begins
    // with the path and a line break.
    EXPECT_EQ(lastShown().text.rfind(paths.fromNative(root / "in" / "missing.vcf") + "\r\n", 0),
              0u);
    EXPECT_EQ(storeNames(), Strings{"Anna"});
    // Neither attempt marks the card file modified.
    EXPECT_FALSE(state.CardModified);
}

TEST_F(VCardCommandsTest, AnImportBeyondTheStoreLimitSaysHowManyWereLeftOut) {
    std::string cards;
    // Capacity - 1 persons leave room for one more: of the 10000 cards one is imported and 9999
    // are reported left out.
    for (int i = 1; i < PersonStore::Capacity; ++i)
        cards += "[P" + std::to_string(i) + "]\r\n";
    startWith(cards);
    std::string vcf;
    for (int i = 0; i < 10000; ++i)
        vcf += "BEGIN:VCARD\r\nFN:New " + std::to_string(i) + "\r\nEND:VCARD\r\n";
    importFile(root.write("in/many.vcf", vcf));
    EXPECT_EQ(state.store.PersonCount(), PersonStore::Capacity);
    EXPECT_NE(lastShown().text.find("Persons imported: 1. "), std::string::npos);
    EXPECT_NE(lastShown().text.find("persons left out: 9999."), std::string::npos);
}

TEST_F(VCardCommandsTest, ExportsThePersonsChosenOnTheSelectionPanel) {
    startWith("[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n[Clara]\r\nEMail=\"c@example.org\"\r\n");
    const auto out = root / "out" / "chosen.vcf";
    std::filesystem::create_directories(out.parent_path());
    dialogs.answerFile(paths.fromNative(out));
    std::string title;
    Strings shownButtons;
    // The script runs when the selection dialog opens modally: it records the title and which of
    // the three buttons show, picks two rows, and presses Export.
    windows.form2->setModalScript([&](TForm2& dialog) {
        title = dialog.windowTitle().toStdString();
        for (const char* name : {"bExport", "bImport", "bDelete"})
            if (!dialog.findChild<QPushButton*>(QLatin1String(name))->isHidden())
                shownButtons.emplace_back(name);
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("PersonList"));
        // Rows are clicked in the order 2 then 0, yet the file holds Anna before Clara, so export
        // follows list order and not the order of choosing; plain clicks add to the choice.
        for (const int row : {2, 0})
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, 0)).center());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bExport")),
                          Qt::LeftButton);
    });
    press("file_export_vcard");

    EXPECT_EQ(title, "Export vCard...");
    EXPECT_EQ(shownButtons, Strings{"bExport"});
    EXPECT_EQ(dialogs.shown()[0].kind, "Save");
    // Each card is written as version 3.0 with FN, an N holding the name as the given name, the
    // fields the person has, and a UID derived from the card file name and the person's name.
    EXPECT_EQ(readBytes(out), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nN:;Anna;;;\r\nTEL:1\r\n"
                              "UID:" +
                                  derivedUid("cards.KVE", "Anna") +
                                  "\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Clara\r\nN:;Clara;;;\r\n"
                                  "EMAIL:c@example.org\r\nUID:" +
                                  derivedUid("cards.KVE", "Clara") + "\r\nEND:VCARD\r\n");
    // After the export no person stays selected in the list.
    for (int i = 0; i < state.personList.count(); ++i)
        EXPECT_FALSE(state.personList.isSelected(i));
    EXPECT_EQ(readBytes(programDir() / "cards.KVE"),
              "[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n[Clara]\r\nEMail=\"c@example.org\"\r\n");
    // Exporting changes neither the card file nor the transfer file path.
    EXPECT_EQ(state.transfer.TransferFilePath(), "cards.KVE") << "no card file transfer";
}

TEST_F(VCardCommandsTest, ExportAsksBeforeReplacingAFileThatExists) {
    startWith("[Anna]\r\n");
    const auto out = root.write("out.vcf", "the user's own contacts");
    windows.form2->setModalScript([](TForm2& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bSelAll")),
                          Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bExport")),
                          Qt::LeftButton);
    });
    // The first pass declines the replace question, and the file must stay as it was; the second
    // pass accepts.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.answerFile(paths.fromNative(out));
        dialogs.answer(answer);
        // Clearing the record each pass makes index 0 the Save dialog and index 1 the replace
        // question of that pass.
        dialogs.clearShown();
        press("file_export_vcard");
        EXPECT_EQ(dialogs.shown().at(1).kind, "YesNo");
        EXPECT_EQ(dialogs.shown().at(1).text,
                  paths.fromNative(out) + "\r\nThis file already exists. Replace it?");
        if (answer == Answer::No)
            EXPECT_EQ(readBytes(out), "the user's own contacts");
    }
    // The export ends saying how many persons went where.
    EXPECT_EQ(lastShown().kind, "Information");
    EXPECT_EQ(lastShown().text, paths.fromNative(out) + "\r\nPersons exported: 1.");
    EXPECT_EQ(readBytes(out), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nN:;Anna;;;\r\nUID:" +
                                  derivedUid("cards.KVE", "Anna") + "\r\nEND:VCARD\r\n");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(VCardCommandsTest, ExportWithNothingChosenOrCancelledWritesNothing) {
    startWith("[Anna]\r\n");
    const auto out = root / "out.vcf";
    dialogs.answerFile(paths.fromNative(out));
    // Export is pressed without anyone chosen.
    windows.form2->setModalScript([](TForm2& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bExport")),
                          Qt::LeftButton);
    });
    press("file_export_vcard");
    // nullopt answers the save dialog as cancelled.
    dialogs.answerFile(std::nullopt);
    press("file_export_vcard");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(VCardCommandsTest, ExportThenImportGivesBackEveryField) {
    // The bytes begin with the JPEG start and APP0 markers, followed by filler; only bytes are
    // compared later, so no real picture is needed.
    const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(2000, '\x05');
    writeInProgram("PHOTOS/anna.jpg", jpeg);
    // The person has an empty address line, one with leading spaces, a web address with a comma, a
    // picture entry whose file does not exist and one that does, and a 29 February birthday.
    const std::string person =
        "[" + AnnaPetrova +
        "]\r\nAddress=\"\xf3\xeb. \xd1\xe0\xe4\xee\xe2\xe0\xff, 12; "
        "\xea\xe2. 5\"\r\nAddress=\"\"\r\nAddress=\"  \xd0\xee\xf1\xf1\xe8\xff\"\r\n"
        "Phone=\"+7 812 555-12-34\"\r\nPhone=\"+7 921 555\"\r\n"
        "EMail=\"anna@example.ru\"\r\nHTTP=\"http://example.ru/a,b\"\r\n"
        "Picture=\"missing.jpg\"\r\nPicture=\"PHOTOS\\anna.jpg\"\r\n"
        "Birthday=\"20000229\"\r\n";
    startWith(person + "[John]\r\n");
    const auto vcf = root / "all.vcf";
    dialogs.answerFile(paths.fromNative(vcf));
    windows.form2->setModalScript([](TForm2& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bSelAll")),
                          Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bExport")),
                          Qt::LeftButton);
    });
    press("file_export_vcard");

    // The card file is started over empty, so every field must come back from the vCard file
    // alone.
    startWith("");
    importFile(vcf);
    ASSERT_EQ(storeNames(), (Strings{AnnaPetrova, "John"}));
    const TMovrik& anna = state.store.person(1);
    // The empty and indented address lines come back in their places, unchanged.
    EXPECT_EQ(anna.AddressLines, (Strings{"\xf3\xeb. \xd1\xe0\xe4\xee\xe2\xe0\xff, 12; \xea\xe2. 5",
                                          "", "  \xd0\xee\xf1\xf1\xe8\xff"}));
    EXPECT_EQ(anna.Phones, (Strings{"+7 812 555-12-34", "+7 921 555"}));
    EXPECT_EQ(anna.EMails, Strings{"anna@example.ru"});
    EXPECT_EQ(anna.WebAddresses, Strings{"http://example.ru/a,b"});
    EXPECT_EQ(anna.Birthday, "20000229");
    // The missing picture is dropped. The existing one is stored under PHOTOS, named after the
    // person and with the same bytes, while the original file stays where it was.
    ASSERT_EQ(anna.Pictures.size(), 1u);
    EXPECT_EQ(anna.Pictures[0], "PHOTOS\\" + AnnaPetrova + ".jpg");
    EXPECT_EQ(readBytes(paths.resolve(anna.Pictures[0])), jpeg);
    EXPECT_EQ(readBytes(programDir() / "PHOTOS" / "anna.jpg"), jpeg);
    // The UID derived at export is carried through the vCard and kept on import.
    EXPECT_EQ(anna.Uid, derivedUid("cards.KVE", AnnaPetrova));
}

} // namespace
} // namespace movrik
