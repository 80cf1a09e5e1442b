/*
 * Implements the modal dialog whose panels serve the main window's commands: the list editor for
 * e-mail addresses, web addresses and phones, choosing persons for a transfer, regrouping, search,
 * the library, birthdays, the about page and the full-size photo. The constructor builds the
 * controls, the person list model and the panel objects, and Init adds the context menus; Init
 * must run before InitPanel, which captions the actions Init creates. InitPanel runs at each
 * opening: it puts the texts in the language in use, and it shows or fills only what the command
 * that opened the dialog, as DialogOpener gives it, needs.
 */
#include "TForm2.h"

#include "AboutPanel.h"
#include "BirthdaysPanel.h"
#include "LibraryPanel.h"
#include "LibraryTreeView.h"
#include "ListEntryItem.h"
#include "PersonListModel.h"
#include "RegroupPanel.h"
#include "SearchPanel.h"
#include "controls/TAdvPicture.h"
#include "controls/TQelURLex.h"
#include "controls/ToggleListView.h"
#include "platform/SerialPorts.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/WindowFont.h"
#include "state/ProgramState.h"
#include "state/Settings.h"
#include "ui/main/ContactCommands.h"
#include "ui/main/RefusalNoteText.h"
#include "ui/main/ScreenReaderTexts.h"
#include "ui/main/TForm1.h"
#include "ui/main/VCardCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace movrik {

namespace {

// An entry that came from the person keeps its bytes; one the user typed is encoded.
std::string entryBytes(const QListWidgetItem* item, const CodePage& codePage) {
    // RawBytesRole holds the bytes of entries loaded from the person, so they go back unchanged,
    // with no decoding and encoding in between; a typed entry lacks the role and is encoded with
    // the card's code page.
    const QVariant bytes = item->data(TForm2::RawBytesRole);
    return bytes.isValid() ? bytes.toByteArray().toStdString() : codePage.encode(item->text());
}

// A position outside the list leaves it without a selection.
void selectPosition(QComboBox* box, int position) {
    // For example, a saved position of 5 with four entries gives -1, an empty choice, rather than
    // the last entry.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

} // namespace

TForm2::TForm2(ProgramState& state, const CodePages& codePages, TForm1& mainWindow, QWidget* parent)
    : QDialog(parent), state_(state), codePages_(codePages), main_(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setFont(windowFont());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui_.build(this);
    // The dialog is the model's parent, so the model is deleted with the dialog.
    personListModel_ = new PersonListModel(state_.personList, codePages_, this);
    ui_.PersonList->setModel(personListModel_);
    AboutPanel::fill(
        ui_, AboutPanel::lines(state_.texts, codePages_.program()),
        [this](const QString& address) { main_.contactCommands().Jump2URL(QUrl(address)); });
    // The panels keep references to ui_ and use its controls in their constructors, so they are
    // made only after ui_.build.
    library_ = std::make_unique<LibraryPanel>(ui_, state_, codePages_.program(), main_, *this);
    search_ = std::make_unique<SearchPanel>(ui_, state_, codePages_, main_, *this);
    regroup_ = std::make_unique<RegroupPanel>(ui_, state_, codePages_, main_, *this);
    birthdays_ = std::make_unique<BirthdaysPanel>(ui_, state_, codePages_, main_, *this);
    connectControls();
}

TForm2::~TForm2() = default;

void TForm2::connectControls() {
    connect(ui_.bCancel, &QPushButton::clicked, this, &TForm2::bCancelClick);
    connect(ui_.bApply, &QPushButton::clicked, this, [this] {
        // apply_ may be empty, in which case Apply does nothing.
        if (apply_)
            apply_();
    });
    connect(ui_.bSelAll, &QPushButton::clicked, this, [this] { bSelectClick(true); });
    connect(ui_.bSelNone, &QPushButton::clicked, this, [this] { bSelectClick(false); });
    for (QPushButton* action : {ui_.bExport, ui_.bImport, ui_.bDelete})
        connect(action, &QPushButton::clicked, this,
                [this, action] { ManipulationsClick(action); });
    // An entry chosen with the mouse or with the keys goes into the edit field.
    connect(ui_.ListBox, &QListWidget::itemClicked, this, &TForm2::ListBoxClick);
    // Both signals feed ListBoxClick: a click on an entry that is already selected changes no
    // selection, and itemClicked still catches it.
    connect(ui_.ListBox, &QListWidget::itemSelectionChanged, this, &TForm2::ListBoxClick);
    connect(ui_.bAdd, &QPushButton::clicked, this, &TForm2::bAddClick);
    // Enter in the edit field adds the typed entry, as the Add button does.
    connect(ui_.Edit, &QLineEdit::returnPressed, this, &TForm2::bAddClick);
    connect(ui_.bDel, &QPushButton::clicked, this, &TForm2::bDelClick);
    connect(ui_.Image1, &TAdvPicture::clicked, this, &TForm2::bCancelClick);
    for (QLineEdit* field : {ui_.Edit, ui_.SearchText})
        main_.guardCardText(field);
}

void TForm2::Init() {
    ui_.PersonListMenu = new QMenu(this);
    ui_.PersonListMenu->setObjectName(QStringLiteral("PersonListMenu"));
    // Select all, then select none.
    for (const bool select : {true, false}) {
        QAction* item = ui_.PersonListMenu->addAction(QString());
        connect(item, &QAction::triggered, this, [this, select] { bSelectClick(select); });
    }
    connect(ui_.PersonList, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        ui_.PersonListMenu->popup(ui_.PersonList->viewport()->mapToGlobal(at));
    });

