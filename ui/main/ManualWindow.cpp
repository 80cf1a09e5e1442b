/*
 * Shows manual pages in a dialog holding one text browser with no margins. Every clicked link is
 * resolved against the current page. Local files with the same scheme open in place; any other
 * target goes to openAddress_.
 */
#include "ManualWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace movrik {

namespace {

constexpr QSize ManualSize{640, 560};

} // namespace

ManualWindow::ManualWindow(std::function<void(const QUrl&)> openAddress, QWidget* parent)
    : QDialog(parent), view_(new QTextBrowser(this)), openAddress_(std::move(openAddress)) {
    setObjectName(QStringLiteral("ManualWindow"));
    view_->setObjectName(QStringLiteral("ManualView"));
    // Every link comes through follow(), so that no address opens behind the program's back.
    view_->setOpenLinks(false);
    connect(view_, &QTextBrowser::anchorClicked, this, &ManualWindow::follow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(ManualSize);
}

void ManualWindow::showManual(const QUrl& page, const QString& title) {
    setWindowTitle(title);
    view_->setSource(page);
    show();
    raise();
    activateWindow();
    view_->setFocus();
}

void ManualWindow::follow(const QUrl& link) {
    // A relative link such as "b.html" resolves against the shown page's folder, so one manual
    // page can open its neighbour.
    const QUrl target = view_->source().resolved(link);
    if (target.isLocalFile() && target.scheme() == view_->source().scheme())
        view_->setSource(target);
    else
        openAddress_(target);
}

} // namespace movrik
