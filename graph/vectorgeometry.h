// Geometry of the vector pictures (SVG, print), pure and without a surface:
// the parabola as quadratic Bezier segments clipped to the picture, and a
// line clipped to the picture. Takes pixel coordinates and the engine's
// linear mapping; draws nothing.
#pragma once

#include "surface.h"

#include "arithmetic.h"

#include <optional>
#include <vector>

namespace parabola::graph {

// y = a x^2 + b x + c seen through the viewport's mapping: pixel column
// X = kx x + qx, pixel row Y = ky y + qy (not truncated).
struct MappedParabola {
    Ext a, b, c;
    Ext kx, qx, ky, qy;
};

// A box of pixel coordinates, edges included.
struct PixelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The parts of the parabola over the columns [box.left, box.right] whose rows
// lie within [box.top, box.bottom], left to right, one quadratic Bezier each:
// between world x0 and x1 the control point lies at x = (x0 + x1) / 2,
// y = y0 + y'(x0) (x1 - x0) / 2, mapped. Solving the parabola for the top and
// the bottom row finds where it leaves the box, so no coordinate lies far
// outside it: a control point lies at most twice the box's height beyond it.
// Computes in checked 80-bit arithmetic, so extreme coefficients can raise an
// ArithmeticFault. An empty box gives no segment.
std::vector<QuadraticSegment> parabolaSegments(const MappedParabola& parabola, const PixelBox& box);

// A line from `from` to `to` clipped to the box.
struct ClippedLine {
    PointF start, end;
    double startParameter = 0;  // where the start lies on the whole line, 0 to 1
    bool endClipped = false;    // whether the line runs on beyond `end`
};
std::optional<ClippedLine> clipLine(PointF from, PointF to, const PixelBox& box);

}  // namespace parabola::graph