    ui_.LibraryMenu = new QMenu(this);
    ui_.LibraryMenu->setObjectName(QStringLiteral("LibraryMenu"));
    // Four empty actions, captioned by index in InitPanel and handed to library_->connectMenu.
    for (int i = 0; i < 4; ++i)
        ui_.LibraryMenu->addAction(QString());
    library_->connectMenu();
}

void TForm2::InitPanel() {
    ui_.applyStyleSheets();
    const LangTexts& texts = state_.texts;
    auto text = [&](std::string_view key) { return codePages_.program().decode(texts.text(key)); };
    const MainWindowControls& main = main_.controls();

    // The move buttons start disabled, as fill leaves nothing selected; ReGroupBoxClick enables
    // them once an entry is selected.
    for (QToolButton* button : {ui_.sbTop, ui_.sbBottom, ui_.sbUp, ui_.sbDown})
        button->setEnabled(false);
    ui_.bCancel->setText(text("Cancel"));
    ui_.bExport->setText(text("Export"));
    ui_.bImport->setText(text("Import"));
    ui_.bDelete->setText(text("Delete"));
    ui_.bTest->setText(text("Test"));
    ui_.bApply->setText(text("Apply"));
    ui_.cDial->setItemText(0, text("DialTone"));
    ui_.cDial->setItemText(1, text("DialImpulse"));
    ui_.sSearchText->setText(text("Search"));
    ui_.scSearch->setText(text("SearchFactor"));
    ui_.bSearch->setText(text("SearchGo"));
    ui_.sbTop->setToolTip(text("ReGroupTop"));
    ui_.sbBottom->setToolTip(text("ReGroupBottom"));
    ui_.sbUp->setToolTip(text("ReGroupUp"));
    ui_.sbDown->setToolTip(text("ReGroupDown"));
    search_->prepare();
    // Each port names its device, so the user sees which one the modem is to be on.
    for (int i = 0; i < ui_.cPorts->count(); ++i)
        ui_.cPorts->setItemText(
            i, QStringLiteral("COM%1 \u2014 %2")
                   .arg(i + 1)
                   .arg(QFile::decodeName(state_.serialPorts.device(i + 1).c_str())));
    // The stored settings are indexes into the combo boxes; one out of range leaves the box empty.
    selectPosition(ui_.cPorts, settingNumber(state_.settings.ModemPortSetting));
    selectPosition(ui_.cDial, settingNumber(state_.settings.DialModeSetting));
    ui_.scPorts->setText(text("Ports"));
    ui_.scDial->setText(text("Dial"));
    ui_.bDel->setText(text("EditDel"));
    ui_.bAdd->setText(text("EditAdd"));
    ui_.bHome->setText(text("AboutHome"));
    ui_.bMail2Author->setText(text("AboutMail2Author"));
    ui_.bUpdate->setText(QStringLiteral("Моврик v1.4"));
    ui_.bUpdate->setToolTip(text("AboutUpdate"));
    AboutPanel::showText(ui_, AboutPanel::lines(texts, codePages_.program()));
    // The about picture is loaded only while the about panel is shown.
    if (!ui_.PanelAbout->isHidden())
        AboutPanel::showPicture(ui_, state_.location.DataDir);
    ui_.bLoad->setText(TForm1::Caption2String(main.file_open->text()));
    ui_.bSave->setText(TForm1::Caption2String(main.file_save->text()));
    // All three are hidden first; further down, while the transfer panel is shown, only the ones
    // matching the opener come back.
    for (QPushButton* action : {ui_.bExport, ui_.bImport, ui_.bDelete})
        action->hide();
    ui_.bSelAll->setText(text("SelectAll"));
    ui_.bSelNone->setText(text("SelectNone"));
    const QList<QAction*> selectItems = ui_.PersonListMenu->actions();
    selectItems[0]->setText(text("SelectAll"));
    selectItems[1]->setText(text("SelectNone"));
    const QList<QAction*> libraryItems = ui_.LibraryMenu->actions();
    const char* libraryKeys[] = {"LibAddSubItem", "LibAddKVE", "LibDelSubItem", "LibDelKVE"};
    // Keys in the order of the four actions Init creates.
    for (int i = 0; i < 4; ++i)
        libraryItems[i]->setText(text(libraryKeys[i]));

    // The port and dial controls show only while phones are being edited.
    const bool phones = openerIs(main.options_phone_edit);
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_.scPorts, ui_.scDial, ui_.cDial, ui_.cPorts})
        control->setVisible(phones);

    if (!ui_.PanelManipulation->isHidden()) {
        ui_.bExport->setVisible(openerIs(main.file_export_group) ||
                                openerIs(main.file_export_vcard));
        ui_.bImport->setVisible(openerIs(main.file_import_group));
        ui_.bDelete->setVisible(openerIs(main.movrik_delete));
    }
    if (!ui_.PanelReGroup->isHidden())
        regroup_->fill();
    if (!ui_.PanelBirthdays->isHidden())
        birthdays_->fill();
    // The title is the caption of the command that opened the dialog, passed through
    // Caption2String.
    setWindowTitle(TForm1::Caption2String(TForm1::openerText(main_.DialogOpener())));
    nameForScreenReaders();
    // The list editor is for typing entries: the typing starts in its edit field.
    if (!ui_.PanelEdit->isHidden())
        ui_.Edit->setFocus();
    if (!ui_.PanelLibrary->isHidden())
        library_->showLibrary();
}

