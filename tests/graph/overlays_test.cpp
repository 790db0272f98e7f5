/*
 * Checks how the engine marks the parabola's axis intersections and its vertex, operation by
 * operation on a recording surface. Each test sets up a fresh harness, and most run the redraw's
 * earlier steps through prepareUpTo, which clears what they recorded, before calling the one step
 * under test. Expected pixels come from the same engine's mapping, so offsets and order are
 * checked and not the scale. The last suite checks which fault surfaces when both coordinates of a
 * marker are out of range.
 */
#include "harness.h"

#include <functional>

namespace parabola::graph::graphtest {
namespace {

const Pen markerPen{colors::black, 1, PenStyle::Solid};
const Font labelFont{colors::red, FontStyle::Bold, 12};

struct IntersectionCase {
    const char* name;
    const char *a, *b, *c;
    // 3 when D >= 0, since a double root is still marked twice, plus the y-intercept; 1 when D <
    // 0.
    int markers;
    // The order is x1, x2, c, and x1 is the larger root: x^2 - 4x + 3 has D = 16 - 12 = 4, hence 3
    // and 1, then c = 3.
    std::vector<std::string> labels;  // in drawing order
};

// In the rounded case x^2 - x + 0.004 has roots near 0.996 and 0.004, shown as 1 and 0, so c goes
// unlabelled although no root is exactly 0. The double root at the origin still gets three labels.
const IntersectionCase intersectionCases[] = {
    {"two roots", "1", "-4", "3", 3, {"3", "1", "3"}},
    {"root 0: c gets no label", "1", "-1", "0", 3, {"1", "0"}},
    {"rounded root 0: c gets no label", "1", "-1", "0,004", 3, {"1", "0"}},
    {"double root", "1", "-2", "1", 3, {"1", "1", "1"}},
    {"double root at the origin: c is labelled 0", "1", "0", "0", 3, {"0", "0", "0"}},
    {"no real roots: c only", "1", "0", "1", 1, {"1"}},
};

class Intersections : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(Intersections, MarkersAndLabelsBySignOfD)
{
    const IntersectionCase& expected = GetParam();
    Harness harness;
    harness.solve(expected.a, expected.b, expected.c);
    // The step resets the font's colour and style but not its size, so the size set here returns
    // in labelFont and in the font expected at the end.
    harness.surface.setFontSize(12);
    harness.controls.turn(Overlay::Intersections);
    harness.controls.turn(Overlay::IntersectionValues);
    // Made unavailable first, so that finding it available afterwards shows that the step enabled
    // it.
    harness.controls.setAvailable(Overlay::IntersectionValues, false);
    harness.prepareUpTo(&GraphEngine::pruseciky);
    harness.engine.pruseciky();
    EXPECT_TRUE(harness.controls.isAvailable(Overlay::IntersectionValues));

    GraphEngine& engine = harness.engine;
    const EquationState& state = harness.state;
    const std::vector<Operation> markers = harness.ellipses();
    ASSERT_EQ(static_cast<int>(markers.size()), expected.markers);
    for (const Operation& marker : markers) {
        EXPECT_EQ(marker.brush, colors::red);
        EXPECT_EQ(marker.pen, markerPen);
    }
    // The y-intercept's marker comes last, a circle of radius 6.
    const int interceptColumn = engine.mapx(0), interceptRow = engine.mapy(state.c);
    // Pixel rows grow downwards, so the marker runs from the lower left corner of its box to the
    // upper right one.
    EXPECT_EQ(markers.back().from, (Point{interceptColumn - 6, interceptRow + 6}));
    EXPECT_EQ(markers.back().to, (Point{interceptColumn + 6, interceptRow - 6}));
    if (expected.markers == 3) {
        EXPECT_EQ(markers[0].from, (Point{engine.mapx(state.x1) - 6, engine.mapy(0) + 6}));
    }

