#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace movrik {

class CodePage;

// The note shown when typed or pasted characters are refused: given the refused
// characters and the code page's name, the text to show.
using RefusalNote = std::function<QString(const QString& characters, const QString& codePage)>;
// The code page a field's text goes to, asked at every check: the card file's code page
// changes when the card file is converted or another one is opened.
using FieldCodePage = std::function<const CodePage&()>;
// Asked when characters the code page cannot hold were typed or pasted: true when the
// field's code page now holds them (the card file was converted), so that they stay.
using WidenCodePage = std::function<bool(const QString& characters)>;

// Keeps characters that the code page cannot hold (CodePage::holds) out of a field the
// user types into, so that they never reach a file as a substitute byte or a broken line:
// they are removed as they are typed or pasted, the rest of the text stays, and a note at
// the field names them. The guard lives as a child of its field. Text the program puts
// into the field itself is not looked at.
class TypedTextGuard : public QObject {
    Q_OBJECT
public:
    static TypedTextGuard* attach(QLineEdit* field, const CodePage& codePage, RefusalNote note);
    static TypedTextGuard* attach(QLineEdit* field, FieldCodePage codePage, RefusalNote note,
                                  WidenCodePage widen);
    // A memo keeps its line breaks; every other character is judged as in a line.
    static TypedTextGuard* attach(QPlainTextEdit* field, FieldCodePage codePage, RefusalNote note,
                                  WidenCodePage widen);

    // The guard of a field, or nullptr.
    static TypedTextGuard* of(const QWidget* field);

    // The last note shown, empty while nothing was refused.
    const QString& lastNote() const { return lastNote_; }

private:
    TypedTextGuard(QWidget* field, FieldCodePage codePage, RefusalNote note, WidenCodePage widen);
    void scrubLine(QLineEdit* field, const QString& text);
    void scrubMemo(QPlainTextEdit* field);
    // The characters of the memo its code page cannot hold, each once, and where they are
    // (position, length).
    QString unheldInMemo(const QTextDocument* document,
                         std::vector<std::pair<int, int>>& removals) const;
    // Whether characters the code page cannot hold may stay: asks to widen it.
    bool widened(const QString& characters);
    void tell(const QString& characters);

    QWidget* field_;
    FieldCodePage codePage_;
    RefusalNote note_;
    WidenCodePage widen_;
    QString lastNote_;
    bool scrubbing_ = false;
};

} // namespace movrik
