#include "TypedTextGuard.h"

#include "CodePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <utility>
#include <vector>

namespace movrik {

namespace {

constexpr int NoteShownMilliseconds = 8000;
constexpr const char* GuardName = "TypedTextGuard";

// How a refused character is named in the note: itself, or its code when it cannot be
// seen (a tab, a line break).
QString nameOf(const QString& characters) {
    QStringList names;
    forEachCharacter(characters, [&](qsizetype start, qsizetype length, char32_t character) {
        if (length == 2 || QChar::isPrint(character))
            names << characters.sliced(start, length);
        else
            names << QStringLiteral("U+%1")
                         .arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'))
                         .toUpper();
    });
    return names.join(QLatin1Char(' '));
}

} // namespace

TypedTextGuard::TypedTextGuard(QWidget* field, FieldCodePage codePage, RefusalNote note,
                               WidenCodePage widen)
    : QObject(field), field_(field), codePage_(std::move(codePage)), note_(std::move(note)),
      widen_(std::move(widen)) {
    setObjectName(QLatin1String(GuardName));
}

TypedTextGuard* TypedTextGuard::attach(QLineEdit* field, const CodePage& codePage,
                                       RefusalNote note) {
    return attach(field, [&codePage]() -> const CodePage& { return codePage; }, std::move(note),
                  {});
}

TypedTextGuard* TypedTextGuard::attach(QLineEdit* field, FieldCodePage codePage, RefusalNote note,
                                       WidenCodePage widen) {
    auto* guard = new TypedTextGuard(field, std::move(codePage), std::move(note), std::move(widen));
    connect(field, &QLineEdit::textEdited, guard,
            [guard, field](const QString& text) { guard->scrubLine(field, text); });
    return guard;
}

TypedTextGuard* TypedTextGuard::attach(QPlainTextEdit* field, FieldCodePage codePage,
                                       RefusalNote note, WidenCodePage widen) {
    auto* guard = new TypedTextGuard(field, std::move(codePage), std::move(note), std::move(widen));
    // The memo tells of changes only while its signals flow, so text the program fills in
    // with its signals blocked is not looked at.
    connect(field, &QPlainTextEdit::textChanged, guard,
            [guard, field] { guard->scrubMemo(field); });
    return guard;
}

TypedTextGuard* TypedTextGuard::of(const QWidget* field) {
    return field->findChild<TypedTextGuard*>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly);
}

bool TypedTextGuard::widened(const QString& characters) {
    if (!widen_ || scrubbing_)
        return false;
    // The question is a window of its own; the field is not looked at while it is open.
    scrubbing_ = true;
    const bool widened = widen_(characters);
    scrubbing_ = false;
    return widened;
}

void TypedTextGuard::scrubLine(QLineEdit* field, const QString& text) {
    QString refused = codePage_().unheld(text);
    if (refused.isEmpty())
        return;
    // A widened code page may still refuse some (a tab, a control character).
    if (widened(refused))
        refused = codePage_().unheld(text);
    if (refused.isEmpty())
        return;
    const CodePage& codePage = codePage_();
    // The cursor stays behind what was typed before it.
    const int cursor = field->cursorPosition();
    const int keptBeforeCursor = static_cast<int>(codePage.keepHeld(text.left(cursor)).size());
    field->setText(codePage.keepHeld(text));
    field->setCursorPosition(keptBeforeCursor);
    tell(refused);
}

QString TypedTextGuard::unheldInMemo(const QTextDocument* document,
                                     std::vector<std::pair<int, int>>& removals) const {
    const CodePage& codePage = codePage_();
    removals.clear();
    QString refused;
    // Each paragraph is a line of the memo; the breaks between them are not looked at.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        forEachCharacter(line, [&](qsizetype start, qsizetype length, char32_t character) {
            if (codePage.holds(character))
                return;
            removals.emplace_back(block.position() + static_cast<int>(start),
                                  static_cast<int>(length));
            const QStringView piece = QStringView(line).sliced(start, length);
            if (!refused.contains(piece))
                refused.append(piece);
        });
    }
    return refused;
}

void TypedTextGuard::scrubMemo(QPlainTextEdit* field) {
    if (scrubbing_)
        return;
    QTextDocument* document = field->document();
    std::vector<std::pair<int, int>> removals; // position, length
    QString refused = unheldInMemo(document, removals);
    if (refused.isEmpty())
        return;
    if (widened(refused))
        refused = unheldInMemo(document, removals);
    if (refused.isEmpty())
        return;
    scrubbing_ = true;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    scrubbing_ = false;
    tell(refused);
}

void TypedTextGuard::tell(const QString& characters) {
    lastNote_ = note_ ? note_(nameOf(characters), codePage_().name()) : nameOf(characters);
    // A note at the field, not a window to close for every key pressed.
    field_->setToolTip(lastNote_);
    QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())), lastNote_, field_, {},
                       NoteShownMilliseconds);
}

} // namespace movrik
