/*
 * Builds the About panel's scrolling text from language texts decoded through a code page, and
 * sets up its links, picture and scroll control. lines() produces the list that fill() hands to
 * the scroll control when the dialog is created, and that showText() compares against at each
 * opening. showPicture() loads the picture file only while none is set.
 */
#include "AboutPanel.h"

#include "DialogControls.h"
#include "controls/TAdvPicture.h"
#include "controls/TQelScrollText.h"
#include "controls/TQelURLex.h"
#include "i18n/LangTexts.h"
#include "platform/qt/CodePage.h"
#include "platform/qt/WindowFont.h"

#include <QFile>

namespace movrik {

namespace AboutPanel {

namespace {

constexpr std::uint16_t ScrollLineSpacing = 14;

// Gives the link its address, hover colour, opener and black text; the palette is copied, changed
// and set back because palette() returns a copy.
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

// The list holds one entry per AboutLines key plus six more: blank, star row, blank, thanks,
// blank, translator.
QStringList lines(const LangTexts& texts, const CodePage& codePage) {
    QStringList shown;
    auto line = [&](std::string_view key) { shown << codePage.decode(texts.text(key)); };
    for (const std::string_view key : OwnText::AboutLines)
        line(key);
    shown << QString() << QString(29, QLatin1Char(' ')) + QStringLiteral("*    *    *")
          << QString();
    line(OwnText::AboutThanks);
    shown << QString();
    line(OwnText::AboutTranslation);
    return shown;
}

void fill(const DialogControls& controls, const QStringList& text,
          std::function<void(const QString&)> open) {
    setLink(controls.bUpdate, UpdateAddress, QColor(0x80, 0x00, 0x80), open);
    QFont bold = controls.bUpdate->font();
    bold.setBold(true);
    controls.bUpdate->setFont(bold);
    setLink(controls.bMail2Author, MailAddress, Qt::blue, open);
    setLink(controls.bHome, HomeAddress, Qt::blue, open);

    // The window colour is taken from the button colour so the transparent scroller's background
    // matches the dialog. setStart comes last, once the items are in place.
    TQelScrollText* scrolling = controls.QelScrollText1;
    scrolling->setFont(windowFont());
    QPalette colours = scrolling->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    scrolling->setPalette(colours);
    scrolling->setTransparent(true);
    scrolling->setLineSpacing(ScrollLineSpacing);
    scrolling->setScrollPixelX(0);
    scrolling->setScrollPixelY(-1);
    scrolling->setItems(text);
    scrolling->setStart(true);
}

void showPicture(const DialogControls& controls, const std::filesystem::path& programDir) {
    if (controls.Image->fileName().isEmpty())
        controls.Image->setFileName(QFile::decodeName((programDir / PictureFile).c_str()));
}

// QStringList comparison goes element by element, so an unchanged language leaves the running
// scroll undisturbed.
void showText(const DialogControls& controls, const QStringList& text) {
    if (controls.QelScrollText1->Items() != text)
        controls.QelScrollText1->setItems(text);
}

} // namespace AboutPanel

} // namespace movrik
