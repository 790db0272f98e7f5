/*
 * Keeps the fixed place and style of each label and lays out the labels a vector picture carries.
 * `vectorLabels` builds the caption and the panel as two groups of boxes measured through
 * `extent`, and `placeInCorner` then shifts each group as one block. The caption is settled first,
 * since its final box is one of those the panel has to avoid. Nothing is kept between calls: the
 * layout follows from the arguments and the constant tables alone.
 */
#include "picturelayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace parabola::session {

const PictureLabelStyle& pictureLabelStyle(PictureLabel label)
{
    using graph::FontStyle;
    using graph::colors::maroon;
    using graph::colors::teal;
    // The rows stand in the order of the `PictureLabel` enumerators, because the label's value is
    // the index; a label added or moved there needs its row at the same position here. Static
    // storage keeps the returned reference valid after the call.
    static constexpr PictureLabelStyle styles[] = {
        {{16, 16}, LabelFace::Equation, 32, FontStyle::Regular, maroon},   // caption lead
        {{40, 8}, LabelFace::SansSerif, 23, FontStyle::Regular, maroon},   // caption exponent
        {{80, 16}, LabelFace::Equation, 32, FontStyle::Regular, maroon},   // caption tail
        {{102, 616}, LabelFace::SansSerif, 16, FontStyle::Bold, teal},     // panel name
        {{136, 616}, LabelFace::SansSerif, 16, FontStyle::Bold, teal},     // panel value
        {{211, 616}, LabelFace::Symbol, 19, FontStyle::Bold, teal},        // panel radical sign
        {{224, 616}, LabelFace::SansSerif, 16, FontStyle::Bold, teal},     // panel radical name
        {{264, 616}, LabelFace::SansSerif, 16, FontStyle::Bold, teal},     // panel root
        {{880, 624}, LabelFace::Arial, 13, FontStyle::Bold, maroon},       // program name
    };
    return styles[static_cast<std::size_t>(label)];
}

std::string pictureLabelText(const GraphWindowState& graph, PictureLabel label)
{
    switch (label) {
    case PictureLabel::CaptionLead: return graph.caption.lead;
    case PictureLabel::CaptionExponent: return graph.caption.exponent;
    case PictureLabel::CaptionTail: return graph.caption.tail;
    case PictureLabel::PanelName: return graph.panel.name;
    case PictureLabel::PanelValue: return graph.panel.value;
    case PictureLabel::PanelRadicalSign: return graph.panel.radicalSign;
    case PictureLabel::PanelRadicalName: return graph.panel.radicalName;
    case PictureLabel::PanelRoot: return graph.panel.root;
    case PictureLabel::ProgramName: return std::string(programName);
    }
    // Reached only with a value that is no enumerator, as each label has its case above.
    return {};
}

graph::Point pictureLabelPlace(const GraphWindowState& graph, PictureLabel label)
{
    // A copy, so the shared table stays as it is. Only x follows the state; y keeps the table's
    // value.
    graph::Point place = pictureLabelStyle(label).place;
    if (label == PictureLabel::CaptionExponent)
        place.x = graph.caption.places.exponentLeft;
    else if (label == PictureLabel::CaptionTail)
        place.x = graph.caption.places.tailLeft;
    return place;
}

bool carries(PictureExport picture, PictureLabel label)
{
    return picture == PictureExport::AsShown || label != PictureLabel::ProgramName;
}

namespace {

// The caption and the panel each move as one.
constexpr std::array captionLabels{PictureLabel::CaptionLead, PictureLabel::CaptionExponent,
                                   PictureLabel::CaptionTail};
constexpr std::array panelLabels{PictureLabel::PanelName, PictureLabel::PanelValue, PictureLabel::PanelRadicalSign,
                                 PictureLabel::PanelRadicalName, PictureLabel::PanelRoot};

struct Corner {
    bool right = false, bottom = false;
};
// The first corner of each order is also the home corner `vectorLabels` passes, so the first try
// is a shift of zero.
constexpr std::array<Corner, 4> captionCorners{{{false, false}, {true, false}, {true, true}, {false, true}}};
constexpr std::array<Corner, 4> panelCorners{{{false, true}, {true, true}, {true, false}, {false, false}}};

// The smallest box around all the labels. The list must not be empty: the starting limits would
// then be subtracted from each other and overflow, so callers test for that first.
graph::Rect unite(const std::vector<VectorLabel>& labels)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const VectorLabel& label : labels) {
        left = std::min(left, label.box.left);
        top = std::min(top, label.box.top);
        right = std::max(right, label.box.right());
        bottom = std::max(bottom, label.box.bottom());
    }
    return {left, top, right - left, bottom - top};
}

