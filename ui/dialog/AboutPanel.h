#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

namespace movrik {

class CodePage;
class LangTexts;
struct DialogControls;

// The About panel's own contents, set once when the dialog is created: the addresses and
// colours of the three links, and the scrolling text, which runs from then on. The picture
// is read when the panel first opens; the captions come from the language file at each
// opening.
namespace AboutPanel {

// The update download, the maker's mail address and the maker's home page.
inline const QString UpdateAddress = QStringLiteral("https://movrik.github.io/soft/movrik.zip");
inline const QString MailAddress = QStringLiteral("mailto:movrik@users.noreply.github.com");
inline const QString HomeAddress = QStringLiteral("https://github.com/movrik/movrik");

// The picture beside the links, in the program folder.
inline constexpr char PictureFile[] = "about.gif";

// The fourteen lines of the scrolling text, in the language in use: a paragraph of eight
// lines, a blank, a row of stars, a blank, the thanks, a blank and the translator.
QStringList lines(const LangTexts& texts, const CodePage& codePage);

// Fills the panel's controls; a click on a link hands its address to open.
void fill(const DialogControls& controls, const QStringList& text,
          std::function<void(const QString&)> open);

// Each opening of the panel: the picture of the program folder, read at the first one (a
// GIF read at start would load its image format plug-in before the first window shows).
void showPicture(const DialogControls& controls, const std::filesystem::path& programDir);

// Each opening: the scrolling text in the language in use. It starts again only when the
// language changed it.
void showText(const DialogControls& controls, const QStringList& text);

} // namespace AboutPanel

} // namespace movrik
