/*
 * Builds the link dialog in code: three line edits in a form layout under the caller's captions,
 * with OK wired to accept and Cancel to reject. setLink fills the fields before the dialog is
 * shown, askPasswordOnly locks the address and the user, and the getters read the fields once it
 * has closed. The address and the user come back with surrounding white space trimmed; the
 * password comes back exactly as typed.
 */
#include "SyncSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace movrik {

namespace {

QLineEdit* field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // A minimum width of 320 pixels keeps a long address in view.
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

SyncSettingsDialog::SyncSettingsDialog(const Captions& captions, QWidget* parent)
    : QDialog(parent), address_(field(this, "SyncAddress")), user_(field(this, "SyncUser")),
      password_(field(this, "SyncPassword")) {
    setObjectName(QStringLiteral("SyncSettingsDialog"));
    setWindowTitle(captions.title);
    password_->setEchoMode(QLineEdit::Password);
    // Input method hints: no automatic capital in the address or the user name, and only URL
    // characters in the address.
    address_->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    user_->setInputMethodHints(Qt::ImhNoAutoUppercase);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(captions.ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("SyncOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(captions.cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(captions.address, address_);
    layout->addRow(captions.user, user_);
    layout->addRow(captions.password, password_);
    layout->addRow(buttons);
}

void SyncSettingsDialog::setLink(const QString& address, const QString& user,
                                 const QString& password) {
    address_->setText(address);
    user_->setText(user);
    password_->setText(password);
}

void SyncSettingsDialog::askPasswordOnly() {
    address_->setReadOnly(true);
    user_->setReadOnly(true);
    // Focus goes to the password field, the only one left to type in.
    password_->setFocus();
}

QString SyncSettingsDialog::address() const {
    return address_->text().trimmed();
}

QString SyncSettingsDialog::user() const {
    return user_->text().trimmed();
}

QString SyncSettingsDialog::password() const {
    // Not trimmed, since spaces may be part of a password.
    return password_->text();
}

} // namespace movrik
