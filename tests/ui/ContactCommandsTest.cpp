// The web, mail, dial, help and About commands of the card, with the desktop and the
// serial ports scripted.
#include "ui/main/ContactCommands.h"
#include "controls/TAdvPicture.h"
#include "controls/TQelScrollText.h"
#include "controls/TQelURLex.h"
#include "i18n/LangFile.h"
#include "i18n/LangKeyTable.h"
#include "platform/DeviceSerialPorts.h"
#include "platform/qt/CodePage.h"
#include "support/LanguageFileText.h"
#include "support/PseudoTerminal.h"
#include "support/ScopedEnvironment.h"
#include "support/StartupFixture.h"
#include "ui/dialog/AboutPanel.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace movrik {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const fs::path Resources = MOVRIK_RESOURCES_DIR;

// Builds on StartupFixture, whose desktop, dialogs, serialPorts, state, paths and windows members
// the tests below script and inspect; press() triggers a control by its object name.
class ContactCommandsTest : public test::StartupFixture {
protected:
    // Runs before any start, so the two picture files already lie in the program folder and the
    // test language is in place when a test calls startOn; with that language, titles come out as
    // key names prefixed by "T-" (e.g. "T-MHelpAbout") while message captions read "Attention".
    ContactCommandsTest() {
        writeInProgram("none.bmp", "stand-in");
        writeInProgram("notfound.bmp", "stand-in");
        useEveryKeyLanguage("T-", {{"Attention", "Attention"}});
    }

    // Anna, shown, with one entry in the list of the field.
    void showAnnaWith(Strings TMovrik::*list, const std::string& entry) {
        // The document starts with one empty section; the chosen list is then overwritten and the
        // card drawn again, so the buttons act on the new entry rather than on anything loaded
        // from the document.
        startOn("[Anna]\r\n");
        // The member pointer picks which list (web addresses, mail addresses or phones) is
        // replaced, always with exactly one entry.
        state.store.person(1).*list = {entry};
        windows.form1->DrawPerson("Anna");
    }
    std::string fileUrl(const fs::path& file) const {
        // Percent-encoded file URL, the form in which desktop.opened records help files and
        // manuals.
        return QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded().toStdString();
    }
};

// --- The web button --------------------------------------------------------------------

TEST_F(ContactCommandsTest, TheWebButtonOpensWebAndMailAddressesAddingHttpWhereTheSchemeIsMissing) {
    const struct {
        std::string shown;
        std::string opened;
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"  www.example.org  ", "http://www.example.org"},
        {"example.org:8080/cards", "http://example.org:8080/cards"},
        {"http://www.example.ru/anna", "http://www.example.ru/anna"},
        {"https://example.org/~john", "https://example.org/~john"},
        {"HTTPS://example.org/", "https://example.org/"},
        {"ftp://ftp.example.org/pub", "ftp://ftp.example.org/pub"},
        {"mailto:anna@example.ru", "mailto:anna@example.ru"},
        {"www.example.org/a page", "http://www.example.org/a%20page"},
        {"www.example.org/" + std::string(10000, 'a'),
         "http://www.example.org/" + std::string(10000, 'a')},
    };
    for (const auto& c : cases) {
        // The trace is cut to 60 characters so the 10000-character case stays readable in a
        // failure report.
        SCOPED_TRACE(c.shown.substr(0, 60));
        showAnnaWith(&TMovrik::WebAddresses, c.shown);
        // The desktop records every opening across iterations, so it is emptied to compare only
        // this press.
        desktop.opened.clear();
        press("bGoToInet");
        EXPECT_EQ(desktop.opened, Strings{c.opened});
        // An address that opens raises no message at all.
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(ContactCommandsTest, CharactersAShellWouldReadReachTheBrowserOnlyEncoded) {
    showAnnaWith(&TMovrik::WebAddresses, "www.example.org/$(rm -rf ~);`id` \"x\" 'y' a&b|c>d");
    press("bGoToInet");
    ASSERT_EQ(desktop.opened.size(), 1u);
    const std::string& opened = desktop.opened[0];
    // rfind with position 0 is a prefix test: the scheme and host must come through unchanged.
    EXPECT_EQ(opened.rfind("http://www.example.org/", 0), 0u) << opened;
    // None of these characters may reach the browser raw; quotes, backticks, blanks, pipes and
    // angle brackets must all be percent-encoded.
    EXPECT_EQ(opened.find_first_of(" \"`\n\r\t<>|\\{}^"), std::string::npos) << opened;
    // Decoding the opened URL gives back the stored path exactly, so the encoding changes how the
    // address is passed but not what it names.
    EXPECT_EQ(QUrl::fromEncoded(QByteArray::fromStdString(opened)).path().toStdString(),
              "/$(rm -rf ~);`id` \"x\" 'y' a&b|c>d");
}

TEST_F(ContactCommandsTest, TheWebButtonOpensNoFileLocalPathOrOtherSchemeAndSaysSo) {
    // Refused are the file scheme in any case, local, home-relative and relative paths, network
    // and drive paths, script schemes, smb, http without a host, a host containing a blank, and an
    // address hiding a second line.
    const std::string refused[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "/etc/passwd",
        "~/secret.txt",
        "./run.sh",
        "\\\\server\\share\\x.exe",
        "C:\\Windows\\notepad.exe",
        "javascript:alert(1)",
        "smb://server/share",
        "vbscript:run",
        "http:///etc/passwd",
        "http://exa mple.org/",
        "www.example.org\nfile:///etc/passwd",
    };
    for (const std::string& shown : refused) {
        SCOPED_TRACE(shown);
        showAnnaWith(&TMovrik::WebAddresses, shown);
        // Messages accumulate over the loop, so the count before the press is kept and exactly one
        // new message is expected.
        const std::size_t before = dialogs.shown().size();
        press("bGoToInet");
        EXPECT_TRUE(desktop.opened.empty());
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        const auto& message = dialogs.shown().back();
        EXPECT_EQ(message.caption, "Attention");
        // The message is the stored address converted through the code page, a CRLF, then the
        // AddressNotOpened text.
        EXPECT_EQ(message.text, codePage.encode(QString::fromStdString(shown)) + "\r\n" +
                                    state.texts.text(OwnText::AddressNotOpened));
    }
}

TEST_F(ContactCommandsTest, ALongRefusedAddressIsShortenedInTheMessage) {
    showAnnaWith(&TMovrik::WebAddresses, "file:///" + std::string(10000, 'x'));
    press("bGoToInet");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const std::string& text = dialogs.shown()[0].text;
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "file:///" + std::string(192, 'x') + "...");
}

