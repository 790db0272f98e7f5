#include "vectorgeometry.h"

#include <algorithm>
#include <utility>

namespace parabola::graph {

namespace {

// The real roots of a x^2 + b x + k = 0, none, one or two.
void appendRoots(Ext a, Ext b, Ext k, std::vector<Ext>& roots)
{
    const Ext zero(0);
    if (a == zero) {
        if (b != zero)
            roots.push_back(-k / b);
        return;
    }
    const Ext discriminant = b * b - Ext(4) * a * k;
    if (discriminant < zero)
        return;
    // The root of the larger magnitude from the sum that does not cancel, the
    // other one through the product of the roots, k / a.
    const Ext root = sqrtExt(discriminant);
    const Ext q = b < zero ? (root - b) / Ext(2) : -(b + root) / Ext(2);
    if (q == zero) {  // b = 0 and k = 0
        roots.push_back(zero);
        return;
    }
    roots.push_back(q / a);
    roots.push_back(k / q);
}

}  // namespace

std::vector<QuadraticSegment> parabolaSegments(const MappedParabola& parabola, const PixelBox& box)
{
    std::vector<QuadraticSegment> segments;
    if (!(box.left < box.right) || !(box.top <= box.bottom))
        return segments;
    const MappedParabola& p = parabola;
    // The curve's value as the pixel picture's polyline computes it.
    const auto value = [&](Ext x) { return (p.b * x + x * (p.a * x)) + p.c; };
    const auto worldX = [&](double column) { return (Ext(column) - p.qx) / p.kx; };
    const auto worldY = [&](double row) { return (Ext(row) - p.qy) / p.ky; };

    const Ext firstX = worldX(box.left), lastX = worldX(box.right);
    const Ext left = minExt(firstX, lastX), right = maxExt(firstX, lastX);
    const Ext topY = worldY(box.top), bottomY = worldY(box.bottom);
    const Ext low = minExt(topY, bottomY), high = maxExt(topY, bottomY);

    // Where the curve crosses the top or the bottom row cuts the columns into
    // pieces that lie wholly inside the box or wholly outside.
    std::vector<Ext> roots;
    appendRoots(p.a, p.b, p.c - low, roots);
    appendRoots(p.a, p.b, p.c - high, roots);
    std::vector<Ext> cuts{left, right};
    for (const Ext root : roots) {
        if (left < root && root < right)
            cuts.push_back(root);
    }
    std::sort(cuts.begin(), cuts.end());

    std::vector<std::pair<Ext, Ext>> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Ext from = cuts[i], to = cuts[i + 1];
        if (!(from < to))
            continue;
        const Ext middle = value((from + to) / Ext(2));
        if (middle < low || middle > high)
            continue;
        // A curve that touches an edge goes on as one piece.
        if (!pieces.empty() && pieces.back().second == from)
            pieces.back().second = to;
        else
            pieces.emplace_back(from, to);
    }

    const auto mapped = [&](Ext x, Ext y) { return PointF{narrow(p.kx * x + p.qx), narrow(p.ky * y + p.qy)}; };
    for (const auto& [from, to] : pieces) {
        const Ext fromY = value(from);
        const Ext slope = Ext(2) * p.a * from + p.b;
        const Ext half = (to - from) / Ext(2);
        const Ext controlY = fromY + slope * half;
        segments.push_back({mapped(from, fromY), mapped(from + half, controlY), mapped(to, value(to))});
    }
    return segments;
}

std::optional<ClippedLine> clipLine(PointF from, PointF to, const PixelBox& box)
{
    // Liang and Barsky: the line's parameter range within each edge in turn.
    const double dx = to.x - from.x, dy = to.y - from.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x - box.left, box.right - from.x, from.y - box.top, box.bottom - from.y};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 >= t1)
        return std::nullopt;
    const PointF start{from.x + t0 * dx, from.y + t0 * dy};
    const PointF end = t1 == 1 ? to : PointF{from.x + t1 * dx, from.y + t1 * dy};
    return ClippedLine{start, end, t0, t1 != 1};
}

}  // namespace parabola::graph