// Moves the labels, laid out for the home corner, to the first corner in
// `order` where they cover none of `taken`, mirrored there (the distance from
// the home corner's edges kept from the new one's); else to the one where they
// cover the fewest.
void placeInCorner(std::vector<VectorLabel>& labels, graph::Size picture, Corner home,
                   const std::array<Corner, 4>& order, const std::vector<graph::Rect>& taken)
{
    if (labels.empty())
        return;
    const graph::Rect box = unite(labels);
    graph::Point best;
    std::size_t fewest = SIZE_MAX;
    for (const Corner corner : order) {
        // Mirrors the block on an axis only where the corner differs from home. In a picture 400
        // wide, a block from 16 to 116 shifts by 400 - 116 - 16 = 268 and ends at 384, again 16
        // from its edge.
        const graph::Point shift{corner.right != home.right ? picture.width - box.right() - box.left : 0,
                                 corner.bottom != home.bottom ? picture.height - box.bottom() - box.top : 0};
        const graph::Rect moved{box.left + shift.x, box.top + shift.y, box.width, box.height};
        // The block's whole box is tested, so a text lying in a gap between two labels counts as
        // covered too.
        const auto covered = static_cast<std::size_t>(std::count_if(
            taken.begin(), taken.end(), [&](const graph::Rect& other) { return moved.intersects(other); }));
        // Strictly fewer, so on a tie the earlier corner stays. The first corner always passes,
        // since `fewest` starts at the largest value.
        if (covered < fewest) {
            fewest = covered;
            best = shift;
        }
        if (covered == 0)
            break;
    }
    for (VectorLabel& label : labels) {
        label.box.left += best.x;
        label.box.top += best.y;
    }
}

}  // namespace

std::vector<VectorLabel> vectorLabels(const GraphWindowState& graph, graph::Size picture,
                                      const std::vector<graph::Rect>& taken, const LabelExtent& extent)
{
    constexpr graph::Size window = graph::windowPictureSize;
    // The caption's scale: with the picture's width, but its lead (the largest
    // of its texts) no smaller than the axis numbers.
    const int leadHeight = pictureLabelStyle(PictureLabel::CaptionLead).characterHeight;
    // A picture wider than the window keeps scale 1. The lower bound must not exceed 1, as
    // `std::clamp` requires, so the lead's height may not be less than `smallestCharacterHeight`.
    const double scale = std::clamp(static_cast<double>(picture.width) / window.width,
                                    static_cast<double>(smallestCharacterHeight) / leadHeight, 1.0);
    const auto scaled = [&](int length) { return static_cast<int>(std::lround(length * scale)); };

    // The extent is asked for at the height the label will be drawn with, so the box is right also
    // where that height was raised to the minimum.
    const auto labelAt = [&](PictureLabel label, graph::Point place, int characterHeight) {
        const std::string text = pictureLabelText(graph, label);
        const graph::Size size = extent(pictureLabelStyle(label), characterHeight, text);
        return VectorLabel{label, text, {place.x, place.y, size.width, size.height}, characterHeight};
    };
    std::vector<VectorLabel> caption;
    for (const PictureLabel label : captionLabels) {
        // A label without text gets no box, so it can neither widen the block nor count as
        // covering anything.
        if (!carries(PictureExport::Vectors, label) || pictureLabelText(graph, label).empty())
            continue;
        const graph::Point place = pictureLabelPlace(graph, label);
        // The scale's lower bound protects only the lead; the smaller exponent needs its own. At
        // scale 0.5 its 23 would become 12, and is raised to `smallestCharacterHeight` if that is
        // larger.
        caption.push_back(labelAt(label, {scaled(place.x), scaled(place.y)},
                                  std::max(smallestCharacterHeight, scaled(pictureLabelStyle(label).characterHeight))));
    }
    std::vector<VectorLabel> panel;
    for (const PictureLabel label : panelLabels) {
        if (!carries(PictureExport::Vectors, label) || pictureLabelText(graph, label).empty())
            continue;
        const graph::Point place = pictureLabelPlace(graph, label);
        // Keeps the distance from the bottom edge: in a picture 100 lower than the window, 616
        // becomes 516. Neither x nor the height is scaled.
        panel.push_back(labelAt(label, {place.x, place.y - window.height + picture.height},
                                pictureLabelStyle(label).characterHeight));
    }

    placeInCorner(caption, picture, captionCorners.front(), captionCorners, taken);
    std::vector<graph::Rect> takenOrCaption = taken;
    // United after the caption was moved, so the panel avoids the place where it really ends up.
    if (!caption.empty())
        takenOrCaption.push_back(unite(caption));
    placeInCorner(panel, picture, panelCorners.front(), panelCorners, takenOrCaption);
    caption.insert(caption.end(), panel.begin(), panel.end());
    return caption;
}

}  // namespace parabola::session
