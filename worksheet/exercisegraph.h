// The picture of a graph exercise, as every front end of the worksheet shows
// it: the graph window at exerciseGraphSize after "Kresli graf" with the
// curve, the intersections and the vertex ticked, their values left for the
// pupil. A model of the program core, which each front end draws on its own
// surface (the PDF's painter, the page's SVG).
#pragma once

#include "model.h"
#include "worksheet.h"

#include <optional>

namespace parabola::worksheet {

inline constexpr graph::Size exerciseGraphSize{480, 360};

// Nothing when the program core reports a fault for the function.
std::optional<session::Model> exerciseGraph(const Coefficients& function);

}  // namespace parabola::worksheet
