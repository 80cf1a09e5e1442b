#include "SearchPanel.h"

#include "DialogControls.h"
#include "ShownText.h"
#include "TForm2.h"
#include "data/PersonSearch.h"
#include "platform/Dialogs.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/LocaleOrder.h"
#include "state/ProgramState.h"
#include "ui/main/TForm1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace movrik {

namespace {

constexpr int NameColumnWidth = 185;
constexpr int NameBytesRole = Qt::UserRole;
// The completion message is the program's own, in every language.
const std::string CompletionCaption = "Information";
const std::string CompletionText = "Search complete";

struct ShownHit {
    QString name;
    QString value;
    std::string nameBytes;
};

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
}

void SearchPanel::bSearchClick() {
    ui_.ListView->clear();
    const int field = ui_.cSearch->currentIndex();
    if (field >= static_cast<int>(SearchField::Name) &&
        field <= static_cast<int>(SearchField::WebAddresses)) {
        const std::vector<SearchHit> hits =
            searchPersons(state_.store, static_cast<SearchField>(field),
                          codePages_.card().encode(ui_.SearchText->text()));
        std::vector<ShownHit> shown;
        shown.reserve(hits.size());
        for (const SearchHit& hit : hits) {
            const std::string& name = state_.store.person(hit.number).Name;
            shown.push_back({shownText(codePages_.card(), name),
                             shownText(codePages_.card(), hit.value), name});
        }
        sortByLocale(shown, [](const ShownHit& hit) -> const QString& { return hit.name; });
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(shown.size()));
        for (const ShownHit& hit : shown) {
            auto* row = new QTreeWidgetItem(QStringList{hit.name, hit.value});
            row->setData(0, NameBytesRole, QByteArray::fromStdString(hit.nameBytes));
            rows.append(row);
        }
        ui_.ListView->addTopLevelItems(rows);
    }
    state_.dialogs.showInformation(CompletionCaption, CompletionText);
}

void SearchPanel::ListViewDblClick() {
    const QList<QTreeWidgetItem*> selected = ui_.ListView->selectedItems();
    if (selected.isEmpty())
        return;
    main_.DrawPerson(selected.constFirst()->data(0, NameBytesRole).toByteArray().toStdString());
    dialog_.bCancelClick();
}

} // namespace movrik
