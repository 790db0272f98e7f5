#include "picturelayout.h"

namespace parabola::session {

const PictureLabelStyle& pictureLabelStyle(PictureLabel label)
{
    using graph::FontStyle;
    using graph::colors::maroon;
    using graph::colors::teal;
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
    return {};
}

graph::Point pictureLabelPlace(const GraphWindowState& graph, PictureLabel label)
{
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

}  // namespace parabola::session
