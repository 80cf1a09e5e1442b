#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <string>
#include <string_view>

namespace movrik {

// The 8-bit code page of the program's files and texts (Windows-1251 unless the
// environment variable MOVRIK_CODEPAGE names another encoding). Bytes are decoded only
// where text is shown and encoded only where the user typed it.
class CodePage {
public:
    explicit CodePage(const char* name);
    static const char* DefaultName;
    // The code page the environment asks for, or the default.
    static CodePage fromEnvironment();

    CodePage(CodePage&&) = default;

    QString decode(std::string_view bytes) const;
    std::string encode(const QString& text) const;

private:
    mutable QStringDecoder decoder_;
    mutable QStringEncoder encoder_;
};

} // namespace movrik
