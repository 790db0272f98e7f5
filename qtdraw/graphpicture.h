// The graph picture as it leaves the program, composed from the program
// core's state without any window: the engine's image with what the graph
// window lays over it (the equation caption, the discriminant panel with its
// check box, the program's name), as pixels; as SVG or on a printer, in
// vectors with the caption and the panel's values only. The graph window paints
// the same labels from the same styles, so that a copied, saved or printed
// picture is what the window shows; the command line uses it without a window.
#pragma once

#include "picturelayout.h"
#include "session.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <string>

class QPagedPaintDevice;

namespace parabola::ui {

// The labels over the picture, in the order they are painted (the check box
// of the panel comes after the caption): the program core's one layout.
using OverlayLabel = session::PictureLabel;
inline constexpr int overlayLabelCount = static_cast<int>(session::pictureLabels.size());

// A label of the layout in the window's fonts.
struct OverlayLabelStyle {
    const char* name;  // the label's object name in the graph window
    QPoint place;      // where it stands at start; the caption's 2 and tail move
    QFont font;
    QColor color;
};
const OverlayLabelStyle& overlayLabelStyle(OverlayLabel label);

// "Diskr.:", the check box of the discriminant panel.
inline constexpr QRect discriminantBoxGeometry{
    session::discriminantBoxLayout.left, session::discriminantBoxLayout.top, session::discriminantBoxLayout.width,
    session::discriminantBoxLayout.height};
QFont discriminantBoxFont();
QColor discriminantBoxColor();

// Which labels over the picture have shown a text since the program started.
// A label that has is as large as its text, so an emptied one is as narrow as
// its empty text; one that never showed any keeps the box a Qt label has
// before its first text (one average character by the line's height), and
// being opaque it hides the picture beneath. Noted after every change of the
// state, by the window and by the command line alike.
class OverlayHistory {
public:
    void note(const session::GraphWindowState& graph);
    bool hasShownText(OverlayLabel label) const { return shown_[static_cast<std::size_t>(label)]; }

private:
    std::array<bool, overlayLabelCount> shown_{};
};

// A label's text and its box as the window shows them: at its place (the
// caption's 2 and tail where the state puts them), as large as its text, or
// the box of a label that never showed a text.
struct OverlayText {
    OverlayLabel label;
    QString text;
    QRect box;
};
OverlayText overlayText(const session::GraphWindowState& graph, OverlayLabel label,
                        const OverlayHistory* history = nullptr);

// The picture at ratio 1: always the 1002 x 641 logical picture.
QImage graphPicture(const QImage& image, const session::GraphWindowState& graph, const OverlayHistory& history);

// The picture as SVG: the last redraw drawn again as vectors, its curve exact,
// and the caption and the discriminant panel's values laid over it where the
// picture layout puts them (session::vectorLabels: clear of the axis numbers);
// not the window's controls (the panel's check box) nor the program's name.
std::string graphPictureSvg(const session::Session& session);

// The same vector picture on one page of the printer, as wide as the
// printable area (or as high, on a page too low for it) in its proportions,
// at the top, with the SVG's texts where it has them. The caption in the
// picture says the equation. Returns false
// when the printer cannot start (an unwritable PDF file, for one).
bool printGraphPicture(QPagedPaintDevice& printer, const session::Session& session);

}  // namespace parabola::ui
