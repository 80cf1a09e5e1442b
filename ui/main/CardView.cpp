#include "CardView.h"

#include "CalendarDate.h"
#include "MainWindowControls.h"
#include "controls/TAdvPicture.h"
#include "data/Birthday.h"
#include "data/PhotoFolder.h"
#include "i18n/LangTexts.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/ShortText.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

namespace movrik {

namespace {

const QString TitlePrefix = QStringLiteral("Моврик v1.4 - ");
// A card file's name of any length leaves the title readable.
constexpr qsizetype LongestTitle = 240;
const QString StoredDateFormat = QStringLiteral("dd/MM/yyyy");
constexpr int RawBytesRole = Qt::UserRole;

// Fills a drop-down list with the entries, keeping each entry's bytes beside its shown
// text so that they go back into the record unchanged; the last entry is selected.
void fillList(QComboBox* box, const std::vector<std::string>& entries, const CodePage& codePage) {
    box->setUpdatesEnabled(false);
    for (const std::string& entry : entries)
        box->addItem(codePage.decode(entry),
                     QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
    box->setCurrentIndex(box->count() - 1);
    box->setUpdatesEnabled(true);
}

// Shows text whole in a label of fixed width: the font is made smaller as far as needed
// ("1000 of 1000" in the position display).
void showWhole(QLabel* label, const QString& text) {
    constexpr int SmallestPixelSize = 7;
    QFont font = label->parentWidget()->font();
    const int room = label->contentsRect().width() - 2;
    while (font.pixelSize() > SmallestPixelSize &&
           QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->setText(text);
}

std::vector<std::string> listEntries(const QComboBox* box) {
    std::vector<std::string> entries;
    for (int i = 0; i < box->count(); ++i)
        entries.push_back(box->itemData(i, RawBytesRole).toByteArray().toStdString());
    return entries;
}

// Whether bytes cut at at decode to the same text as they do whole: the cut falls between
// two characters.
bool cutsBetweenCharacters(std::string_view bytes, std::size_t at, const CodePage& codePage) {
    return codePage.decode(bytes.substr(0, at)) + codePage.decode(bytes.substr(at)) ==
           codePage.decode(bytes);
}

// A changed line in the code page. When its old bytes hold some the code page cannot decode,
// the unchanged beginning and end of the line keep their old bytes, and only the part
// between them is encoded anew. The memo shows such bytes as characters the code page cannot
// hold, which typing into the memo takes out: the old parts are compared without them.
std::string changedLineBytes(const QString& line, std::string_view before,
                             const CodePage& codePage) {
    if (codePage.encode(codePage.decode(before)) == before)
        return codePage.encode(line);
    const auto shown = [&](std::string_view bytes) {
        return codePage.keepHeld(codePage.decode(bytes));
    };
    std::size_t head = before.size();
    while (head > 0 && !(line.startsWith(shown(before.substr(0, head))) &&
                         cutsBetweenCharacters(before, head, codePage)))
        --head;
    const QString rest = line.mid(shown(before.substr(0, head)).size());
    const std::string_view after = before.substr(head);
    std::size_t tail = after.size();
    while (tail > 0 && !(rest.endsWith(shown(after.substr(after.size() - tail))) &&
                         cutsBetweenCharacters(after, after.size() - tail, codePage)))
        --tail;
    const QString middle = rest.left(rest.size() - shown(after.substr(after.size() - tail)).size());
    return std::string(before.substr(0, head)) + codePage.encode(middle) +
           std::string(after.substr(after.size() - tail));
}

// The memo's lines in the code page; a line that reads as it did keeps its bytes exactly,
// also those the code page cannot decode (which the memo cannot show as they were).
std::vector<std::string> memoLines(const QPlainTextEdit* memo, const CodePage& codePage,
                                   const std::vector<std::string>& before) {
    const QString text = memo->toPlainText();
    std::vector<std::string> lines;
    if (text.isEmpty())
        return lines;
    QStringList split = text.split(QLatin1Char('\n'));
    // A line end after the last line starts no further line.
    if (split.size() > 1 && split.constLast().isEmpty())
        split.removeLast();
    for (const QString& line : split) {
        const std::size_t at = lines.size();
        std::string bytes = codePage.encode(line);
        if (at >= before.size())
            lines.push_back(std::move(bytes));
        else if (codePage.encode(codePage.decode(before[at])) == bytes)
            lines.push_back(before[at]);
        else
            lines.push_back(changedLineBytes(line, before[at], codePage));
    }
    return lines;
}

QString nativeName(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

} // namespace

CardView::CardView(MainWindowControls& controls, ProgramState& state, const StoredPaths& paths,
                   const StoredPaths& picturePaths, const CodePages& codePages, QWidget* window)
    : ui_(controls), state_(state), paths_(paths), picturePaths_(picturePaths),
      codePages_(codePages), window_(window) {}

void CardView::DrawPerson(std::string_view name) {
    // Filling the controls is not the user's editing.
    const QSignalBlocker blockAddress(ui_.Address);
    const QSignalBlocker blockBirthday(ui_.Birthday);
    const QSignalBlocker blockSlider(ui_.PhotoBar);
    PersonStore& store = state_.store;
    const bool personGiven = !name.empty();

    showTitle();
    const bool notRead = state_.cardFile.unreadable;

    updateStates(personGiven);
    ui_.PhotoBar->setVisible(personGiven);
    ui_.Address->clear();
    ui_.Phone->clear();
    ui_.HTTP->clear();
    ui_.EMail->clear();
    ui_.Image->setVisible(personGiven);
    ui_.Image->setFileName({});
    birthdayPicked_ = false;

    if (personGiven) {
        if (const int shown = store.lastPersonNumber(name); shown != 0) {
            store.setCurrentPerson(shown);
            ui_.Name->setCurrentIndex(shown - 1);
        }
        if (const int number = store.CurrentPerson(); number != 0) {
            showLists(number);
            showBirthday(number);
            showPicture(number);
        }
    } else {
        store.setCurrentPerson(0);
        ui_.Name->setCurrentIndex(-1);
        showNoBirthday();
    }

    const int selected = ui_.Name->currentIndex();
    const int count = ui_.Name->count();
    ui_.bLeft->setEnabled(personGiven && selected > 0);
    ui_.bRight->setEnabled(personGiven && selected < count - 1);
    ui_.bBegin->setEnabled(personGiven && selected != 0);
    ui_.bEnd->setEnabled(personGiven && selected != count - 1);

    showWhole(ui_.tStatus,
              notRead && store.PersonCount() == 0
                  ? codePages_.program().decode(state_.texts.text(OwnText::CardFileNotReadStatus))
                  : QStringLiteral("%1 %2 %3")
                        .arg(store.CurrentPerson())
                        .arg(codePages_.program().decode(state_.texts.text("Of")))
                        .arg(store.PersonCount()));
    const bool shown = store.CurrentPerson() > 0;
    const TMovrik* person = shown ? &store.person(store.CurrentPerson()) : nullptr;
    auto entryCount = [&](const std::vector<std::string> TMovrik::*list) {
        return person ? QString::number((person->*list).size()) : QString();
    };
    ui_.cEMail->setText(entryCount(&TMovrik::EMails));
    ui_.cHTTP->setText(entryCount(&TMovrik::WebAddresses));
    ui_.cPhone->setText(entryCount(&TMovrik::Phones));

    ui_.options_photo_copy2PHOTOS->setEnabled(ui_.bPhotoCopy2PHOTO->isEnabled());
    ui_.options_photo_del2PHOTOS->setEnabled(ui_.bPhotoDel2PHOTO->isEnabled());
    ui_.bGoToInet->setEnabled(personGiven && !ui_.HTTP->currentText().isEmpty());
    ui_.bSendEMail->setEnabled(personGiven && !ui_.EMail->currentText().isEmpty());
    ui_.bCall->setEnabled(personGiven && !ui_.Phone->currentText().isEmpty());
}

void CardView::updateStates(bool personGiven) {
    ui_.bPhotoCopy2PHOTO->setEnabled(false);
    ui_.bPhotoDel2PHOTO->setEnabled(false);
    ui_.BirthDayX->setVisible(!personGiven);
    for (QWidget* control :
         {static_cast<QWidget*>(ui_.bSendEMail), static_cast<QWidget*>(ui_.bGoToInet),
          static_cast<QWidget*>(ui_.bCall), static_cast<QWidget*>(ui_.sbEmailEdit),
          static_cast<QWidget*>(ui_.sbInetEdit), static_cast<QWidget*>(ui_.sbPhoneEdit),
          static_cast<QWidget*>(ui_.Name), static_cast<QWidget*>(ui_.Address),
          static_cast<QWidget*>(ui_.Birthday), static_cast<QWidget*>(ui_.Phone),
          static_cast<QWidget*>(ui_.HTTP), static_cast<QWidget*>(ui_.EMail)})
        control->setEnabled(personGiven);
    for (QAction* item : {ui_.options_photo_add, ui_.options_photo_del, ui_.options_photo_chg,
                          ui_.options_rename, ui_.options_delete})
        item->setEnabled(personGiven);
    ui_.bPhoto_add->setEnabled(ui_.options_photo_add->isEnabled());
    ui_.bPhoto_del->setEnabled(ui_.options_photo_del->isEnabled());
    ui_.bPhoto_chg->setEnabled(ui_.options_photo_chg->isEnabled());
    ui_.bChange->setEnabled(ui_.options_rename->isEnabled());
    ui_.bDelete->setEnabled(ui_.options_delete->isEnabled());
    ui_.bNew->setEnabled(ui_.options_new->isEnabled());
}

void CardView::showLists(int number) {
    const TMovrik& person = state_.store.person(number);
    QStringList lines;
    for (const std::string& line : person.AddressLines)
        lines << codePages_.card().decode(line);
    ui_.Address->setPlainText(lines.join(QLatin1Char('\n')));
    ui_.Address->document()->setModified(false);
    ui_.Address->verticalScrollBar()->setValue(0);
    fillEntryLists(person);
}

void CardView::fillEntryLists(const TMovrik& person) {
    fillList(ui_.HTTP, person.WebAddresses, codePages_.card());
    fillList(ui_.Phone, person.Phones, codePages_.card());
    fillList(ui_.EMail, person.EMails, codePages_.card());
}

void CardView::followConversion() {
    const int number = state_.store.CurrentPerson();
    // The lists keep the entries' bytes, which are now in the new code page; the address
    // is the user's text and stays as it is, to be saved in the new code page.
    for (QComboBox* box : {ui_.HTTP, ui_.Phone, ui_.EMail})
        box->clear();
    if (number > 0)
        fillEntryLists(state_.store.person(number));
    showTitle();
}

void CardView::showTitle() {
    QString title = paths_.shown(state_.settings.CardFilePath);
    title.chop(4);
    title = middleElided(title, LongestTitle);
    // The empty card of a file that could not be read must not pass for an empty card file.
    if (state_.cardFile.unreadable)
        title += QStringLiteral(": ") +
                 codePages_.program().decode(state_.texts.text(OwnText::CardFileNotRead));
    // A UTF-8 card file says so in the title, for the user who also uses older programs.
    else if (state_.cardFile.codePage == CardCodePage::Utf8)
        title += QStringLiteral(" [") + codePages_.card().name() + QLatin1Char(']');
    window_->setWindowTitle(TitlePrefix + title);
    ui_.tStatus->setToolTip(codePages_.program().decode(state_.texts.text(
        OwnText::CardCodePageShown, {codePages_.program().encode(codePages_.card().name())})));
}

void CardView::showBirthday(int number) {
    const std::string& stored = state_.store.person(number).Birthday;
    const QDate date = QDate::fromString(QString::fromLatin1(BDUnPack(stored)), StoredDateFormat);
    // A birthday that is no valid date stays stored as it is; the card says it is unknown
    // until the user picks a date.
    ui_.BirthDayX->setVisible(stored.empty() || !date.isValid());
    if (date.isValid())
        ui_.Birthday->setDate(date);
    else
        showNoBirthday();
}

void CardView::showNoBirthday() {
    // No other person's date stays behind in the picker: its calendar opens on today.
    ui_.Birthday->setDate(calendarDate(state_.clock.today()));
}

void CardView::showPicture(int number) {
    const std::vector<std::string>& pictures = state_.store.person(number).Pictures;
    if (pictures.empty()) {
        ui_.bPhoto_chg->setEnabled(false);
        ui_.bPhoto_del->setEnabled(false);
        ui_.Image->setFileName(nativeName(paths_.resolve("none.bmp")));
        ui_.Image->setToolTip(codePages_.program().decode(state_.texts.text("NoPhoto")));
        ui_.PhotoBar->setVisible(false);
        return;
    }
    const int last = static_cast<int>(pictures.size()) - 1;
    const int position = std::clamp(ui_.PhotoBar->value(), 0, last);
    ui_.PhotoBar->setRange(0, last);
    ui_.PhotoBar->setValue(position);
    state_.CurrentPhoto = position;

    const std::string& stored = pictures[static_cast<std::size_t>(position)];
    const std::filesystem::path file = picturePaths_.resolve(stored);
    if (fileExists(file)) {
        ui_.Image->setFileName(nativeName(file));
        const bool inPhotoFolder = PhotoFolder(picturePaths_).holds(stored);
        ui_.bPhotoCopy2PHOTO->setEnabled(!inPhotoFolder);
        ui_.bPhotoDel2PHOTO->setEnabled(inPhotoFolder);
    } else {
        ui_.Image->setFileName(nativeName(paths_.resolve("notfound.bmp")));
    }
    QStringList hint;
    for (const std::string& picture : pictures)
        hint << picturePaths_.shown(picture);
    ui_.Image->setToolTip(hint.join(QLatin1Char('\n')));
    ui_.PhotoBar->setVisible(pictures.size() > 1);
}

void CardView::keepEditsBeforeShowing(std::string_view name) {
    // Showing the person already shown again keeps nothing, also for the later of two
    // persons of one name (the one a name shows): the card is filled from the store anew.
    const PersonStore& store = state_.store;
    if (!name.empty() && store.PersonCount() > 0 && store.CurrentPerson() > 0 &&
        store.lastPersonNumber(name) != store.CurrentPerson())
        Save2Mem();
}

void CardView::Save2Mem() {
    const int number = state_.store.CurrentPerson();
    if (number == 0)
        return;
    TMovrik& person = state_.store.person(number);
    // An address nobody touched keeps its bytes exactly, even those the code page lacks.
    if (ui_.Address->document()->isModified())
        person.AddressLines = memoLines(ui_.Address, codePages_.card(), person.AddressLines);
    person.Phones = listEntries(ui_.Phone);
    person.WebAddresses = listEntries(ui_.HTTP);
    person.EMails = listEntries(ui_.EMail);
    // A stored birthday the picker shows otherwise (or cannot show) stays as it is.
    if (birthdayPicked_ && ui_.BirthDayX->isHidden())
        person.Birthday = BDPack(ui_.Birthday->date().toString(StoredDateFormat).toStdString());
}

} // namespace movrik
