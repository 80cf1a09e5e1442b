/*
 * These tests cover what the main card window shows for a given card file. They check which
 * controls are enabled or hidden, how the picture area and photo slider behave, how unknown or
 * damaged birthdays are kept, and how edits carry over when another person is chosen. The fixture
 * writes none.bmp and notfound.bmp, which the window shows for no picture and for a missing one.
 * It also writes a settings file naming cards.KVE and a small language file, so the status and
 * no-photo texts are known. startWith opens the window on a card text, and choosePerson acts as a
 * user's choice in the name box.
 */
#include "controls/TAdvPicture.h"
#include "state/ProgramState.h"
#include "support/StartupFixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

class CardViewTest : public test::StartupFixture {
protected:
    CardViewTest() {
        writeInProgram("none.bmp", "stand-in");
        writeInProgram("notfound.bmp", "stand-in");
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"t.LNG\"\r\n");
        writeInProgram("t.LNG", "Of=\"of\"\r\nNoPhoto=\"No photo\"\r\n");
    }

    const TForm1& startWith(const std::string& cardFile) {
        startOn(cardFile);
        return *windows.form1;
    }

    template <typename Control> Control* control(const char* name) const {
        auto* found = windows.form1->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    bool enabled(const char* name) const { return control<QWidget>(name)->isEnabled(); }
    bool shown(const char* name) const { return !control<QWidget>(name)->isHidden(); }
    QString text(const char* name) const { return control<QLabel>(name)->text(); }
    QString pictureFile() const {
        return QFileInfo(control<TAdvPicture>("Image")->fileName()).fileName();
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. The
    // signal is emitted by hand, so the window runs its person-change code.
    void choosePerson(int index) {
        auto* box = control<QComboBox>("Name");
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

TEST_F(CardViewTest, TheEmptyCard) {
    startWith("");
    EXPECT_EQ(windows.form1->windowTitle(), QStringLiteral("Моврик v1.4 - cards"));
    EXPECT_EQ(text("tStatus"), "0 of 0");
    // With no person, every field and button is disabled except bNew.
    for (const char* name :
         {"Name",       "Address",    "Birthday",   "Phone",       "HTTP",        "EMail",
          "bCall",      "bSendEMail", "bGoToInet",  "sbPhoneEdit", "sbEmailEdit", "sbInetEdit",
          "bPhoto_add", "bPhoto_del", "bPhoto_chg", "bChange",     "bDelete",     "bBegin",
          "bLeft",      "bRight",     "bEnd"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("bNew"));
    EXPECT_FALSE(shown("Image"));
    EXPECT_FALSE(shown("PhotoBar"));
    EXPECT_TRUE(shown("BirthDayX"));
    EXPECT_EQ(control<QLineEdit>("BirthDayX")->text(), QStringLiteral("Неизвестно"));
    EXPECT_EQ(text("cPhone"), "");
    EXPECT_FALSE(control<QAction>("options_rename")->isEnabled());
}

TEST_F(CardViewTest, APersonWithDataAndNoPicture) {
    startWith("[Anna]\r\nAddress=\"Line 1\"\r\nAddress=\"Line 2\"\r\nPhone=\"1\"\r\n"
              "Phone=\"2\"\r\nEMail=\"a@x\"\r\nBirthday=\"19850314\"\r\n[Boris]\r\n");
    EXPECT_EQ(text("tStatus"), "1 of 2");
    EXPECT_EQ(control<QPlainTextEdit>("Address")->toPlainText(), "Line 1\nLine 2");
    // The counters show one email and no web address, so only bGoToInet of the three action
    // buttons is disabled.
    EXPECT_EQ(control<QComboBox>("Phone")->currentText(), "2") << "the last entry is shown";
    EXPECT_EQ(text("cPhone"), "2");
    EXPECT_EQ(text("cEMail"), "1");
    EXPECT_EQ(text("cHTTP"), "0");
    EXPECT_TRUE(enabled("bCall"));
    EXPECT_TRUE(enabled("bSendEMail"));
    EXPECT_FALSE(enabled("bGoToInet"));
    EXPECT_FALSE(shown("BirthDayX"));
    EXPECT_EQ(control<QDateEdit>("Birthday")->date(), QDate(1985, 3, 14));
    // A person without a picture shows none.bmp, and its tooltip comes from the NoPhoto text of
    // t.LNG.
    EXPECT_EQ(pictureFile(), "none.bmp");
    EXPECT_EQ(control<TAdvPicture>("Image")->toolTip(), "No photo");
    EXPECT_FALSE(enabled("bPhoto_del"));
    EXPECT_FALSE(enabled("bPhoto_chg"));
    EXPECT_TRUE(enabled("bPhoto_add"));
    EXPECT_FALSE(shown("PhotoBar"));
    EXPECT_FALSE(enabled("bBegin"));
    EXPECT_FALSE(enabled("bLeft"));
    EXPECT_TRUE(enabled("bRight"));
    EXPECT_TRUE(enabled("bEnd"));
}

// One's only picture lies in PHOTOS, so it cannot be copied there but can be deleted from there.
// Two's b.bmp lies outside, so the reverse holds. Two pictures give the slider a maximum of 1. The
// missing PHOTOS\gone.jpg shows notfound.bmp and disables both buttons.
TEST_F(CardViewTest, PicturesOnePresentTwoAndMissing) {
    writeInProgram("PHOTOS/a.bmp", "x");
    writeInProgram("b.bmp", "x");
    startWith("[One]\r\nPicture=\"PHOTOS\\a.bmp\"\r\n"
              "[Two]\r\nPicture=\"b.bmp\"\r\nPicture=\"PHOTOS\\gone.jpg\"\r\n");

    EXPECT_EQ(pictureFile(), "a.bmp");
    EXPECT_FALSE(shown("PhotoBar")) << "one picture needs no slider";
    EXPECT_FALSE(enabled("bPhotoCopy2PHOTO"));
    EXPECT_TRUE(enabled("bPhotoDel2PHOTO"));
    EXPECT_TRUE(control<QAction>("options_photo_del2PHOTOS")->isEnabled());

    choosePerson(1);
    EXPECT_EQ(pictureFile(), "b.bmp");
    auto* slider = control<QSlider>("PhotoBar");
    EXPECT_TRUE(shown("PhotoBar"));
    EXPECT_EQ(slider->maximum(), 1);
    EXPECT_TRUE(enabled("bPhotoCopy2PHOTO"));
    EXPECT_FALSE(enabled("bPhotoDel2PHOTO"));
    EXPECT_EQ(control<TAdvPicture>("Image")->toolTip(), "b.bmp\nPHOTOS\\gone.jpg");

    slider->setValue(1);
    EXPECT_EQ(pictureFile(), "notfound.bmp");
    EXPECT_EQ(state.CurrentPhoto, 1);
    EXPECT_FALSE(enabled("bPhotoCopy2PHOTO"));
    EXPECT_FALSE(enabled("bPhotoDel2PHOTO"));
}

TEST_F(CardViewTest, ASliderBeyondTheListShowsTheLastPictureAndChoosingANameRewindsIt) {
    writeInProgram("b.bmp", "x");
    writeInProgram("c.bmp", "x");
    startWith("[One]\r\n[Two]\r\nPicture=\"b.bmp\"\r\nPicture=\"c.bmp\"\r\n");
    auto* slider = control<QSlider>("PhotoBar");
    {
        // The blocker stops the window reacting to the range and value change. This leaves an
        // out-of-range value of 4 for DrawPerson to meet.
        const QSignalBlocker quiet(slider);
        slider->setRange(0, 9);
        slider->setValue(4);
    }
    // Two has two pictures, so DrawPerson clamps the slider to the last index, 1, and shows c.bmp.
    // Choosing the person again rewinds the slider to 0.
    windows.form1->DrawPerson("Two");
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(state.CurrentPhoto, 1);
    EXPECT_EQ(pictureFile(), "c.bmp");

    choosePerson(1);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(pictureFile(), "b.bmp");
}

TEST_F(CardViewTest, EditsAreKeptWhenAnotherPersonIsChosen) {
    startWith("[A]\r\nAddress=\"old\"\r\nPhone=\"1\"\r\n[B]\r\n");
    EXPECT_FALSE(state.CardModified);
    auto* address = control<QPlainTextEdit>("Address");
    address->selectAll();
    QTest::keyClicks(address, "new street");
    EXPECT_TRUE(state.CardModified);

    choosePerson(1);
    // Switching persons writes the edited address back into the store (person 1 is A) and keeps
    // the phone. The next person's empty address then replaces the text.
    EXPECT_EQ(state.store.person(1).AddressLines, Strings{"new street"});
    EXPECT_EQ(state.store.person(1).Phones, Strings{"1"});
    EXPECT_EQ(address->toPlainText(), "");
    choosePerson(0);
    EXPECT_EQ(address->toPlainText(), "new street");
}

// "1985" is too short and 19990231 is not a real date. Both show the unknown field, and the rest
// of the card is still drawn. Neither value is rewritten until a date is picked, which is then
// stored as YYYYMMDD.
TEST_F(CardViewTest, AnUnknownOrDamagedBirthdayStaysUntilADateIsPicked) {
    startWith("[A]\r\nBirthday=\"1985\"\r\n[B]\r\n[C]\r\nBirthday=\"19990231\"\r\n");
    EXPECT_TRUE(shown("BirthDayX"));
    EXPECT_TRUE(enabled("Address")) << "the rest of the card is drawn";
    choosePerson(1);
    EXPECT_EQ(state.store.person(1).Birthday, "1985");
    EXPECT_TRUE(shown("BirthDayX"));
    choosePerson(2);
    EXPECT_TRUE(shown("BirthDayX"));

    control<QDateEdit>("Birthday")->setDate(QDate(2001, 2, 3));
    EXPECT_FALSE(shown("BirthDayX"));
    EXPECT_TRUE(state.CardModified);
    choosePerson(0);
    EXPECT_EQ(state.store.person(3).Birthday, "20010203");
    EXPECT_EQ(state.store.person(2).Birthday, "") << "an unknown birthday stays unknown";
}

TEST_F(CardViewTest, WithoutABirthdayThePickerHoldsTodayNotThePreviousPersonsDate) {
    startWith("[A]\r\nBirthday=\"19850314\"\r\n[B]\r\n");
    auto* picker = control<QDateEdit>("Birthday");
    EXPECT_EQ(picker->date(), QDate(1985, 3, 14));
    // B has no birthday, so the picker is reset to the clock's today instead of keeping A's 1985
    // date. This change alone does not mark the card as modified.
    choosePerson(1);
    EXPECT_EQ(picker->date(), QDate(2024, 6, 15)) << "the test's today";
    EXPECT_EQ(picker->calendarWidget()->selectedDate(), QDate(2024, 6, 15));
    EXPECT_FALSE(picker->text().contains("1985"));
    EXPECT_FALSE(state.CardModified);

    // Picking today in the calendar changes no date, and sets the birthday all the same.
    emit picker->calendarWidget()->clicked(QDate(2024, 6, 15));
    EXPECT_FALSE(shown("BirthDayX"));
    choosePerson(0);
    EXPECT_EQ(state.store.person(2).Birthday, "20240615");

    windows.form1->DrawPerson("");
    EXPECT_EQ(picker->date(), QDate(2024, 6, 15)) << "no person shows no stale date either";
}

// The relative luminance and the contrast of two colours, as the WCAG reckons them.
double luminance(QRgb colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

TEST_F(CardViewTest, TheUnknownBirthdayIsLegible) {
    startWith("[A]\r\n");
    auto* unknown = control<QLineEdit>("BirthDayX");
    ASSERT_FALSE(unknown->isHidden());
    EXPECT_FALSE(unknown->isEnabled());
    const QImage drawn = unknown->grab().toImage();
    // The background is sampled 2 pixels in from the right edge at mid-height. Each pixel is then
    // compared with it as (lighter + 0.05) / (darker + 0.05).
    const QRgb background = drawn.pixel(drawn.width() - 2, drawn.height() / 2);
    // A ratio of 1 means equal colours. The best ratio found over all pixels must reach 4.5, the
    // WCAG minimum for normal text.
    double best = 1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const double a = luminance(drawn.pixel(x, y)), b = luminance(background);
            best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    }
    EXPECT_GE(best, 4.5);
}

TEST_F(CardViewTest, AltWithALetterNoMenuTakesTypesNothingIntoTheAddress) {
    startWith("[A]\r\nAddress=\"street\"\r\n");
    auto* address = control<QPlainTextEdit>("Address");
    address->setFocus();
    address->moveCursor(QTextCursor::End);
    // Alt+Q and Alt+Shift+J open no menu and must not type their letters. Only the plain S lands,
    // giving "streets".
    QTest::keyClick(address, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(address, Qt::Key_J, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(address, Qt::Key_S);
    EXPECT_EQ(address->toPlainText(), "streets");
}

TEST_F(CardViewTest, TwoPersonsOfOneNameShowTheLater) {
    startWith("[X]\r\nPhone=\"first\"\r\n[Y]\r\n");
    // Appending a second X makes person 3. DrawPerson("X") then picks the later of the two, shows
    // its phone, and disables moving right because it is the last person.
    state.store.appendPerson("X");
    state.store.person(3).Phones = {"later"};
    windows.form1->DrawPerson("X");
    EXPECT_EQ(state.store.CurrentPerson(), 3);
    EXPECT_EQ(control<QComboBox>("Phone")->currentText(), "later");
    EXPECT_EQ(text("tStatus"), "3 of 3");
    EXPECT_FALSE(enabled("bRight"));
    EXPECT_TRUE(enabled("bLeft"));
}

TEST_F(CardViewTest, BytesTheCodePageLacksSurviveDrawingAndSaving) {
    // 0x98 is a byte the code page has no character for. Drawing A and then switching away writes
    // the fields back, and the stored bytes must still hold 0x98.
    startWith("[A]\r\nAddress=\"x\x98y\"\r\nPhone=\"\x98\"\r\n[B]\r\n");
    choosePerson(1);
    EXPECT_EQ(state.store.person(1).AddressLines, Strings{"x\x98y"});
    EXPECT_EQ(state.store.person(1).Phones, Strings{"\x98"});
}

TEST_F(CardViewTest, UnusablePicturesLeaveThePictureAreaEmptyWithoutAMessage) {
    // A folder named like a picture, a file that is not a picture, and a removed none.bmp must
    // each leave the picture area empty. No message may appear, and the rest of the card must stay
    // usable.
    std::filesystem::create_directories(programDir() / "PHOTOS" / "folder.jpg");
    writeInProgram("damaged.jpg", "not a picture");
    std::filesystem::remove(programDir() / "none.bmp");
    startWith("[NoPicture]\r\n[Folder]\r\nPicture=\"PHOTOS\\folder.jpg\"\r\n"
              "[Damaged]\r\nPicture=\"damaged.jpg\"\r\n");
    for (int person = 0; person < 3; ++person) {
        choosePerson(person);
        EXPECT_FALSE(control<TAdvPicture>("Image")->hasPicture()) << person;
        EXPECT_TRUE(enabled("Address"));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace movrik
