#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <string>
#include <string_view>
#include <unordered_map>

namespace movrik {

// Calls each(start, length, character) for every character of text, a surrogate pair
// counting as one character.
template <typename Each> void forEachCharacter(const QString& text, Each&& each) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            each(i, 2, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            // A lone surrogate stays a character of its own, which no code page holds.
            each(i, 1, static_cast<char32_t>(c.unicode()));
        }
    }
}

// One code page of the program's files and texts: the single-byte one (Windows-1251 unless
// MOVRIK_CODEPAGE names another) or UTF-8 (see CodePages). Bytes are decoded only where
// text is shown and encoded only where the user typed it.
//
// This is the one place that decides which characters may reach a file: a character the
// code page cannot hold is never written as a substitute byte (Qt's encoders put byte 26,
// which ends every reader, in its place).
class CodePage {
public:
    explicit CodePage(const char* name);
    static const char* DefaultName;

    CodePage(CodePage&&) = default;

    // The name the code page goes by, as the user would give it in MOVRIK_CODEPAGE.
    const QString& name() const { return name_; }

    QString decode(std::string_view bytes) const;

    // Whether a character may stand in a value of the program's files: the code page
    // holds it as bytes that read back as the same character, and it is no control
    // character (those would break the files' lines).
    bool holds(char32_t character) const;
    // The characters of text that may not, each once, in the order they first appear.
    QString unheld(const QString& text) const;
    // text without the characters unheld() names.
    QString keepHeld(const QString& text) const;

    // The bytes of text. Characters it cannot hold are left out, never substituted: the
    // fields the user types into refuse them with a note before they get here.
    std::string encode(const QString& text) const;

    // A file path as the program keeps it in its files: in the code page when the code
    // page holds every character of it, and otherwise as the file system's own bytes, so
    // that the path still names the file.
    std::string encodePath(const QString& path) const;
    // The path a kept path stands for (the reverse of encodePath).
    QString decodePath(std::string_view bytes) const;

private:
    QString name_;
    mutable QStringDecoder decoder_;
    mutable QStringEncoder encoder_;
    mutable std::unordered_map<char32_t, bool> held_;
};

} // namespace movrik
