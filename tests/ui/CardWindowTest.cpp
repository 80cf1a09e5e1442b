// The card window as a user meets it: keys, the order of lists, what fits where, and the
// texts of messages.
#include "platform/qt/QtDialogs.h"
#include "support/CardWindowFixture.h"
#include "support/CurrentDirectory.h"
#include "ui/dialog/TForm2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;

// Builds on test::CardWindowFixture and adds two helpers, one that brings the window up and one
// that makes large card files; the tests use the fixture's form(), control(), item(), dialogs and
// startWith() to drive the window and read what it showed.
class CardWindowTest : public test::CardWindowFixture {
protected:
    // Key clicks go to the widget with focus, so the form is shown, activated and waited on before
    // any test types into it.
    void showActive() {
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }
    // Builds a card file text of `count` bracketed headers, "Person 1" to "Person count", each
    // ending in CRLF; a count of 3 gives three lines, and zero or less gives an empty string.
    static std::string manyPersons(int count) {
        std::string cards;
        for (int i = 1; i <= count; ++i)
            cards += "[Person " + std::to_string(i) + "]\r\n";
        return cards;
    }
};

// Tab must move the focus out of the address box rather than type a tab character into it, and the
// box wraps at its own width, so the horizontal scroll bar has a range of 0.
TEST_F(CardWindowTest, TabInTheAddressMovesOnAndLongLinesWrap) {
    startWith("[Anna]\r\n");
    showActive();
    auto* address = control<QPlainTextEdit>("Address");
    address->setFocus();
    QTest::keyClicks(address, "Main St");
    QTest::keyClick(address, Qt::Key_Tab);
    EXPECT_EQ(address->toPlainText(), "Main St");
    EXPECT_FALSE(address->hasFocus());
    EXPECT_EQ(address->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(address->horizontalScrollBar()->maximum(), 0);
}

// Ctrl+X is the exit command's key wherever the focus is; the close query still guards
// unsaved changes.
TEST_F(CardWindowTest, CtrlXInTheAddressExitsOrAsksAboutChanges) {
    // restartWith gives each pass a fresh window. Unchanged, the window closes with no question
    // asked. Changed, the Yes/No/Cancel close question appears, the Cancel answer keeps the window
    // open, and the typed text is still there, so Ctrl+X did not cut it.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        restartWith("[Anna]\r\n");
        showActive();
        auto* address = control<QPlainTextEdit>("Address");
        address->setFocus();
        if (changed) {
            QTest::keyClicks(address, "typed");
            // The answer is queued before the key is pressed, so the close question finds it
            // ready.
            dialogs.answer(Answer::Cancel);
        }
        QTest::keyClick(address, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(form().isVisible(), changed);
        EXPECT_EQ(shownKinds(), changed ? Strings{"YesNoCancel"} : Strings{});
        EXPECT_EQ(address->toPlainText(), changed ? "typed" : "") << "nothing was cut";
    }
}

TEST_F(CardWindowTest, TheListEditorStartsInItsFieldAddsWithEnterAndSortsAlphabetically) {
    startWith("[Anna]\r\nEMail=\"Bob\"\r\n");
    bool startsInField = false;
    // The script runs while the modal list dialog is open, so startsInField is set before
    // trigger() returns.
    windows.form2->setModalScript([&](TForm2& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit"));
        startsInField = dialog.focusWidget() == edit;
        // Together with the "Bob" already in the card, these entries check the order: the Latin
        // names come first, with case ignored (alice, Bob, Zed), then the two Cyrillic entries,
        // which are stored as code-page bytes.
        for (const char* entry : {"Zed", "alice", "ёлка", "Ель"}) {
            edit->setText(QString::fromUtf8(entry));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        EXPECT_TRUE(dialog.isVisible()) << "Enter closes nothing";
        // Pressing Enter on each entry only added it; the list reaches the store only through
        // bApply.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bApply")), Qt::LeftButton);
    });
    item("options_email_edit")->trigger();
    EXPECT_TRUE(startsInField);
    EXPECT_EQ(state.store.person(1).EMails,
              (Strings{"alice", "Bob", "Zed", "\xb8\xeb\xea\xe0", "\xc5\xeb\xfc"}));
}

TEST_F(CardWindowTest, ThePositionReadsWholeAndTheNameBoxShowsTwentyRows) {
    // The "Of" word is checked once in ASCII and once as a two-byte code-page word, and the
    // position must fit in both cases.
    for (const char* of : {"of", "\xe8\xe7"}) {
        writeInProgram("t.LNG", test::everyKeyLanguageFile({}, {{"Of", of}}));
        startWith(manyPersons(1000));
        // bEnd moves to the last of 1000 persons, which gives the longest position text of this
        // card file, "1000 of 1000".
        control<QToolButton>("bEnd")->click();
        auto* status = control<QLabel>("tStatus");
        EXPECT_EQ(status->text(), QStringLiteral("1000 %1 1000").arg(codePage.decode(of)));
        // The text, measured in the label's own font, must fit the label's content width, so the
        // position is never clipped.
        EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()),
                  status->contentsRect().width());
    }

    showActive();
    auto* names = control<QComboBox>("Name");
    names->showPopup();
    QAbstractItemView* list = names->view();
    // The number of rows shown is the popup's viewport height divided by the height of one row;
    // the integer division drops a partial row, so both 19 and 20 pass.
    const int rowsShown = list->viewport()->height() / list->sizeHintForRow(0);
    EXPECT_GE(rowsShown, 19);
    EXPECT_LE(rowsShown, 20);
    names->hidePopup();
}

