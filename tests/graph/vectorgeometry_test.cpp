#include "vectorgeometry.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

namespace parabola::graph {
namespace {

constexpr int pictureWidth = 1002, pictureHeight = 641;
// The box the engine gives a 2-pixel pen: the picture widened by 3 pixels.
constexpr PixelBox penBox{-4, -3, pictureWidth + 3, pictureHeight + 3};

struct ParabolaCase {
    std::string name;
    long double a, b, c;
    long double xmin, xmax, ymin, ymax;
    std::size_t pieces;  // visible parts, each one segment
};
void PrintTo(const ParabolaCase& test, std::ostream* out) { *out << test.name; }

// The engine's mapping of the visible range onto the picture.
MappedParabola mapped(const ParabolaCase& test)
{
    const long double kx = pictureWidth / (test.xmax - test.xmin);
    const long double ky = pictureHeight / (test.ymin - test.ymax);
    return {test.a, test.b, test.c, kx, -kx * test.xmin, ky, -ky * test.ymax};
}

// The exact curve in pixels, worked out apart from the code under test.
struct PixelCurve {
    long double a, b, c, kx, qx, ky, qy;
    explicit PixelCurve(const MappedParabola& p)
        : a(p.a.value()), b(p.b.value()), c(p.c.value()), kx(p.kx.value()), qx(p.qx.value()), ky(p.ky.value()),
          qy(p.qy.value())
    {
    }
    long double row(long double column) const
    {
        const long double x = (column - qx) / kx;
        return ky * (a * x * x + b * x + c) + qy;
    }
    long double slope(long double column) const  // rows per column
    {
        const long double x = (column - qx) / kx;
        return ky / kx * (2 * a * x + b);
    }
    // Distance of a pixel point from the curve, to first order.
    long double distance(PointF point) const
    {
        const long double s = slope(point.x);
        return std::fabs(point.y - row(point.x)) / std::sqrt(1 + s * s);
    }
};

PointF bezierAt(const QuadraticSegment& segment, double t)
{
    const double u = 1 - t;
    return {u * u * segment.start.x + 2 * u * t * segment.control.x + t * t * segment.end.x,
            u * u * segment.start.y + 2 * u * t * segment.control.y + t * t * segment.end.y};
}

const ParabolaCase parabolaCases[] = {
    // y = x^2 in the fixed range +-11: the vertex inside, cut by the top row on both sides.
    {"vertex_inside_clipped_top", 1, 0, 0, -11, 11, -11, 11, 1},
    // The same seen so that the vertex lies below the picture: two branches.
    {"vertex_below_two_branches", 1, 0, -30, -11, 11, -11, 11, 2},
    // Opening downward, vertex above the picture: cut by the bottom row, two branches.
    {"vertex_above_clipped_bottom", -1, 0, 30, -11, 11, -11, 11, 2},
    // Opening downward, vertex inside, cut by the bottom row.
    {"downward_vertex_inside", -1, 4, 0, -4.4, 4.4, -1, 5, 1},
    // Steep: a sliver around the vertex a few columns wide.
    {"steep", 1000000, 0, 0, -11, 11, -11, 11, 1},
    // Wide: nearly straight across the whole picture, never cut.
    {"wide", 1e-6, 0.5, 1, -11, 11, -11, 11, 1},
    // The range of roots 1 and 3 as the automatic view shows it.
    {"roots_1_and_3", 1, -4, 3, -0.75, 5.85, -2, 4, 1},
    // Far from the origin in a narrow range: large values that cancel.
    {"far_narrow_range", 1, -2000, 1000000, 999.5, 1000.5, -0.1, 0.3, 1},
    // Entirely above the picture.
    {"outside", 1, 0, 50, -11, 11, -11, 11, 0},
};

class Segments : public ::testing::TestWithParam<ParabolaCase> {};

TEST_P(Segments, ExactOnTheCurveAndCoverTheVisiblePart)
{
    const ParabolaCase& test = GetParam();
    const MappedParabola parabola = mapped(test);
    const PixelCurve curve(parabola);
    const std::vector<QuadraticSegment> segments = parabolaSegments(parabola, penBox);
    ASSERT_EQ(segments.size(), test.pieces);

    const double height = penBox.bottom - penBox.top;
    for (const QuadraticSegment& segment : segments) {
        SCOPED_TRACE(::testing::Message() << std::setprecision(17) << "segment from (" << segment.start.x << ", "
                                          << segment.start.y << ") to (" << segment.end.x << ", " << segment.end.y
                                          << ") over (" << segment.control.x << ", " << segment.control.y << ")");
        ASSERT_LT(segment.start.x, segment.end.x);
        // Both ends on the curve and inside the box; the control point where
        // the tangent at the start reaches the middle column.
        for (const PointF end : {segment.start, segment.end}) {
            EXPECT_NEAR(end.y, curve.row(end.x), 1e-6);
            EXPECT_GE(end.x, penBox.left - 1e-9);
            EXPECT_LE(end.x, penBox.right + 1e-9);
            EXPECT_GE(end.y, penBox.top - 1e-6);
            EXPECT_LE(end.y, penBox.bottom + 1e-6);
        }
        const long double half = (static_cast<long double>(segment.end.x) - segment.start.x) / 2;
        EXPECT_NEAR(segment.control.x, segment.start.x + half, 1e-9);
        EXPECT_NEAR(segment.control.y, curve.row(segment.start.x) + curve.slope(segment.start.x) * half,
                    1e-6 * std::max(1.0L, std::fabs(curve.slope(segment.start.x))));
        EXPECT_GT(segment.control.y, penBox.top - 2 * height);
        EXPECT_LT(segment.control.y, penBox.bottom + 2 * height);
        for (int step = 0; step <= 64; ++step) {
            const PointF point = bezierAt(segment, step / 64.0);
            EXPECT_LT(curve.distance(point), 1e-6) << "at t = " << step << "/64";
        }
    }

    // Every column whose curve point lies inside the box is covered by a
    // segment, and no other, away from the cut points.
    for (double column = penBox.left; column <= penBox.right; column += 0.25) {
        const long double row = curve.row(column);
        const bool inside = row >= penBox.top + 1e-6 && row <= penBox.bottom - 1e-6;
        const bool outside = row < penBox.top - 1e-6 || row > penBox.bottom + 1e-6;
        bool covered = false;
        for (const QuadraticSegment& segment : segments)
            covered = covered || (segment.start.x <= column && column <= segment.end.x);
        if (inside || outside) {
            EXPECT_EQ(covered, inside) << "column " << column << ", row " << static_cast<double>(row);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments, ::testing::ValuesIn(parabolaCases), testsupport::CaseName());

TEST(Segments, EmptyBoxOrATouchAtTheEdge)
{
    const ParabolaCase fixed{"", 1, 0, 0, -11, 11, -11, 11, 0};
    EXPECT_TRUE(parabolaSegments(mapped(fixed), {10, 0, 10, 641}).empty());
    EXPECT_TRUE(parabolaSegments(mapped(fixed), {20, 0, 10, 641}).empty());

    // y = x^2 touches the bottom row of a box whose bottom is its vertex's row:
    // one piece, not two that meet there.
    const MappedParabola parabola = mapped(fixed);
    const double vertexRow = static_cast<double>(parabola.qy.value());
    const std::vector<QuadraticSegment> touching = parabolaSegments(parabola, {0, 0, 1002, vertexRow});
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_NEAR(touching[0].start.y, 0, 1e-6);
    EXPECT_NEAR(touching[0].end.y, 0, 1e-6);
}

}  // namespace
}  // namespace parabola::graph
