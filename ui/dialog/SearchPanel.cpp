/*
 * Runs the person search. prepare fills the field choice with the captions of the card's labels
 * and shows the match-case setting; bSearchClick searches the store in the chosen field and lists
 * the hits; a double click or Enter on a hit switches the card to that person and closes the
 * dialog. With match case on, the text goes encoded to searchPersons; with it off, each value is
 * decoded and compared without case. The hits are sorted by their shown names, and each row keeps
 * the person's raw name bytes to find the person again. The hit count and the searched field's
 * caption carry over to the next opening.
 */
#include "SearchPanel.h"

#include "DialogControls.h"
#include "ShownText.h"
#include "TForm2.h"
#include "controls/EnterKeyFilter.h"
#include "data/Birthday.h"
#include "data/PersonSearch.h"
#include "i18n/LangKeyTable.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/LocaleOrder.h"
#include "state/ProgramState.h"
#include "state/Settings.h"
#include "ui/main/CalendarDate.h"
#include "ui/main/TForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace movrik {

namespace {

constexpr int NameColumnWidth = 185;
// The name's raw bytes kept on each row, so the person is found by the stored name and not by a
// shown text that may be cut.
constexpr int NameBytesRole = Qt::UserRole;

struct ShownHit {
    QString name;
    QString value;
    std::string nameBytes;
};

// The card's label of a field: the control its label's language key gives a caption.
const QLabel* fieldLabel(const QWidget& window, const PersonFieldInfo& field) {
    // Scans the language key table for the caption entry with the field's label key and looks the
    // label up by the control name it gives; nullptr when no entry matches or no such label
    // exists.
    for (const LangPlace& place : LangKeyTable) {
        if (place.key == field.labelKey && place.target == LangTarget::Caption)
            return window.findChild<QLabel*>(
                QLatin1String(place.control.data(), static_cast<qsizetype>(place.control.size())));
    }
    return nullptr;
}

} // namespace

SearchPanel::SearchPanel(const DialogControls& ui, ProgramState& state, const CodePages& codePages,
                         TForm1& mainWindow, TForm2& dialog)
    : ui_(ui), state_(state), codePages_(codePages), main_(mainWindow), dialog_(dialog) {
    ui_.ListView->setColumnWidth(0, NameColumnWidth);
    QObject::connect(ui_.bSearch, &QPushButton::clicked, &dialog_, [this] { bSearchClick(); });
    // Enter in the search text searches, as the button does.
    QObject::connect(ui_.SearchText, &QLineEdit::returnPressed, &dialog_,
                     [this] { bSearchClick(); });
    QObject::connect(ui_.ListView, &QTreeWidget::itemDoubleClicked, &dialog_,
                     [this] { ListViewDblClick(); });
    EnterKeyFilter::attach(ui_.ListView, [this] { ListViewDblClick(); });
    QObject::connect(ui_.cMatchCase, &QCheckBox::toggled, &dialog_, [this](bool matchCase) {
        // The setting holds one character, '1' or '0'.
        state_.settings.MatchCaseSetting.assign(1, matchCase ? '1' : '0');
    });
}

void SearchPanel::prepare() {
    // The fields are offered by the captions of their labels on the card.
    ui_.cSearch->clear();
    for (const PersonField field : SearchedFields) {
        const QLabel* label = fieldLabel(main_, personField(field));
        // A field whose label is not found still takes a row, an empty one, so each row's index
        // stays aligned with SearchedFields.
        ui_.cSearch->addItem(label != nullptr ? label->text() : QString());
    }
    ui_.cSearch->setCurrentIndex(0);
    const MainWindowControls& main = main_.controls();
    ui_.ListView->setHeaderLabels({main.tName->text(), searchedField_});
    ui_.cMatchCase->setText(codePages_.program().decode(state_.texts.text(OwnText::MatchCase)));
    // The blocker keeps the toggled handler from writing the setting back while the setting is
    // only being shown.
    const QSignalBlocker keepSetting(ui_.cMatchCase);
    ui_.cMatchCase->setChecked(searchMatchesCase(state_.settings));
    // Shows the count of the last search again; before any search it is -1 and the count stays
    // empty.
    showHitCount(hitCount_);
}

void SearchPanel::bSearchClick() {
    ui_.ListView->clear();
    const int choice = ui_.cSearch->currentIndex();
    int hitCount = 0;
    // A choice outside SearchedFields, such as -1 for an empty combo box, lists nothing and shows
    // a count of zero.
    if (choice >= 0 && choice < static_cast<int>(SearchedFields.size())) {
        const SearchField searched = SearchedFields[static_cast<std::size_t>(choice)];
        const QString text = ui_.SearchText->text();
        std::vector<SearchHit> hits;
        if (ui_.cMatchCase->isChecked()) {
            // An empty text is passed on here as well, while with match case off an empty text
            // gives no hits at all.
            hits = searchPersons(state_.store, searched, codePages_.card().encode(text));
        } else if (!text.isEmpty()) {
            // Case is told apart on the decoded text, so that it works for every letter the
            // code page holds, Cyrillic too.
            hits = searchPersonsBy(state_.store, searched, [&](std::string_view value) {
                return codePages_.card().decode(value).contains(text, Qt::CaseInsensitive);
            });
        }
        const QDateEdit* card = main_.controls().Birthday;
        auto shownValue = [&](std::string_view value) {
            // A birthday that storedBirthdayDate cannot read falls through and is shown as its
            // text.
            if (personField(searched).kind == FieldKind::Birthday) {
                // As the card shows the birthday.
                if (const auto date = storedBirthdayDate(value))
                    return card->locale().toString(calendarDate(*date), card->displayFormat());
            }
            return shownText(codePages_.card(), value);
        };
        std::vector<ShownHit> shown;
        shown.reserve(hits.size());
        for (const SearchHit& hit : hits) {
            const std::string& name = state_.store.person(hit.number).Name;
            shown.push_back({shownText(codePages_.card(), name), shownValue(hit.value), name});
        }
        // The sort uses the shown names, which may be cut after ShownBytes.
        sortByLocale(shown, [](const ShownHit& hit) -> const QString& { return hit.name; });
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(shown.size()));
        for (const ShownHit& hit : shown) {
            auto* row = new QTreeWidgetItem(QStringList{hit.name, hit.value});
            row->setData(0, NameBytesRole, QByteArray::fromStdString(hit.nameBytes));
            rows.append(row);
        }
        ui_.ListView->addTopLevelItems(rows);
        hitCount = static_cast<int>(rows.size());
        // The caption is kept so that prepare heads the value column with it at the next opening.
        searchedField_ = ui_.cSearch->currentText();
        ui_.ListView->headerItem()->setText(1, searchedField_);
    }
    showHitCount(hitCount);
    // The message follows every search, including one that found nothing.
    state_.dialogs.showInformation(state_.texts.text(OwnText::Information),
                                   state_.texts.text(OwnText::SearchComplete));
}

void SearchPanel::showHitCount(int hits) {
    hitCount_ = hits;
    // A negative count shows nothing; any other goes into the SearchHits text as its argument.
    ui_.sHits->setText(hits < 0 ? QString()
                                : codePages_.program().decode(state_.texts.text(OwnText::SearchHits,
                                                                     {std::to_string(hits)})));
}

void SearchPanel::ListViewDblClick() {
    const QList<QTreeWidgetItem*> selected = ui_.ListView->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected hit counts.
    main_.switchToPerson(selected.constFirst()->data(0, NameBytesRole).toByteArray().toStdString());
    dialog_.bCancelClick();
}

} // namespace movrik