TEST_F(CardWindowTest, QuickExportOfANameTooLongForAFileNameSaysSo) {
    // The export runs with root/cwd as the current directory for as long as inCwd lives.
    test::CurrentDirectory inCwd(root / "cwd");
    startWith("[" + std::string(300, 'n') + "]\r\n");
    item("file_quick_export")->trigger();
    ASSERT_EQ(shownKinds(), Strings{"Message"});
    EXPECT_NE(dialogs.shown()[0].text.find("longer than the file system allows"),
              std::string::npos);
}

TEST_F(CardWindowTest, AMessageNamingALongFileIsWideEnoughToReadAndFitsTheScreen) {
    QtDialogs qtDialogs(codePages);
    const std::string longPath = "/home/user/" + std::string(700, 'n') + ".KVE";
    const auto box = qtDialogs.messageBox(QMessageBox::Warning, "Error",
                                          longPath + "\r\nFile name too long", QMessageBox::Ok);
    box->show();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // The label must be at least 420 pixels wide while the box stays within the screen's available
    // width.
    EXPECT_GE(label->width(), 420);
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
    // The path is shown shortened, its start and its end; the whole text is in the details.
    const QString shown = label->text().remove(QChar(0x200B));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/user/nnn"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("nnn.KVE\nFile name too long")));
    // U+2026 is the ellipsis that stands where the middle of the path was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // The details hold the full text, with CRLF turned into LF, exactly as it was passed in.
    EXPECT_EQ(box->detailedText(), QString::fromStdString(longPath + "\nFile name too long"));
}

TEST_F(CardWindowTest, MessagesAboutTextsOfMegabytesAreShortAndFitTheScreen) {
    QtDialogs qtDialogs(codePages);
    const std::string name(2 * 1024 * 1024, 'n');
    const auto box =
        qtDialogs.messageBox(QMessageBox::Question, "Attention", "SureToDelete\r\n" + name + " ?",
                             QMessageBox::Yes | QMessageBox::No);
    box->show();
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(box->width(), screen.width());
    EXPECT_LE(box->height(), screen.height());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QString shown = label->text().remove(QChar(0x200B));
    // Out of more than two million characters, the label shows fewer than 1000: the start and the
    // end of the text.
    EXPECT_LT(shown.size(), 1000);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("SureToDelete\nnnn")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("nnn ?")));
    EXPECT_LE(box->detailedText().size(), 64 * 1024) << "the details hold a part of it";
    // Each button's rectangle, mapped into the box's coordinates, must lie inside the box, so no
    // button is pushed off the screen.
    for (QAbstractButton* button : box->buttons())
        EXPECT_TRUE(
            box->rect().contains(QRect(button->mapTo(box.get(), QPoint(0, 0)), button->size())));
}

// The question on the screen, or nothing.
QMessageBox* shownQuestion() {
    // The watchdog and the Enter timer in the test below both use this to find the box that is
    // open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

TEST_F(CardWindowTest, AQuestionOfSeveralSentencesIsShownWhole) {
    QtDialogs qtDialogs(codePages);
    const std::string question =
        "This card file is kept in the code page windows-1251, which cannot hold the letters "
        "just entered. Convert the card file to UTF-8 to keep them? Older programs that read "
        "only Windows-1251 show the non-Latin letters of a UTF-8 card file wrongly.";
    const auto box =
        qtDialogs.messageBox(QMessageBox::Question, "Attention", "Friends.KVE\r\n" + question,
                             QMessageBox::Yes | QMessageBox::No);
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // The full question ends the label, and the details stay empty, so no sentence was shortened.
    EXPECT_TRUE(label->text().remove(QChar(0x200B)).endsWith(QString::fromStdString(question)));
    EXPECT_TRUE(box->detailedText().isEmpty()) << "nothing was left out";
}

TEST_F(CardWindowTest, EnterOnAQuestionGivesItsDefaultButton) {
    QtDialogs qtDialogs(codePages);
    // Should Enter not reach the box, the box is closed all the same, and the answer fails.
    QTimer watchdog;
    // After 5 seconds the watchdog closes any open question with Cancel, so the ask call returns
    // and the comparison fails instead of hanging.
    watchdog.setInterval(5000);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QMessageBox* box = shownQuestion())
            box->done(QMessageBox::Cancel);
    });
    watchdog.start();
    // Four runs: a default of No and a default of Yes, each asked once with two buttons and once
    // with three.
    for (const Answer defaultButton : {Answer::No, Answer::Yes}) {
        for (const bool withCancel : {false, true}) {
            SCOPED_TRACE(withCancel ? "Yes, No and Cancel" : "Yes and No");
            // The zero-delay timer fires only once the modal box's event loop is running, and it
            // presses Return in that box; the ask call blocks until the box is closed.
            QTimer::singleShot(0, [] {
                if (QMessageBox* box = shownQuestion())
                    QTest::keyClick(box, Qt::Key_Return);
            });
            const Answer answer =
                withCancel ? qtDialogs.askYesNoCancel("Attention", "Delete?", defaultButton)
                           : qtDialogs.askYesNo("Attention", "Delete?", defaultButton);
            EXPECT_EQ(answer, defaultButton);
        }
    }
}

} // namespace
} // namespace movrik
