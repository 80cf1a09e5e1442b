#include "AboutPanel.h"

#include "DialogControls.h"
#include "controls/TAdvPicture.h"
#include "controls/TQelScrollText.h"
#include "controls/TQelURLex.h"
#include "platform/qt/WindowFont.h"

#include <QFile>

namespace movrik {

namespace AboutPanel {

namespace {

constexpr std::uint16_t ScrollLineSpacing = 14;

void setLink(TQelURLex* link, const QString& address, const QColor& highlight,
             const std::function<void(const QString&)>& open) {
    link->setURL(address);
    link->SetHighlightColor(highlight);
    QPalette colours = link->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    link->setPalette(colours);
    link->setOpener(open);
}

} // namespace

QStringList lines() {
    return {
        QStringLiteral("Моврик хранит сведения о ком угодно:"),
        QStringLiteral("о соседях, врагах, друзьях, о людях"),
        QStringLiteral("близких и не очень. Особенно он"),
        QStringLiteral("пригодится тем, кто ведёт активную"),
        QStringLiteral("жизнь в Интернете, например"),
        QStringLiteral("демосценерам, для которых и был"),
        QStringLiteral("написан. Автор будет рад финансовой"),
        QStringLiteral("поддержке развития программы."),
        QString(),
        QString(29, QLatin1Char(' ')) + QStringLiteral("*    *    *"),
        QString(),
        QStringLiteral("Спасибо всем бета-тестерам, и особенно:"),
        QString(),
        QStringLiteral("Клаус Вебер - за перевод на немецкий язык."),
    };
}

void fill(const DialogControls& controls, const std::filesystem::path& programDir,
          std::function<void(const QString&)> open) {
    controls.Image->setFileName(QFile::decodeName((programDir / PictureFile).c_str()));

    setLink(controls.bUpdate, UpdateAddress, QColor(0x80, 0x00, 0x80), open);
    QFont bold = controls.bUpdate->font();
    bold.setBold(true);
    controls.bUpdate->setFont(bold);
    setLink(controls.bMail2Author, MailAddress, Qt::blue, open);
    setLink(controls.bHome, HomeAddress, Qt::blue, open);

    TQelScrollText* text = controls.QelScrollText1;
    text->setFont(windowFont());
    QPalette colours = text->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    text->setPalette(colours);
    text->setTransparent(true);
    text->setLineSpacing(ScrollLineSpacing);
    text->setScrollPixelX(0);
    text->setScrollPixelY(-1);
    text->setItems(lines());
    text->setStart(true);
}

} // namespace AboutPanel

} // namespace movrik
