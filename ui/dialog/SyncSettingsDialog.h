#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace movrik {

// The link of the card file in use to a CardDAV address book: the server's address (or the
// address book's own), the user name and the password. Reports what was typed; the caller
// checks and keeps it. Asking only for the password shows the link without letting it change.
class SyncSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Captions {
        QString title;
        QString address;
        QString user;
        QString password;
        QString ok;
        QString cancel;
    };

    SyncSettingsDialog(const Captions& captions, QWidget* parent = nullptr);

    void setLink(const QString& address, const QString& user, const QString& password);
    // Only the password may be typed, as for a sync where no secret store keeps it.
    void askPasswordOnly();

    QString address() const;
    QString user() const;
    QString password() const;

private:
    QLineEdit* address_;
    QLineEdit* user_;
    QLineEdit* password_;
};

} // namespace movrik
