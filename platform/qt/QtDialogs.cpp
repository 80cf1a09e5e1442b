#include "QtDialogs.h"

#include "CodePages.h"
#include "ShortText.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace movrik {

namespace {

constexpr int InputMaxLength = 255;

constexpr qsizetype LongestUnbrokenRun = 40;
// A message of more lines shows its first ones; the whole text is under its details button,
// where it scrolls, so that the box always fits the screen.
constexpr qsizetype MostLinesShown = 20;
// Wide enough for a message to be read at a glance, also when it names a long path.
constexpr int MessageTextWidth = 420;
// A longer line (a name or a path of any length; no sentence of a message is this long) is
// shown shortened, whole under the details button; the details hold at most so many
// characters, so that no text hangs the layout.
constexpr qsizetype LongestLineShown = 600;
constexpr qsizetype MostDetailCharacters = 64 * 1024;

// Qt breaks lines at LF alone; the program's texts break them with CR LF.
QString forDisplay(const CodePages& codePages, const std::string& text) {
    QString shown = codePages.decodeMixed(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString withUtf8Lines(QString text, const std::vector<std::string>& utf8Lines) {
    for (const std::string& line : utf8Lines)
        text.append(QLatin1Char('\n')).append(QString::fromStdString(line));
    return text;
}

// A message may name a file whose name is longer than the box is wide: such a run of
// characters without a space may be broken anywhere (at an invisible zero-width space).
QString breakable(QString text) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        run = text[i].isSpace() ? 0 : run + 1;
        if (run > LongestUnbrokenRun) {
            text.insert(i, QChar(0x200B));
            run = 0;
        }
    }
    return text;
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

} // namespace

std::unique_ptr<QMessageBox> QtDialogs::messageBox(QMessageBox::Icon icon,
                                                   const std::string& caption,
                                                   const std::string& text,
                                                   QMessageBox::StandardButtons buttons) const {
    return messageBoxShowing(icon, caption, forDisplay(codePages_, text), buttons);
}

std::unique_ptr<QMessageBox>
QtDialogs::messageBoxShowing(QMessageBox::Icon icon, const std::string& caption,
                             const QString& whole, QMessageBox::StandardButtons buttons) const {
    QStringList lines = whole.split(QLatin1Char('\n'));
    bool shortened = lines.size() > MostLinesShown;
    if (shortened)
        lines = lines.mid(0, MostLinesShown) << QStringLiteral("...");
    for (QString& line : lines) {
        shortened = shortened || line.size() > LongestLineShown;
        line = middleElided(line, LongestLineShown);
    }
    auto box = std::make_unique<QMessageBox>(
        icon, middleElided(forDisplay(codePages_, caption), LongestLineShown),
        breakable(lines.join(QLatin1Char('\n'))), buttons);
    // Setting the details lays the box out anew, so it comes before the spacer.
    if (shortened)
        box->setDetailedText(middleElided(whole, MostDetailCharacters));
    // A spacer below the text keeps its column wide and lets the layout give the wrapped
    // text every line it needs (a style sheet's minimum width left the lower lines cut off).
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (grid != nullptr && label != nullptr) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        grid->addItem(new QSpacerItem(MessageTextWidth, 0), grid->rowCount(), column, 1,
                      columnSpan);
    }
    return box;
}

Answer QtDialogs::ask(const std::string& caption, const std::string& text,
                      QMessageBox::StandardButtons buttons, Answer defaultButton) {
    const std::unique_ptr<QMessageBox> box =
        messageBox(QMessageBox::Question, caption, text, buttons);
    box->setDefaultButton(defaultButton == Answer::No       ? QMessageBox::No
                          : defaultButton == Answer::Cancel ? QMessageBox::Cancel
                                                            : QMessageBox::Yes);
    switch (box->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    default:
        return Answer::Cancel;
    }
}

Answer QtDialogs::askYesNoToAll(const std::string& caption, const std::string& text) {
    const Answer answer =
        ask(caption, text,
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll,
            Answer::No);
    // Closing the box answers No.
    return answer == Answer::Cancel ? Answer::No : answer;
}

Answer QtDialogs::askYesNo(const std::string& caption, const std::string& text,
                           Answer defaultButton) {
    const Answer answer = ask(caption, text, QMessageBox::Yes | QMessageBox::No, defaultButton);
    return answer == Answer::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::askYesNoCancel(const std::string& caption, const std::string& text,
                                 Answer defaultButton) {
    return ask(caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               defaultButton);
}

void QtDialogs::showMessage(const std::string& caption, const std::string& text) {
    showMessageWithUtf8Lines(caption, text, {});
}

void QtDialogs::showInformation(const std::string& caption, const std::string& text) {
    showInformationWithUtf8Lines(caption, text, {});
}

void QtDialogs::showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                         const std::vector<std::string>& utf8Lines) {
    messageBoxShowing(QMessageBox::Warning, caption,
                      withUtf8Lines(forDisplay(codePages_, text), utf8Lines), QMessageBox::Ok)
        ->exec();
}

void QtDialogs::showInformationWithUtf8Lines(const std::string& caption, const std::string& text,
                                             const std::vector<std::string>& utf8Lines) {
    messageBoxShowing(QMessageBox::Information, caption,
                      withUtf8Lines(forDisplay(codePages_, text), utf8Lines), QMessageBox::Ok)
        ->exec();
}

std::optional<std::string> QtDialogs::inputText(const std::string& title, const std::string& prompt,
                                                const std::string& initial) {
    const CodePage& program = codePages_.program();
    return input(title, prompt, initial, [&program]() -> const CodePage& { return program; }, {});
}

std::optional<std::string> QtDialogs::inputCardText(const std::string& title,
                                                    const std::string& prompt,
                                                    const std::string& initial) {
    const CodePages& codePages = codePages_;
    return input(
        title, prompt, initial, [&codePages]() -> const CodePage& { return codePages.card(); },
        widen_);
}

std::optional<std::string> QtDialogs::input(const std::string& title, const std::string& prompt,
                                            const std::string& initial,
                                            const FieldCodePage& codePage,
                                            const WidenCodePage& widen) {
    QInputDialog dialog;
    dialog.setWindowTitle(forDisplay(codePages_, title));
    dialog.setLabelText(forDisplay(codePages_, prompt));
    dialog.setTextValue(codePage().decode(initial));
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        field->setMaxLength(InputMaxLength);
        TypedTextGuard::attach(field, codePage, refusalNote_, widen);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // In the code page the text goes to now: the card file may have been converted.
    return codePage().encode(dialog.textValue());
}

std::optional<std::string> QtDialogs::openFileName(const FileDialogSetup& setup) {
    return chooseFile(setup, false);
}

std::optional<std::string> QtDialogs::saveFileName(const FileDialogSetup& setup) {
    return chooseFile(setup, true);
}

std::optional<std::string> QtDialogs::chooseFile(const FileDialogSetup& setup, bool forSaving) {
    QFileDialog dialog(nullptr, forDisplay(codePages_, setup.title));
    dialog.setNameFilters(qtFilters(codePages_.program().decode(setup.filter)));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(setup.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // No question before a file is overwritten: the commands append or replace by design.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QString extension = codePages_.program().decode(setup.defaultExtension);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    if (!setup.fileName.empty())
        dialog.selectFile(codePages_.program().decodePath(setup.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return codePages_.program().encodePath(dialog.selectedFiles().constFirst());
}

} // namespace movrik
