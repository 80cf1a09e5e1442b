/*
 * Loads a picture into the full-size panel: the picture takes its natural size, and the panel
 * takes that plus the margins, bounded by the screen's available area less the dialog's frame. The
 * scroll view is then placed inside the margins and scrolled back to its top-left corner, so that
 * each load starts at the picture's corner.
 */
#include "NaturalPanel.h"

#include "DialogControls.h"
#include "controls/TAdvPicture.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace movrik {

namespace {

const QSize Margins{2, 2};

} // namespace

bool NaturalPanel::load(const QString& fileName, const QString& hint, const QScreen* screen) {
    TAdvPicture* picture = ui_.Image1;
    picture->setFileName(fileName);
    if (!picture->hasPicture())
        return false;
    const QSize natural = picture->naturalSize();
    picture->resize(natural);
    picture->setToolTip(hint);

    QSize panel = natural + Margins;
    if (screen != nullptr)
        panel = panel.boundedTo(screen->availableGeometry().size() - FrameSize);
    ui_.PanelNatural->resize(panel);
    // The view starts one pixel in and is the panel less both margins, which leaves one pixel on
    // each side.
    ui_.NaturalView->setGeometry(QRect(QPoint(1, 1), panel - Margins));
    ui_.NaturalView->horizontalScrollBar()->setValue(0);
    ui_.NaturalView->verticalScrollBar()->setValue(0);
    return true;
}

void NaturalPanel::clear() {
    ui_.Image1->setFileName({});
}

} // namespace movrik