// --- The mail button -------------------------------------------------------------------

TEST_F(ContactCommandsTest, TheMailButtonWritesToTheAddressWithNothingAddedToIt) {
    // The stored address becomes the path of a mailto URL with ?, =, &, %, blanks, quotes and +
    // percent-encoded, so a stored "?cc=...&subject=..." stays part of the address and never
    // becomes extra mail fields.
    const struct {
        std::string shown;
        std::string opened;
    } cases[] = {
        {"anna@example.ru", "mailto:anna@example.ru"},
        {"anna@example.ru?cc=boss@example.org&subject=hi",
         "mailto:anna@example.ru%3Fcc%3Dboss@example.org%26subject%3Dhi"},
        {"100%@example.org", "mailto:100%25@example.org"},
        {"a b\"c@example.org", "mailto:a%20b%22c@example.org"},
        {"john+cards@example.org", "mailto:john%2Bcards@example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        showAnnaWith(&TMovrik::EMails, c.shown);
        desktop.opened.clear();
        press("bSendEMail");
        EXPECT_EQ(desktop.opened, Strings{c.opened});
        // The mail program reads back exactly the stored address.
        EXPECT_EQ(QUrl::fromEncoded(QByteArray::fromStdString(c.opened)).path().toStdString(),
                  c.shown);
    }
}

// With both fields filled, each button opens its own kind of address, and the recorded order
// follows the order of the presses.
TEST_F(ContactCommandsTest, TheButtonsAreToldApartByTheirHints) {
    startOn("[Anna]\r\nEMail=\"anna@example.ru\"\r\nHTTP=\"www.example.org\"\r\n");
    press("bSendEMail");
    press("bGoToInet");
    EXPECT_EQ(desktop.opened, (Strings{"mailto:anna@example.ru", "http://www.example.org"}));
}

// --- The call button -------------------------------------------------------------------

TEST_F(ContactCommandsTest, TheCallButtonDialsTheDigitsWithTheDiallingSettings) {
    // Dial mode "1" gives pulse dialling (ATDP); any other value, including "" and "abc", gives
    // tone (ATDT). Port setting n selects port n+1, while "" and "x" fall back to port 1. Only
    // digits are dialled: "+7 (921) 555-98-76" becomes 79215559876, "8-800 call me" becomes 8800,
    // and a phone with no digits dials an empty number.
    const struct {
        const char* dialMode;
        const char* modemPort;
        std::string phone;
        int port;
        std::string command;
    } cases[] = {
        {"0", "0", "+7 (921) 555-98-76", 1, "ATDT79215559876\r\n"},
        {"", "", "123", 1, "ATDT123\r\n"},
        {"1", "2", "123", 3, "ATDP123\r\n"},
        {"0", "3", "8-800 call me", 4, "ATDT8800\r\n"},
        {"abc", "x", "no digits at all", 1, "ATDT\r\n"},
        {"0", "0", std::string(1000, '9'), 1, "ATDT" + std::string(1000, '9') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.substr(0, 40));
        showAnnaWith(&TMovrik::Phones, c.phone);
        state.settings.DialModeSetting = c.dialMode;
        state.settings.ModemPortSetting = c.modemPort;
        serialPorts.written.clear();
        press("bCall");
        // Exactly two writes per call: the dial command, then the ATH hang-up on the same
        // connection.
        ASSERT_EQ(serialPorts.written.size(), 2u);
        EXPECT_EQ(serialPorts.written[0].port, c.port);
        EXPECT_EQ(serialPorts.written[0].bytes, c.command);
        EXPECT_EQ(serialPorts.written[1].bytes, "ATH\r\n");
        // After dialling, the user is told to pick up the phone in an information message.
        EXPECT_EQ(dialogs.shown().back().kind, "Information");
        EXPECT_EQ(dialogs.shown().back().text, "Pick up phone");
    }
}

// Setting "2" opens port 3; "-1" lies outside the list, so the second call opens port 3 again
// instead of falling back to port 1.
TEST_F(ContactCommandsTest, APortSettingOutsideTheListKeepsThePortOfTheLastCall) {
    showAnnaWith(&TMovrik::Phones, "5");
    state.settings.ModemPortSetting = "2";
    press("bCall");
    state.settings.ModemPortSetting = "-1";
    press("bCall");
    EXPECT_EQ(serialPorts.opened, (std::vector<int>{3, 3}));
    EXPECT_EQ(windows.form1->contactCommands().dialer().Confirm, false);
}

// Setting "1" selects COM2, which is missing here; the dialler's message names both the port and
// its device /dev/ttyS1, counting ports from 1 and devices from 0, followed by the system error
// text.
TEST_F(ContactCommandsTest, AMissingPortIsReportedByTheDialler) {
    showAnnaWith(&TMovrik::Phones, "5");
    state.settings.ModemPortSetting = "1";
    serialPorts.missing = {2};
    press("bCall");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "Unable to open COM2 (/dev/ttyS1): No such file or directory");
}