    const std::vector<Operation> labels = harness.texts();
    EXPECT_EQ(textsOf(labels), expected.labels);
    for (const Operation& label : labels) {
        EXPECT_EQ(label.font, labelFont);
        EXPECT_EQ(label.brush, colors::white);
    }
    if (expected.markers == 3) {
        // Root labels hang two pixels above the x-label row.
        EXPECT_EQ(labels[0].from, (Point{engine.mapx(state.x1) + 2, engine.xLabelRow() - 2}));
        EXPECT_EQ(labels[1].from, (Point{engine.mapx(state.x2) + 2, engine.xLabelRow() - 2}));
    }
    // An odd count means that c has a label: 3 with real roots, 1 without. Two labels mean it was
    // left out.
    if (labels.size() % 2 == 1) {
        EXPECT_EQ(labels.back().from, (Point{engine.yLabelColumn(), interceptRow - 2}));
    }
    EXPECT_EQ(harness.surface.font(), (Font{colors::black, FontStyle::Regular, 12}));
    EXPECT_EQ(harness.surface.brush(), colors::white);
}

INSTANTIATE_TEST_SUITE_P(Cases, Intersections, ::testing::ValuesIn(intersectionCases), CaseName());

TEST(Intersections, RecomputeRootsOnlyForRealRoots)
{
    Harness harness;
    harness.solve("1", "0", "1");
    harness.state.x1 = 7;
    harness.state.x2 = -7;
    harness.state.b = -5;  // a new equation with roots 2 and 3
    harness.state.c = 6;
    // No overlay is on, yet the roots are recomputed: D = 25 - 24 = 1 gives (5 + 1) / 2 = 3 and (5
    // - 1) / 2 = 2.
    harness.engine.pruseciky();
    EXPECT_EQ(harness.state.D, 1);
    EXPECT_EQ(harness.state.x1, 3);
    EXPECT_EQ(harness.state.x2, 2);
    harness.state.c = 7;  // D < 0: the roots stay
    harness.engine.pruseciky();
    EXPECT_EQ(harness.state.D, -3);
    EXPECT_EQ(harness.state.x1, 3);
}

TEST(Intersections, UncheckedDisablesValuesAndResetsOnlyTheFont)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.turn(Overlay::IntersectionValues);
    harness.prepareUpTo(&GraphEngine::pruseciky);
    // Set after the preparation so that the earlier steps cannot overwrite them.
    harness.surface.setFontColor(colors::teal);
    harness.surface.setFontStyle(FontStyle::Bold);
    harness.surface.setBrushColor(colors::green);
    harness.engine.pruseciky();
    EXPECT_TRUE(harness.surface.operations().empty());
    EXPECT_FALSE(harness.controls.isAvailable(Overlay::IntersectionValues));
    EXPECT_TRUE(harness.controls.isOn(Overlay::IntersectionValues)) << "the check mark stays";
    EXPECT_EQ(harness.surface.font().color, colors::black);
    EXPECT_EQ(harness.surface.font().style, FontStyle::Regular);
    EXPECT_EQ(harness.surface.brush(), colors::green);
}

TEST(Intersections, ZeroLeadingCoefficientFaultsBeforeTheVertex)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.engine.souradurci();
    harness.state.a = 0;
    harness.state.xv = 99;
    try {
        harness.engine.pruseciky();
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::DivisionByZero);
    }
    // With a = 0, D = 16 - 0 = 16 still computes; the division by 2a fails after that. The solved
    // equation had D = 4, so the new value is told from the old.
    EXPECT_EQ(harness.state.D, 16) << "D is stored before the roots fault";
}

struct VertexCase {
    const char* name;
    const char *a, *b, *c;
    std::vector<std::string> labels;
    // The guide is recorded even when it has no length, which happens at xv = 0.
    bool zeroLengthGuideToYAxis;
};

// x^2 - 4x + 3 has its vertex at x = 4 / 2 = 2, y = 4 - 8 + 3 = -1. For x^2 + 1 it is (0, 1), and
// the single label is the x.
const VertexCase vertexCases[] = {
    {"vertex off the axes", "1", "-4", "3", {"2", "-1"}, false},
    {"vertex on the y-axis: no y label", "1", "0", "1", {"0"}, true},
};

class Vertex : public ::testing::TestWithParam<VertexCase> {};

TEST_P(Vertex, MarkerLabelsAndGuides)
{
    const VertexCase& expected = GetParam();
    Harness harness;
    harness.solve(expected.a, expected.b, expected.c);
    harness.surface.setFontSize(12);
    harness.controls.turn(Overlay::Vertex);
    harness.controls.turn(Overlay::VertexValues);
    // The five steps before vrchol run here, pruseciky included; with their recording cleared, the
    // lines and texts below are the vertex's own.
    harness.prepareUpTo(&GraphEngine::vrchol);
    harness.engine.vrchol();
    EXPECT_TRUE(harness.controls.isAvailable(Overlay::VertexValues));

    GraphEngine& engine = harness.engine;
    const int column = engine.mapx(harness.state.xv), row = engine.mapy(harness.state.yv);
    const std::vector<Operation> markers = harness.ellipses();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].from, (Point{column - 6, row + 6}));
    EXPECT_EQ(markers[0].brush, colors::red);

    const std::vector<Operation> labels = harness.texts();
    EXPECT_EQ(textsOf(labels), expected.labels);
    // The x label sits on the label row itself, not two pixels above it.
    EXPECT_EQ(labels[0].from, (Point{column + 2, engine.xLabelRow()}));
    EXPECT_EQ(labels[0].font, labelFont);
    if (labels.size() == 2) {
        EXPECT_EQ(labels[1].from, (Point{engine.yLabelColumn(), row - 2}));
    }

    const std::vector<Operation> guides = harness.lines();
    ASSERT_EQ(guides.size(), 2u);
    for (const Operation& guide : guides) {
        EXPECT_EQ(guide.pen, (Pen{colors::maroon, 1, PenStyle::Dashed}));
        EXPECT_EQ(guide.brush, colors::white) << "the dash gaps are painted white";
        EXPECT_EQ(guide.from, (Point{column, row}));
    }
    EXPECT_EQ(guides[0].to, (Point{engine.mapx(0), row}));
    EXPECT_EQ(guides[1].to, (Point{column, engine.mapy(0)}));
    EXPECT_EQ(guides[0].from == guides[0].to, expected.zeroLengthGuideToYAxis);

    // The dashed maroon pen and the bold red font must not leak into whatever is drawn next.
    EXPECT_EQ(harness.surface.pen(), (Pen{colors::black, 1, PenStyle::Solid}));
    EXPECT_EQ(harness.surface.font(), (Font{colors::black, FontStyle::Regular, 12}));
    EXPECT_EQ(harness.surface.brush(), colors::white);
}

