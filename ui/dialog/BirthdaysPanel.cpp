/*
 * Lists the upcoming birthdays from the store as of the clock's today, up to BirthdayDaysAhead
 * days ahead, in a three-column tree of name, date and age. Names are decoded with the card code
 * page and captions with the program code page, and each row also keeps the name's raw bytes. A
 * double click passes those bytes to the main window to switch to that person, then closes the
 * dialog through its cancel handler.
 */
#include "BirthdaysPanel.h"

#include "DialogControls.h"
#include "TForm2.h"
#include "data/Birthdays.h"
#include "platform/qt/CodePages.h"
#include "state/ProgramState.h"
#include "ui/main/CalendarDate.h"
#include "ui/main/TForm1.h"

#include <QDate>
#include <QLabel>
#include <QTreeWidget>

namespace movrik {

namespace {

// Each row keeps the person's name as the store holds it.
constexpr int NameBytesRole = Qt::UserRole;

QString shownDate(const std::chrono::year_month_day& date) {
    return calendarDate(date).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

BirthdaysPanel::BirthdaysPanel(const DialogControls& controls, ProgramState& state,
                               const CodePages& codePages, TForm1& mainWindow, TForm2& dialog)
    : ui_(controls), state_(state), codePages_(codePages), main_(mainWindow), dialog_(dialog) {
    // The dialog is the connection's context, so Qt drops the connection when the dialog is
    // destroyed.
    QObject::connect(ui_.BirthdayList, &QTreeWidget::itemDoubleClicked, &dialog,
                     [this](QTreeWidgetItem* item) { BirthdayListDblClick(item); });
}

void BirthdaysPanel::fill() {
    const MainWindowControls& main = main_.controls();
    ui_.BirthdayList->setHeaderLabels(
        {main.tName->text(), main.tBirthDay->text(),
         codePages_.program().decode(state_.texts.text(OwnText::BirthdaysAge))});
    ui_.BirthdayList->clear();
    const std::vector<UpcomingBirthday> upcoming =
        upcomingBirthdays(state_.store, state_.clock.today(), BirthdayDaysAhead);
    for (const UpcomingBirthday& birthday : upcoming) {
        // The raw bytes are kept beside the decoded text so the switch gets the store's exact name
        // rather than a decoded and re-encoded copy of it.
        const std::string& name = state_.store.person(birthday.number).Name;
        auto* row = new QTreeWidgetItem(ui_.BirthdayList,
                                        {codePages_.card().decode(name), shownDate(birthday.date),
                                         QString::number(birthday.age)});
        row->setData(0, NameBytesRole,
                     QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        // Zero days ahead means the birthday is today, and all three cells of that row are made
        // bold.
        if (birthday.daysAhead == 0) {
            QFont today = row->font(0);
            today.setBold(true);
            for (int column = 0; column < 3; ++column)
                row->setFont(column, today);
        }
    }
    ui_.sBirthdays->setText(codePages_.program().decode(
        state_.texts.text(upcoming.empty() ? OwnText::BirthdaysNone : OwnText::BirthdaysHeading)));
}

void BirthdaysPanel::BirthdayListDblClick(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    main_.switchToPerson(item->data(0, NameBytesRole).toByteArray().toStdString());
    dialog_.bCancelClick();
}

} // namespace movrik