void TForm2::nameForScreenReaders() {
    const auto text = [this](std::string_view key) {
        return codePages_.program().decode(state_.texts.text(key));
    };
    const MainWindowControls& main = main_.controls();
    ScreenReaderTexts::nameByLabelsAndHints(this);
    ui_.LibView->setAccessibleName(TForm1::Caption2String(main.movrik_lib->text()));
    ui_.ReGroupBox->setAccessibleName(TForm1::Caption2String(main.movrik_regroup->text()));
    ui_.PersonList->setAccessibleName(text(OwnText::PersonChoice));
    ui_.ListBox->setAccessibleName(text(OwnText::EntryList));
    ui_.Edit->setAccessibleName(text(OwnText::EntryField));
    ui_.ListView->setAccessibleName(text(OwnText::SearchResults));
}

bool TForm2::openerIs(const QAction* item) const {
    return main_.DialogOpener() == item;
}

// With a modal script set, the dialog is shown without a local event loop, the script drives it,
// and it is hidden afterwards; otherwise exec blocks until the dialog closes.
void TForm2::runModal() {
    if (modalScript_) {
        show();
        modalScript_(*this);
        hide();
        return;
    }
    exec();
}

void TForm2::bCancelClick() {
    // Closing only hides the dialog; the panels keep what they hold.
    if (isVisible())
        reject();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // A close from the title bar takes the Cancel path.
    bCancelClick();
    event->accept();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // The full-size photo has no buttons: Esc, Enter and Space close it, as a click does.
    if (!ui_.PanelNatural->isHidden() &&
        (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        bCancelClick();
        return;
    }
    // Esc works as the Cancel button, where the panel shows one; Enter closes nothing.
    if (event->key() == Qt::Key_Escape) {
        if (!ui_.bCancel->isHidden())
            bCancelClick();
        return;
    }
    // Swallowing Enter keeps QDialog's default button handling from closing the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void TForm2::bSelectClick(bool select) {
    if (select)
        state_.personList.selectAll();
    else
        state_.personList.selectNone();
}

void TForm2::ManipulationsClick(const QPushButton* sender) {
    // Each button maps to a transfer mode; a sender not in the table runs nothing but still closes
    // the dialog.
    const std::pair<QPushButton*, TransferMode> actions[] = {
        {ui_.bExport, SaveMode}, {ui_.bDelete, DeleteMode}, {ui_.bImport, LoadMode}};
    for (const auto& [button, mode] : actions) {
        if (sender == button) {
            // Export writes vCards when the vCard export opened the panel.
            if (button == ui_.bExport && openerIs(main_.controls().file_export_vcard))
                main_.vcardCommands().exportSelected();
            else
                main_.runTransfer(mode);
            break;
        }
    }
    bCancelClick();
}

void TForm2::ListBoxClick() {
    ui_.Edit->clear();
    // Only the first selected entry counts; with none selected the field stays empty.
    for (int i = 0; i < ui_.ListBox->count(); ++i) {
        if (ui_.ListBox->item(i)->isSelected()) {
            ui_.Edit->setText(ui_.ListBox->item(i)->text());
            return;
        }
    }
}

void TForm2::bAddClick() {
    const QString entry = ui_.Edit->text();
    // Empty text adds nothing, and neither does a copy of an entry already there, compared exactly
    // and with case: with "Bob" listed, "Bob" is refused while "bob" is added.
    if (entry.isEmpty() ||
        !ui_.ListBox->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    // The item carries no RawBytesRole, so entryBytes encodes it from its text.
    ui_.ListBox->addItem(new ListEntryItem(entry));
}

void TForm2::bDelClick() {
    const QList<QListWidgetItem*> equal =
        ui_.ListBox->findItems(ui_.Edit->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (equal.isEmpty())
        return;
    // Of equal entries, the lowest in the list is deleted: with matches at rows 2 and 5, row 5
    // goes.
    QListWidgetItem* last = equal.constFirst();
    for (QListWidgetItem* item : equal) {
        if (ui_.ListBox->row(item) > ui_.ListBox->row(last))
            last = item;
    }
    // Deleting a QListWidgetItem takes it out of its list widget.
    delete last;
    ui_.Edit->clear();
}

void TForm2::bOkClick() {
    library_->bOkClick();
}

void TForm2::bReGroupApply() {
    regroup_->bReGroupApply();
}

void TForm2::bApplyClick() {
    const MainWindowControls& main = main_.controls();
    const int number = state_.store.CurrentPerson();
    if (number > 0) {
        TMovrik& person = state_.store.person(number);
        // The opener chooses which of the person's lists the editor replaces; with any other
        // opener the person is only redrawn.
        std::vector<std::string>* list = nullptr;
        if (openerIs(main.options_email_edit))
            list = &person.EMails;
        if (openerIs(main.options_inet_edit))
            list = &person.WebAddresses;
        if (openerIs(main.options_phone_edit))
            list = &person.Phones;
        if (list != nullptr) {
            // The list is rebuilt in the widget's row order.
            list->clear();
            for (int i = 0; i < ui_.ListBox->count(); ++i)
                list->push_back(entryBytes(ui_.ListBox->item(i), codePages_.card()));
            state_.CardModified = true;
        }
        main_.DrawPerson(person.Name);
    }
    // The dial mode and the port are stored as index text, -1 when nothing is chosen.
    if (openerIs(main.options_phone_edit)) {
        state_.settings.DialModeSetting = std::to_string(ui_.cDial->currentIndex());
        state_.settings.ModemPortSetting = std::to_string(ui_.cPorts->currentIndex());
    }
    bCancelClick();
}

} // namespace movrik
