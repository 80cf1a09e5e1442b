#include "QtDesktop.h"

#include "FileTypeRegistration.h"

#include <QDesktopServices>
#include <QUrl>

namespace movrik {

void QtDesktop::open(const std::string& uri) {
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(uri), QUrl::StrictMode);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

void QtDesktop::registerFileTypes() {
    // An installed program's package has registered the types for every user.
    if (location_.Installed)
        return;
    registerDocumentTypes(location_.Executable, location_.DataDir / "icons", desktopDataHome());
}

} // namespace movrik
