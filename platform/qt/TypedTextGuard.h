#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace movrik {

class CodePage;

// The note shown when typed or pasted characters are refused: given the refused
// characters and the code page's name, the text to show.
using RefusalNote = std::function<QString(const QString& characters, const QString& codePage)>;

// Keeps characters that the code page cannot hold (CodePage::holds) out of a field the
// user types into, so that they never reach a file as a substitute byte or a broken line:
// they are removed as they are typed or pasted, the rest of the text stays, and a note at
// the field names them. The guard lives as a child of its field. Text the program puts
// into the field itself is not looked at.
class TypedTextGuard : public QObject {
    Q_OBJECT
public:
    static TypedTextGuard* attach(QLineEdit* field, const CodePage& codePage, RefusalNote note);
    // A memo keeps its line breaks; every other character is judged as in a line.
    static TypedTextGuard* attach(QPlainTextEdit* field, const CodePage& codePage,
                                  RefusalNote note);

    // The guard of a field, or nullptr.
    static TypedTextGuard* of(const QWidget* field);

    // The last note shown, empty while nothing was refused.
    const QString& lastNote() const { return lastNote_; }

private:
    TypedTextGuard(QWidget* field, const CodePage& codePage, RefusalNote note);
    void scrubLine(QLineEdit* field, const QString& text);
    void scrubMemo(QPlainTextEdit* field);
    void tell(const QString& characters);

    QWidget* field_;
    const CodePage& codePage_;
    RefusalNote note_;
    QString lastNote_;
    bool scrubbing_ = false;
};

} // namespace movrik
