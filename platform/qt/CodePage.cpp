#include "CodePage.h"

#include <QByteArray>
#include <QtGlobal>

namespace movrik {

const char* CodePage::DefaultName = "windows-1251";

CodePage::CodePage(const char* name) : decoder_(name), encoder_(name) {
    if (!decoder_.isValid() || !encoder_.isValid()) {
        qWarning("Unknown code page %s; using %s", name, DefaultName);
        decoder_ = QStringDecoder(DefaultName);
        encoder_ = QStringEncoder(DefaultName);
    }
}

CodePage CodePage::fromEnvironment() {
    const QByteArray requested = qgetenv("MOVRIK_CODEPAGE");
    return CodePage(requested.isEmpty() ? DefaultName : requested.constData());
}

QString CodePage::decode(std::string_view bytes) const {
    decoder_.resetState();
    return decoder_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string CodePage::encode(const QString& text) const {
    encoder_.resetState();
    const QByteArray bytes = encoder_.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace movrik