INSTANTIATE_TEST_SUITE_P(Cases, Vertex, ::testing::ValuesIn(vertexCases), CaseName());

TEST(Vertex, WithoutValuesOnlyTheMarker)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.turn(Overlay::Vertex);
    harness.prepareUpTo(&GraphEngine::vrchol);
    harness.engine.vrchol();
    EXPECT_EQ(harness.surface.operations().size(), 1u);
    EXPECT_EQ(harness.surface.font().style, FontStyle::Regular);
    EXPECT_EQ(harness.surface.pen().style, PenStyle::Solid);
}

TEST(Vertex, UncheckedDisablesValuesAndTouchesNothing)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.turn(Overlay::VertexValues);
    harness.prepareUpTo(&GraphEngine::vrchol);
    // Changed after the preparation: with a = 1 and b = -2 the vertex moves to x = 2 / 2 = 1,
    // which tells a recomputation from the stale 0.
    harness.state.xv = 0;
    harness.state.b = -2;
    harness.surface.setFontColor(colors::teal);
    harness.surface.setPenStyle(PenStyle::Dashed);
    harness.engine.vrchol();
    EXPECT_EQ(harness.state.xv, 1) << "the vertex is recomputed all the same";
    EXPECT_TRUE(harness.surface.operations().empty());
    EXPECT_FALSE(harness.controls.isAvailable(Overlay::VertexValues));
    // Unlike pruseciky, this step leaves the font as it finds it when its overlay is off.
    EXPECT_EQ(harness.surface.font().color, colors::teal);
    EXPECT_EQ(harness.surface.pen().style, PenStyle::Dashed);
}

// A marker whose x and y would both fault reports the x's fault, whichever
// compiler built the engine (C++ leaves the order of a call's arguments
// open): here mapping the x leaves the 64-bit pixel range, an invalid
// operation, and mapping the y leaves the 80-bit range, an overflow.
struct MarkerFaultCase {
    const char* name;
    std::function<void(Harness&)> draw;
};

const MarkerFaultCase markerFaultCases[] = {
    {"a point's marker in a redraw",
     [](Harness& harness) {
         // y = x^2 over the fixed +-11 range; the point's y is 1E4932, near
         // the largest 80-bit number, and its row 29 times that.
         harness.solve("1", "0", "0");
         harness.controls.turn(Overlay::PointMarkers);
         // A failed ASSERT leaves just this lambda; the test then also reports that no fault came.
         ASSERT_EQ(harness.engine.bodzadat("1E2466").outcome, PointEntry::Outcome::Stored);
         harness.engine.vykresli();
     }},
    {"the vertex's marker",
     [](Harness& harness) {
         // No range maps this steeply; the step still maps x first. The
         // vertex is (1E16, -1E12): its column 1E20, its row 1E4937.
         harness.solve("1E-20", "-2E-4", "0");
         harness.controls.turn(Overlay::Vertex);
         harness.prepareUpTo(&GraphEngine::vrchol);
         Viewport& view = harness.engine.viewport();
         // Overwritten after the earlier steps, so that they run with an ordinary mapping. The
         // column 1E16 * 10000 passes the 64-bit limit of about 9.2E18, and the row passes the
         // 80-bit limit of about 1.2E4932.
         view.kx = 10000;
         view.qx = 0;
         view.ky = -powerOfTen(4925);
         view.qy = 0;
         harness.engine.vrchol();
     }},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// struct's raw bytes.
void PrintTo(const MarkerFaultCase& example, std::ostream* out) { *out << example.name; }

class MarkerFault : public ::testing::TestWithParam<MarkerFaultCase> {};

TEST_P(MarkerFault, TheXFaultsFirst)
{
    Harness harness;
    try {
        GetParam().draw(harness);
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        // An overflow here would mean that the row was mapped first.
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        EXPECT_STREQ(fault.what(), "Neplatná operace s reálným číslem");
    }
    EXPECT_TRUE(harness.ellipses().empty());
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerFault, ::testing::ValuesIn(markerFaultCases), CaseName());

}  // namespace
}  // namespace parabola::graph::graphtest