// A real pseudo terminal takes the place of the modem: the environment variable points COM1 at its
// device, and the scripted ports forward to DeviceSerialPorts, so real bytes are written.
TEST_F(ContactCommandsTest, TheModemOnCom1GetsTheDialCommandAndAfterTheOkTheHangUp) {
    test::PseudoTerminal modem;
    const test::ScopedEnvironment port("MOVRIK_COM1", modem.devicePath());
    DeviceSerialPorts devices;
    serialPorts.forwardTo(&devices);
    startOn("[Anna]\r\nPhone=\"+7 (921) 555-98-76\"\r\n");

    press("bCall");

    // 22 bytes are the 17 of "ATDT79215559876\r\n" plus the 5 of "ATH\r\n".
    EXPECT_EQ(modem.read(22), "ATDT79215559876\r\nATH\r\n");
}

// --- Help and About -------------------------------------------------------------------

TEST_F(ContactCommandsTest, HelpOpensTheHelpFileOrElseTheManualOfTheLanguageInUse) {
    // The language names its manual with a backslash path under "Help", while the file written
    // later sits under "help".
    writeInProgram("t.LNG", test::everyKeyLanguageFile("T-", {}, {}, "Test") +
                                "ManualFile=\"Help\\movrik-xx.html\"\r\n");
    startOn("");
    press("help_manual");
    EXPECT_TRUE(desktop.opened.empty()) << "no manual is there yet";
    ASSERT_EQ(dialogs.shown().size(), 1u) << "which the user is told";
    // The missing manual is named by its path as prepared for messages, followed by the
    // ManualMissing text.
    EXPECT_EQ(dialogs.shown()[0].text, paths.forMessage(programDir() / "Help" / "movrik-xx.html") +
                                           "\r\n" + state.texts.text(OwnText::ManualMissing));
    // Cleared so that the later steps can expect no messages at all.
    dialogs.clearShown();

    const fs::path manual = writeInProgram("help/movrik-xx.html", "<html></html>");
    press("help_manual");
    EXPECT_EQ(desktop.opened, Strings{fileUrl(manual)}) << "found without regard to case";

    // Once a help file exists in the program folder, it is opened in preference to the manual.
    const fs::path helpFile = writeInProgram("movrik.chm", "ITSF");
    press("help_manual");
    EXPECT_EQ(desktop.opened.back(), fileUrl(helpFile));
    EXPECT_TRUE(dialogs.shown().empty());
    // While the desktop can open files, no built-in manual window is ever created.
    EXPECT_EQ(windows.form1->findChild<QWidget*>(QStringLiteral("ManualWindow")), nullptr);
}

