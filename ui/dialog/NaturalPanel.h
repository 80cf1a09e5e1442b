#pragma once

#include <QSize>
#include <QString>

class QScreen;

namespace movrik {

struct DialogControls;

// The full-size photo panel: the picture at its natural size with a pixel of margin on
// each side. A picture larger than the screen is shown in a view that scrolls, so that the
// dialog stays on the screen.
class NaturalPanel {
public:
    explicit NaturalPanel(const DialogControls& controls) : ui_(controls) {}

    // Loads the picture, gives the picture its hint and sizes the panel for the screen the
    // dialog opens on. Returns false, leaving the panel as it was, when the picture cannot
    // be shown.
    bool load(const QString& fileName, const QString& hint, const QScreen* screen);

    // Lets go of the picture once the dialog has closed; it takes memory of its natural
    // size.
    void clear();

    // Room the dialog's frame takes around the panel, as the dialog host reckons it.
    static constexpr QSize FrameSize{6, 25};

private:
    const DialogControls& ui_;
};

} // namespace movrik
