/*
 * Sets the accessible names and descriptions that screen readers announce for the main window.
 * languageApplied names fields by their buddy labels, textless buttons by their tooltips, and a
 * few controls by translated texts. personShown updates the position, the list counts and the
 * photo description after each person is drawn, and sends a value-change event for the name box.
 * Translated texts are decoded from the program code page.
 */
#include "ScreenReaderTexts.h"

#include "MainWindowControls.h"
#include "TForm1.h"
#include "controls/TAdvPicture.h"
#include "i18n/LangTexts.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace movrik {

ScreenReaderTexts::ScreenReaderTexts(MainWindowControls& controls, const ProgramState& state,
                                     const StoredPaths& paths, const CodePage& programCodePage)
    : ui_(controls), state_(state), paths_(paths), codePage_(programCodePage) {}

void ScreenReaderTexts::nameByLabelsAndHints(const QWidget* root) {
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // A label without a buddy names nothing.
        if (QWidget* field = label->buddy())
            field->setAccessibleName(TForm1::Caption2String(label->text()));
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // Buttons that show text are read by that text; only textless buttons take their tooltip.
        if (button->text().isEmpty())
            button->setAccessibleName(button->toolTip());
    }
}

QString ScreenReaderTexts::text(std::string_view key) const {
    return codePage_.decode(state_.texts.text(key));
}

void ScreenReaderTexts::languageApplied() {
    nameByLabelsAndHints(ui_.Name->window());
    ui_.PhotoBar->setAccessibleName(text(OwnText::PhotoChoice));
    ui_.Image->setAccessibleName(text(OwnText::PhotoName));
    ui_.BirthDayX->setAccessibleName(TForm1::Caption2String(ui_.tBirthDay->text()));
}

void ScreenReaderTexts::personShown() {
    const PersonStore& store = state_.store;
    const int number = store.CurrentPerson();
    // For person 3 of 10, PersonPosition gets %1 = 3 and %2 = 10; with no person shown, the number
    // is 0.
    const QString position =
        text(OwnText::PersonPosition)
            .arg(QString::number(number), QString::number(store.PersonCount()));
    ui_.tStatus->setAccessibleName(position);
    ui_.Name->setAccessibleName(TForm1::Caption2String(ui_.tName->text()) + QStringLiteral(", ") +
                                position);
    // The event tells a reader the name box's current text, not just its new accessible name.
    QAccessibleValueChangeEvent valueChanged(ui_.Name, ui_.Name->currentText());
    QAccessible::updateAccessibility(&valueChanged);

    // The text each count label shows fills the %1 of its translated text.
    const std::pair<QLabel*, std::string_view> counts[] = {{ui_.cPhone, OwnText::PhoneCount},
                                                           {ui_.cEMail, OwnText::EMailCount},
                                                           {ui_.cHTTP, OwnText::WebCount}};
    for (const auto& [label, key] : counts)
        label->setAccessibleName(text(key).arg(label->text()));
    ui_.Image->setAccessibleDescription(photoDescription());
}

QString ScreenReaderTexts::photoDescription() const {
    const PersonStore& store = state_.store;
    const int number = store.CurrentPerson();
    // With no person shown, the image gets an empty description.
    if (number == 0)
        return {};
    const std::vector<std::string>& pictures = store.person(number).Pictures;
    // A negative CurrentPhoto converts to a huge size_t and fails the size check below, giving
    // NoPhoto.
    const auto shown = static_cast<std::size_t>(state_.CurrentPhoto);
    if (pictures.empty() || shown >= pictures.size())
        return text("NoPhoto");
    // The second of three pictures gives %1 = 2, %2 = 3 and %3 = its file name without folders.
    return text(OwnText::PhotoShown)
        .arg(QString::number(shown + 1), QString::number(pictures.size()),
             QFileInfo(paths_.shown(pictures[shown])).fileName());
}

} // namespace movrik