// With programFound false the desktop still records each attempt but reports failure; help then
// tries the help file, then the manual, and finally shows the manual in a window of its own.
TEST_F(ContactCommandsTest, WithoutAViewerHelpShowsTheManualInsideTheProgram) {
    const fs::path manual = writeInProgram(
        "help/movrik-en.html",
        "<html><body><h1>Movrik manual</h1><p><a href=\"#end\">down</a> "
        "<a href=\"https://example.org/\">web</a></p><h2 id=\"end\">End</h2></body></html>");
    writeInProgram("movrik.chm", "ITSF");
    startOn("");
    desktop.programFound = false;
    press("help_manual");
    EXPECT_EQ(desktop.opened, (Strings{fileUrl(programDir() / "movrik.chm"), fileUrl(manual)}))
        << "the help file first, then the manual";
    auto* window = windows.form1->findChild<QWidget*>(QStringLiteral("ManualWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "T-MHelpManual");
    auto* view = window->findChild<QTextBrowser*>(QStringLiteral("ManualView"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toPlainText().contains("Movrik manual"));
    EXPECT_TRUE(dialogs.shown().empty()) << "the manual is the answer";

    // A web address in the manual goes to the desktop, which says it has no browser.
    desktop.opened.clear();
    // A web link in the shown manual goes to the desktop, which fails, so one message appears, and
    // the view stays on the manual page.
    emit view->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(desktop.opened, Strings{"https://example.org/"});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(view->source(), QUrl::fromLocalFile(QString::fromStdString(manual.string())));

    // A second press shows the same window again rather than building another view.
    press("help_manual");
    EXPECT_EQ(windows.form1->findChildren<QTextBrowser*>().size(), 1) << "one window, shown again";
}

TEST_F(ContactCommandsTest, AnAddressNoProgramTakesIsNamedInAMessage) {
    startOn("[Anna]\r\nEMail=\"anna@example.ru\"\r\nHTTP=\"www.example.org\"\r\n");
    desktop.programFound = false;
    press("bGoToInet");
    press("bSendEMail");
    // The script runs while the About dialog is modal; it clicks the home link, then closes the
    // dialog with Cancel.
    windows.form2->setModalScript([&](TForm2& form) {
        QTest::mouseClick(inDialog<TQelURLex>("bHome"), Qt::LeftButton, {}, QPoint(20, 8));
        form.bCancelClick();
    });
    press("help_about");
    const std::string noProgram = state.texts.text(OwnText::NoProgramForAddress);
    EXPECT_FALSE(noProgram.empty());
    EXPECT_EQ(
        dialogs.shown(),
        (std::vector<test::ScriptedDialogs::Shown>{
            {"Message", "Attention", "http://www.example.org\r\n" + noProgram},
            {"Message", "Attention", "mailto:anna@example.ru\r\n" + noProgram},
            {"Message", "Attention", AboutPanel::HomeAddress.toStdString() + "\r\n" + noProgram}}));
}

// The test language names no manual, so help falls back to the English page.
TEST_F(ContactCommandsTest, ALanguageFileWithoutAManualGetsTheEnglishOne) {
    const fs::path manual = writeInProgram("help/movrik-en.html", "<html></html>");
    startOn("");
    press("help_manual");
    EXPECT_EQ(desktop.opened, Strings{fileUrl(manual)});
}

// The text of a manual page as a reader sees it: without tags, blanks run together.
QString manualText(const fs::path& page) {
    QFile file(QString::fromStdString(page.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

// For each shipped language, every menu caption (LangKeyTable caption entries and OwnPlaceTable
// entries whose key starts with "M") must appear in that language's manual. Captions are decoded
// from windows-1251, and the '&' accelerator marks and "..." are dropped first.
TEST(ShippedManual, CoversEveryMenuItemInItsLanguage) {
    const CodePage windows1251("windows-1251");
    for (const auto& [language, manual] :
         {std::pair{"English.LNG", "movrik-en.html"}, std::pair{"Russian.LNG", "movrik-ru.html"}}) {
        SCOPED_TRACE(language);
        const fs::path languageFile = Resources / "lang" / language;
        const QString text = manualText(Resources / "help" / manual);
        std::vector<std::string_view> keys;
        for (const LangPlace& place : LangKeyTable)
            if (place.target == LangTarget::Caption && place.key.rfind("M", 0) == 0)
                keys.push_back(place.key);
        for (const OwnPlace& place : OwnPlaceTable)
            if (place.key.rfind("M", 0) == 0)
                keys.push_back(place.key);
        for (const std::string_view key : keys) {
            QString caption = windows1251.decode(GetLangText(languageFile, key));
            caption.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
            EXPECT_TRUE(text.contains(caption.simplified()))
                << key << ": " << caption.toStdString();
        }
    }
}

// ManualFile values use backslashes; they are turned into slashes and looked up relative to the
// resources directory.
TEST_F(ContactCommandsTest, EveryShippedLanguageNamesAShippedManual) {
    for (const char* language : {"English.LNG", "Russian.LNG"}) {
        SCOPED_TRACE(language);
        const std::string manual = GetLangText(Resources / "lang" / language, OwnText::ManualFile);
        std::string relative = manual;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        EXPECT_TRUE(fs::exists(Resources / relative)) << manual;
    }
}

TEST_F(ContactCommandsTest, AboutOpensItsPanelWithCancelAlone) {
    startOn("");
    // applyShown starts true and aboutShown false, so the checks fail if the modal script never
    // runs.
    bool aboutShown = false, applyShown = true;
    QPoint cancelAt;
    QString title;
    windows.form2->setModalScript([&](TForm2& form) {
        aboutShown = !inDialog<QWidget>("PanelAbout")->isHidden();
        applyShown = !inDialog<QPushButton>("bApply")->isHidden();
        cancelAt = inDialog<QPushButton>("bCancel")->pos();
        title = form.windowTitle();
        form.bCancelClick();
    });
    press("help_about");
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(applyShown);
    EXPECT_EQ(cancelAt, QPoint(408, 176));
    EXPECT_EQ(title, "T-MHelpAbout");
    // The main window remembers the help_about action as the opener of the dialog.
    EXPECT_EQ(windows.form1->DialogOpener(), windows.form1->controls().help_about);
}

// The picture is loaded only when the About panel first opens. Opening the search panel first, in
// the same shared dialog, leaves it empty; both About openings then report the picture's 150x170
// size.
TEST_F(ContactCommandsTest, TheAboutPanelShowsItsPictureLinksAndScrollingText) {
    fs::copy_file(Resources / "program" / "about.gif", programDir() / "about.gif");
    startOn("");

    const auto* picture = inDialog<TAdvPicture>("Image");
    EXPECT_FALSE(picture->hasPicture()) << "the picture is read when the panel first opens";
    for (const char* panel : {"movrik_search", "help_about", "help_about"}) {
        SCOPED_TRACE(panel);
        QSize shown;
        windows.form2->setModalScript([&](TForm2& form) {
            shown = picture->naturalSize();
            form.bCancelClick();
        });
        press(panel);
        EXPECT_EQ(shown, std::string_view(panel) == "help_about" ? QSize(150, 170) : QSize());
    }
    // Update, mail and home links carry their addresses, schemes and highlight colours; only the
    // update link is bold.
    auto* update = inDialog<TQelURLex>("bUpdate");
    EXPECT_EQ(QUrl(update->URL()).scheme(), "https");
    EXPECT_EQ(QUrl(update->URL()).path(), "/soft/movrik.zip");
    EXPECT_EQ(update->HighlightColor(), QColor(0x80, 0x00, 0x80));
    EXPECT_TRUE(update->font().bold());
    auto* mail = inDialog<TQelURLex>("bMail2Author");
    EXPECT_TRUE(mail->URL().startsWith("mailto:"));
    EXPECT_EQ(mail->HighlightColor(), QColor(Qt::blue));
    auto* home = inDialog<TQelURLex>("bHome");
    EXPECT_EQ(QUrl(home->URL()).scheme(), "https");
    EXPECT_EQ(home->HighlightColor(), QColor(Qt::blue));

    // The scrolling text has 14 lines with blanks at 8, 10 and 12 and a centred row of stars at 9.
    // It moves 0 pixels sideways and 1 up on each 55 ms tick, with 14-pixel line spacing, drawn
    // black on a transparent background.
    const auto* text = inDialog<TQelScrollText>("QelScrollText1");
    const QStringList lines = text->Items();
    ASSERT_EQ(lines.size(), 14);
    for (int empty : {8, 10, 12})
        EXPECT_TRUE(lines[empty].isEmpty()) << empty;
    EXPECT_EQ(lines[9], QString(29, ' ') + "*    *    *");
    EXPECT_TRUE(lines[11].endsWith(':'));
    EXPECT_TRUE(lines[13].contains(" - "));
    EXPECT_EQ(text->LineSpacing(), 14);
    EXPECT_EQ(text->ScrollPixelX(), 0);
    EXPECT_EQ(text->ScrollPixelY(), -1);
    EXPECT_TRUE(text->Transparent());
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::black));
    // It runs from the dialog's creation, shown or not, at the first period.
    EXPECT_EQ(text->posY(), 137);
    EXPECT_TRUE(text->timer().isActive());
    EXPECT_EQ(text->timer().interval(), 55);
}

// A language file lacking the about lines gets the English text. A language that supplies
// AboutLine1 (in its code page) and AboutTranslation replaces the first and last of the 14 lines.
TEST_F(ContactCommandsTest, TheScrollingTextIsInTheLanguageInUse) {
    startOn("");
    const auto* text = inDialog<TQelScrollText>("QelScrollText1");
    EXPECT_EQ(text->Items().value(0), "Movrik keeps what you know about anyone:")
        << "a language file without the text gets the English one";

    writeInProgram("t.LNG", test::everyKeyLanguageFile("T-") +
                                "AboutLine1=\"\xcf\xf0\xe8\xe2\xe5\xf2\"\r\n" // Привет
                                "AboutTranslation=\"Translated\"\r\n");
    startOn("");
    QStringList shown;
    windows.form2->setModalScript([&](TForm2& form) {
        shown = inDialog<TQelScrollText>("QelScrollText1")->Items();
        form.bCancelClick();
    });
    press("help_about");
    ASSERT_EQ(shown.size(), 14);
    EXPECT_EQ(shown[0], QStringLiteral("Привет"));
    EXPECT_EQ(shown[13], "Translated");
}

// Each click opens its address exactly once, in click order.
TEST_F(ContactCommandsTest, AClickOnALinkOpensItsAddressOnce) {
    startOn("");
    windows.form2->setModalScript([&](TForm2& form) {
        for (const char* link : {"bHome", "bMail2Author", "bUpdate"})
            QTest::mouseClick(inDialog<TQelURLex>(link), Qt::LeftButton, {}, QPoint(20, 8));
        form.bCancelClick();
    });
    press("help_about");
    EXPECT_EQ(desktop.opened,
              (Strings{AboutPanel::HomeAddress.toStdString(), AboutPanel::MailAddress.toStdString(),
                       AboutPanel::UpdateAddress.toStdString()}));
}

TEST_F(ContactCommandsTest, HoveringTheProgramsNameShowsTheUpdateAddressInPurple) {
    startOn("");
    QString hovered, left;
    QColor hoveredColour, leftColour;
    windows.form2->setModalScript([&](TForm2& form) {
        auto* update = inDialog<TQelURLex>("bUpdate");
        // All three positions lie inside the link, so the enter event counts as the pointer
        // arriving on it.
        QEnterEvent arrival(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(update, &arrival);
        hovered = update->text();
        hoveredColour = update->palette().color(QPalette::WindowText);
        QEvent departure(QEvent::Leave);
        QApplication::sendEvent(update, &departure);
        left = update->text();
        leftColour = update->palette().color(QPalette::WindowText);
        form.bCancelClick();
    });
    press("help_about");
    EXPECT_EQ(hovered, AboutPanel::UpdateAddress);
    EXPECT_EQ(hoveredColour, QColor(0x80, 0x00, 0x80));
    // On leaving, the link shows the program's name again in black.
    EXPECT_EQ(left, QStringLiteral("Моврик v1.4"));
    EXPECT_EQ(leftColour, QColor(Qt::black));
}

// The document types are registered once per start.
TEST_F(ContactCommandsTest, EveryStartRegistersTheDocumentTypes) {
    startOn("");
    EXPECT_EQ(desktop.registrations, 1);
}

} // namespace
} // namespace movrik
