#include "QtDesktop.h"

#include "FileTypeRegistration.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace movrik {

namespace {

// How long the desktop's opener may take to say that no program takes the address. One
// still running by then has handed it to a program.
constexpr int OpenerAnswerMs = 1500;

} // namespace

QtDesktop::QtDesktop(ProgramLocation location) : location_(std::move(location)) {}

QtDesktop::~QtDesktop() {
    if (registration_)
        registration_->wait();
}

bool QtDesktop::open(const std::string& uri) {
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(uri), QUrl::StrictMode);
    if (!address.isValid())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(address);
    // xdg-open ends with an error when no program takes the address. It is started with
    // the address as its one argument; an opener that runs on (a browser started in the
    // foreground) is left to itself, also when this program ends.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(address.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError) {
        if (process->state() == QProcess::NotRunning)
            process->deleteLater();
    });
    process->start();
    if (!process->waitForStarted())
        return false;
    if (!process->waitForFinished(OpenerAnswerMs))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void QtDesktop::registerFileTypes() {
    // An installed program's package has registered the types for every user.
    if (location_.Installed)
        return;
    if (registration_)
        registration_->wait();
    registration_.reset(QThread::create(
        [executable = location_.Executable, icons = location_.DataDir / "icons",
         dataHome = desktopDataHome()] { registerDocumentTypes(executable, icons, dataHome); }));
    registration_->start();
}

} // namespace movrik
