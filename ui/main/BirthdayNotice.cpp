/*
 * Lists today's birthdays in a small message box over the main window, one line per person as
 * "name (age)", and returns the box without waiting for an answer. Names are decoded in the card's
 * code page and the heading in the program's. The second button reuses the birthdays command's
 * caption and runs the main window's birthdays command.
 */
#include "BirthdayNotice.h"

#include "MainWindowControls.h"
#include "TForm1.h"
#include "data/Birthdays.h"
#include "platform/qt/CodePages.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

namespace movrik {

QMessageBox* showBirthdayNotice(TForm1& window, const ProgramState& state,
                                const CodePages& codePages) {
    QStringList lines;
    for (const UpcomingBirthday& birthday : upcomingBirthdays(state.store, state.clock.today(), 0))
        lines << QStringLiteral("%1 (%2)")
                     .arg(codePages.card().decode(state.store.person(birthday.number).Name))
                     .arg(birthday.age);
    // With no birthday today no box is created, so the caller gets nullptr.
    if (lines.isEmpty())
        return nullptr;

    QAction* birthdays = window.controls().movrik_birthdays;
    auto* notice = new QMessageBox(&window);
    notice->setObjectName(QStringLiteral("BirthdayNotice"));
    // The box frees itself once closed, so the returned pointer is valid only until then.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // Together with show() instead of exec(), start-up goes on while the notice is open.
    notice->setWindowModality(Qt::NonModal);
    notice->setIcon(QMessageBox::Information);
    notice->setWindowTitle(TForm1::Caption2String(birthdays->text()));
    notice->setText(codePages.program().decode(state.texts.text(OwnText::BirthdaysToday)) +
                    QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
    notice->addButton(QMessageBox::Ok);
    QPushButton* open =
        notice->addButton(TForm1::Caption2String(birthdays->text()), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("bShowBirthdays"));
    // The notice closes itself on either button.
    QObject::connect(open, &QPushButton::clicked, &window,
                     [&window] { window.movrik_birthdaysClick(); });
    notice->show();
    return notice;
}

} // namespace movrik
