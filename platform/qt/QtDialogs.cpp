#include "QtDialogs.h"

#include "CodePage.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace movrik {

namespace {

constexpr int InputMaxLength = 255;

// Qt breaks lines at LF alone; the program's texts break them with CR LF.
QString forDisplay(const CodePage& codePage, const std::string& text) {
    QString shown = codePage.decode(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// "Card files|*.KVE|All files|*.*" becomes "Card files (*.KVE)" and "All files (*)".
QStringList qtFilters(const QString& filter) {
    const QStringList pieces = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString patterns = pieces[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << pieces[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

Answer ask(const CodePage& codePage, const std::string& caption, const std::string& text,
           QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, forDisplay(codePage, caption),
                    forDisplay(codePage, text), buttons);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void notify(const CodePage& codePage, QMessageBox::Icon icon, const std::string& caption,
            const std::string& text) {
    QMessageBox box(icon, forDisplay(codePage, caption), forDisplay(codePage, text),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

Answer QtDialogs::askYesNo(const std::string& caption, const std::string& text) {
    const Answer answer = ask(codePage_, caption, text, QMessageBox::Yes | QMessageBox::No);
    return answer == Answer::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::askYesNoCancel(const std::string& caption, const std::string& text) {
    return ask(codePage_, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void QtDialogs::showMessage(const std::string& caption, const std::string& text) {
    notify(codePage_, QMessageBox::Warning, caption, text);
}

void QtDialogs::showInformation(const std::string& caption, const std::string& text) {
    notify(codePage_, QMessageBox::Information, caption, text);
}

std::optional<std::string> QtDialogs::inputText(const std::string& title, const std::string& prompt,
                                                const std::string& initial) {
    QInputDialog dialog;
    dialog.setWindowTitle(forDisplay(codePage_, title));
    dialog.setLabelText(forDisplay(codePage_, prompt));
    dialog.setTextValue(codePage_.decode(initial));
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(InputMaxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return codePage_.encode(dialog.textValue());
}

std::optional<std::string> QtDialogs::openFileName(const FileDialogSetup& setup) {
    return chooseFile(setup, false);
}

std::optional<std::string> QtDialogs::saveFileName(const FileDialogSetup& setup) {
    return chooseFile(setup, true);
}

std::optional<std::string> QtDialogs::chooseFile(const FileDialogSetup& setup, bool forSaving) {
    QFileDialog dialog(nullptr, forDisplay(codePage_, setup.title));
    dialog.setNameFilters(qtFilters(codePage_.decode(setup.filter)));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(setup.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // No question before a file is overwritten: the commands append or replace by design.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QString extension = codePage_.decode(setup.defaultExtension);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    if (!setup.fileName.empty())
        dialog.selectFile(codePage_.decode(setup.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return codePage_.encode(dialog.selectedFiles().constFirst());
}

} // namespace movrik
