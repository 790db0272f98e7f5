// The texts the graph window lays over its picture, as one layout for every
// front end: where each stands (the caption's raised 2 and tail where the
// state puts them), its face, size and colour, and which of them a picture
// carries when it leaves the program. The desktop composer and the page
// both place their labels from here. Sizes are character heights in pixels
// at the window picture's scale. Knows no windows.
#pragma once

#include "state.h"

#include "surface.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace parabola::session {

// In the order they are painted; the panel's check box comes after the caption.
enum class PictureLabel {
    CaptionLead,      // "y = 2 x"
    CaptionExponent,  // the raised 2
    CaptionTail,      // " + 4 x + 5"
    PanelName,        // "D ="
    PanelValue,
    PanelRadicalSign,
    PanelRadicalName,  // "D = "
    PanelRoot,
    ProgramName,  // "Parabola 1.0"
};
inline constexpr std::array<PictureLabel, 9> pictureLabels = {
    PictureLabel::CaptionLead,      PictureLabel::CaptionExponent, PictureLabel::CaptionTail,
    PictureLabel::PanelName,        PictureLabel::PanelValue,      PictureLabel::PanelRadicalSign,
    PictureLabel::PanelRadicalName, PictureLabel::PanelRoot,       PictureLabel::ProgramName};
// The check box of the panel is painted after these.
inline constexpr int labelsBeforeDiscriminantBox = 3;

// The faces the window names; each front end maps them to a face it has.
enum class LabelFace {
    Equation,   // "@Arial Unicode MS"
    SansSerif,  // "MS Sans Serif"
    Symbol,     // "Symbol": the radical sign
    Arial,      // "Arial": the program's name
};

struct PictureLabelStyle {
    graph::Point place;  // where it stands at start; the caption's 2 and tail move
    LabelFace face;
    int characterHeight;
    graph::FontStyle style;
    graph::Color color;
};
const PictureLabelStyle& pictureLabelStyle(PictureLabel label);

// "Diskr.:", the panel's check box, in the picture's coordinates.
struct DiscriminantBoxLayout {
    int left = 8, top = 616, width = 81, height = 17;
    LabelFace face = LabelFace::SansSerif;
    int characterHeight = 16;
    graph::FontStyle style = graph::FontStyle::Bold;
    graph::Color color = graph::colors::teal;
};
inline constexpr DiscriminantBoxLayout discriminantBoxLayout{};
inline constexpr std::string_view discriminantBoxText = "Diskr.:";
inline constexpr std::string_view programName = "Parabola 1.0";

// A label's text, and the left of its place, as the state has them.
std::string pictureLabelText(const GraphWindowState& graph, PictureLabel label);
graph::Point pictureLabelPlace(const GraphWindowState& graph, PictureLabel label);

// How a picture leaves the program. As shown (a copy to the clipboard, a
// PNG): every label and the panel's check box, as the window shows them. As
// vectors (SVG, print, the page's picture): the caption and the panel's
// values only, without the window's check box and the program's name (the
// check box is the window's, painted by the raster composer alone).
enum class PictureExport { AsShown, Vectors };
bool carries(PictureExport picture, PictureLabel label);

// A text of a vector picture where it stands, and its size.
struct VectorLabel {
    PictureLabel label;
    std::string text;
    graph::Rect box;
    int characterHeight;  // in the picture's pixels
    friend bool operator==(const VectorLabel&, const VectorLabel&) = default;
};

// The extent of a label's text in its face at a character height, as the
// front end will draw it.
using LabelExtent = std::function<graph::Size(const PictureLabelStyle& style, int characterHeight,
                                              const std::string& text)>;

// The smallest text of a vector picture: the axis numbers' size (12 pt).
inline constexpr int smallestCharacterHeight = graph::fontPixelSize(12);

// The texts a vector picture carries, where they stand at any size: those
// labels that have a text, in the order they are painted. The caption keeps
// the window's distances from the top-left corner, the panel those from the
// bottom-left one. In a picture narrower than the window the caption and its
// places shrink with the width, no text below the axis numbers' size; the
// panel has that size already. The caption, then the panel, takes the first
// corner in its order (the caption: top left, top right, bottom right, bottom
// left; the panel: bottom left, bottom right, top right, top left) where it
// covers none of the `taken` boxes (the texts the engine drew: the axis
// numbers, the values) nor the caption, mirrored to that corner; where every
// corner covers some, the one that covers the fewest. So a picture of the
// window's size where the caption covers nothing carries it as the window
// shows it.
std::vector<VectorLabel> vectorLabels(const GraphWindowState& graph, graph::Size picture,
                                      const std::vector<graph::Rect>& taken, const LabelExtent& extent);

}  // namespace parabola::session
