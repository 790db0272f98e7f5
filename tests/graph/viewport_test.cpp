#include "harness.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace parabola::graph::graphtest {
namespace {

constexpr long double tolerance = 1e-12L;

struct RangeCase {
    const char* name;
    const char *a, *b, *c;
    long double xmin, xmax, ymin, ymax;
};

const RangeCase automaticRanges[] = {
    {"double root at 0: fixed +-11", "1", "0", "0", -11, 11, -11, 11},
    {"roots 1 and 3", "1", "-4", "3", -0.75L, 5.85L, -2, 4},
    {"a < 0 takes y from the vertex and c", "-1", "0", "4", -4.4L, 4.4L, -1, 5},
    {"no real roots: x from the vertex", "1", "2", "5", -5, 3, -1.25L, 6.25L},
    {"vertex at 0: empty x range widened", "1", "0", "1", 0, 1, -0.25L, 1.25L},
    {"one root 0 only: empty y range widened", "1", "0,1", "0", -0.195L, 0.025L, 0, 1},
};

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AutomaticRange, BoundsAndBaseBounds)
{
    const RangeCase& expected = GetParam();
    Harness harness;
    harness.solve(expected.a, expected.b, expected.c);
    harness.controls.setPosition(Zoom::XScale, 50);  // ignored while zoommode is 0
    harness.engine.souradurci();
    const Viewport& view = harness.engine.viewport();
    EXPECT_NEAR((view.xmin).value(), expected.xmin, tolerance);
    EXPECT_NEAR((view.xmax).value(), expected.xmax, tolerance);
    EXPECT_NEAR((view.ymin).value(), expected.ymin, tolerance);
    EXPECT_NEAR((view.ymax).value(), expected.ymax, tolerance);
    EXPECT_EQ(view.xmin0, view.xmin);
    EXPECT_EQ(view.xmax0, view.xmax);
    EXPECT_EQ(view.ymin0, view.ymin);
    EXPECT_EQ(view.ymax0, view.ymax);
    // The range spans the image exactly.
    EXPECT_NEAR((view.kx * (view.xmax - view.xmin)).value(), 1002, 1e-9L);
    EXPECT_NEAR((view.ky * (view.ymin - view.ymax)).value(), 641, 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticRange, ::testing::ValuesIn(automaticRanges), CaseName());

TEST(Mapping, FixedRangeCoefficientsAndPixels)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.souradurci();
    const Viewport& view = harness.engine.viewport();
    EXPECT_EQ(view.kx, 1002.0L / 22);
    EXPECT_EQ(view.qx, 501);
    EXPECT_EQ(view.ky, -641.0L / 22);
    EXPECT_EQ(view.qy, 320.5L);

    struct Case {
        char axis;
        long double world;
        int pixel;
    };
    const Case cases[] = {
        {'x', 0, 501},
        {'y', 0, 320},
        {'x', -11, 0},
        {'x', 11, 1002},
        {'y', 11, 0},
        {'y', -11, 641},
        {'x', -11.01L, 0},  // 0.46 pixel left of column 0 truncates toward zero,
                            // not down to -1
        {'x', -11.05L, -2},
        {'y', 11.05L, -1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(::testing::Message() << testCase.axis << " = " << static_cast<double>(testCase.world));
        const int pixel =
            testCase.axis == 'x' ? harness.engine.mapx(testCase.world) : harness.engine.mapy(testCase.world);
        EXPECT_EQ(pixel, testCase.pixel);
    }
    EXPECT_EQ(harness.engine.unmapx(0).value(), -11);
    EXPECT_EQ(harness.engine.unmapx(501).value(), 0);
}

TEST(Mapping, RootsOneAndThree)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.engine.souradurci();
    EXPECT_EQ(harness.engine.mapx(0), 113);
    EXPECT_EQ(harness.engine.mapy(0), 427);
}

// The margin factor is the 80-bit value nearest to 1.7, not the 64-bit one.
TEST(AutomaticRange, MarginFactorIsEightyBit)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.engine.souradurci();
    const Ext xmax = Ext(1.7L) * Ext(3) + Ext(0.75L);
    const Ext xmaxWith64BitFactor = Ext(1.7) * Ext(3) + Ext(0.75L);
    ASSERT_NE(xmax, xmaxWith64BitFactor);
    EXPECT_EQ(harness.engine.viewport().xmax, xmax);
}

TEST(Mapping, FarPointsClampAndPointsBeyond64BitsFault)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.souradurci();
    const int limit = GraphEngine::coordinateLimit;
    // Rows of y = 10^6 x^2 at the edges of the +-11 range are about -3.5e9.
    EXPECT_EQ(harness.engine.mapy(121e6L), -limit);
    EXPECT_EQ(harness.engine.mapx(1e15L), limit);
    EXPECT_EQ(harness.engine.mapx(-1e15L), -limit);
    try {
        harness.engine.mapy(1e18L);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        EXPECT_STREQ(fault.what(), "Neplatná operace s reálným číslem");
    }
}

struct ZoomCase {
    const char* name;
    std::int16_t p1, p2, p3, p4;
    long double xmin, xmax, ymin, ymax;
};

// From the fixed +-11 range, whose redraw leaves both steps at 1.
const ZoomCase zoomCases[] = {
    {"scale 0.5, shift by 3 half steps", 0, -10, 0, 3, -4, 7, -11, 11},
    {"narrowest scale", 0, -19, 0, 0, -0.55L, 0.55L, -11, 11},
    {"widest scale", 0, 100, 0, 0, -66, 66, -11, 11},
    {"y scale and shift", 20, 0, -2, 0, -11, 11, -23, 21},
    {"narrowest y scale shifted off the origin", -19, 0, 100, 0, -11, 11, 49.45L, 50.55L},
};

class ZoomRange : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomRange, ScalesTheBaseAndShiftsByThePreviousStep)
{
    const ZoomCase& expected = GetParam();
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.vykresli();
    harness.controls.setPosition(Zoom::YScale, expected.p1);
    harness.controls.setPosition(Zoom::XScale, expected.p2);
    harness.controls.setPosition(Zoom::YShift, expected.p3);
    harness.controls.setPosition(Zoom::XShift, expected.p4);
    harness.engine.setZoomMode(1);
    harness.engine.souradurci();
    const Viewport& view = harness.engine.viewport();
    EXPECT_NEAR((view.xmin).value(), expected.xmin, tolerance);
    EXPECT_NEAR((view.xmax).value(), expected.xmax, tolerance);
    EXPECT_NEAR((view.ymin).value(), expected.ymin, tolerance);
    EXPECT_NEAR((view.ymax).value(), expected.ymax, tolerance);
    EXPECT_EQ(view.xmax0, 11) << "zoom never writes the base bounds";
    EXPECT_EQ(view.ymin0, -11);
    EXPECT_NEAR((view.kx * (view.xmax - view.xmin)).value(), 1002, 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomRange, ::testing::ValuesIn(zoomCases), CaseName());

TEST(Zoom, ShiftLagsOneRedrawBehindTheStep)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.vykresli();
    harness.controls.setPosition(Zoom::XShift, 2);
    harness.controls.setPosition(Zoom::XScale, -11);
    harness.engine.setZoomMode(1);
    harness.engine.vykresli();
    EXPECT_NEAR((harness.engine.viewport().xmin).value(), -3.95L, tolerance);
    EXPECT_NEAR((harness.engine.viewport().xmax).value(), 5.95L, tolerance);
    EXPECT_EQ(harness.engine.viewport().stepx, 0.1L);
    // The next redraw, with the same positions, shifts by the new step.
    harness.engine.vykresli();
    EXPECT_NEAR((harness.engine.viewport().xmin).value(), -4.85L, tolerance);
    EXPECT_NEAR((harness.engine.viewport().xmax).value(), 5.05L, tolerance);
    // Back to automatic: the base range again, positions kept.
    harness.engine.setZoomMode(0);
    harness.engine.souradurci();
    EXPECT_EQ(harness.engine.viewport().xmin, -11);
    EXPECT_EQ(harness.engine.viewport().xmax, 11);
}

bool sameOperations(const std::vector<Operation>& left, const std::vector<Operation>& right)
{
    const auto same = [](const Operation& one, const Operation& other) {
        return one.kind == other.kind && one.from == other.from && one.to == other.to && one.text == other.text
               && sameState(one, other.pen, other.brush, other.font);
    };
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), same);
}

// Another surface gets the last picture exactly, also when its shift lags a
// step behind and when the redraw faulted half-way; the engine's own state
// stays as the last redraw left it, so the next redraw is unchanged.
TEST(Zoom, RedrawOnAnotherSurfaceRepeatsTheLastPicture)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        bool faults;
    };
    for (const Case& example : {Case{"1", "0", "0", false}, Case{"1E18", "0", "-1", true}}) {
        SCOPED_TRACE(example.a);
        Harness copied, untouched;
        for (Harness* harness : {&copied, &untouched}) {
            harness->solve(example.a, example.b, example.c);
            for (Overlay overlay : {Overlay::Curve, Overlay::Intersections, Overlay::IntersectionValues,
                                    Overlay::Vertex, Overlay::VertexValues})
                harness->controls.turn(overlay);
            harness->surface.setFontSize(12);
            // An automatic redraw, then one zoomed, which shifts by the step
            // of the one before.
            for (int redraw = 0; redraw < 2; ++redraw) {
                if (redraw == 1) {
                    harness->controls.setPosition(Zoom::XShift, 2);
                    harness->controls.setPosition(Zoom::XScale, -11);
                    harness->engine.setZoomMode(1);
                }
                harness->surface.clearOperations();
                try {
                    harness->redraw();
                    EXPECT_FALSE(example.faults);
                } catch (const ArithmeticFault&) {
                    EXPECT_TRUE(example.faults);
                }
            }
        }
        RecordingSurface other;
        copied.drawLastRedrawOn(other);
        EXPECT_TRUE(sameOperations(other.operations(), copied.surface.operations()));
        EXPECT_FALSE(other.operations().empty());
        EXPECT_EQ(copied.engine.viewport().xmin, untouched.engine.viewport().xmin);
        EXPECT_EQ(copied.engine.viewport().stepx, untouched.engine.viewport().stepx);

        for (Harness* harness : {&copied, &untouched}) {
            harness->surface.clearOperations();
            try {
                harness->engine.vykresli();
            } catch (const ArithmeticFault&) {
            }
        }
        EXPECT_TRUE(sameOperations(copied.surface.operations(), untouched.surface.operations()));
    }
}

bool sameEquation(const EquationState& left, const EquationState& right)
{
    const auto fields = [](const EquationState& state) {
        return std::tie(state.a, state.b, state.c, state.D, state.sqrtD, state.x1, state.x2, state.xv, state.yv,
                        state.texta, state.textb, state.signb, state.signc);
    };
    return fields(left) == fields(right);
}

// The intersections step writes the rounded roots into the equation state in
// the middle of a redraw. A copy starts from the roots that redraw started
// from: here it started from the rounded 0 and 0 and drew the fixed +-11
// range instead of the shown one around 0,001 and 0. Whatever changed since
// the redraw, the copy draws the shown picture and changes nothing: not the
// equation the program holds by then, nor the points, nor which value
// overlays can be switched.
TEST(Zoom, CopyStartsFromWhereTheShownRedrawStarted)
{
    Harness harness;
    for (Overlay overlay : {Overlay::Curve, Overlay::Intersections, Overlay::IntersectionValues, Overlay::PointMarkers,
                            Overlay::PointValues})
        harness.controls.turn(overlay);
    harness.surface.setFontSize(12);
    const auto showGraph = [&](const FieldTexts& roots) {
        fromroots(harness.state, harness.numbers, roots);
        harness.engine.emptyPoints();
        harness.engine.setZoomMode(0);
        harness.redraw();
    };
    showGraph({"3", "-2", "1"});
    harness.surface.clearOperations();
    showGraph({"0,001", "0", "1"});
    ASSERT_NEAR(harness.engine.viewport().xmin.value(), -0.00025L, tolerance);
    ASSERT_NEAR(harness.engine.viewport().xmax.value(), 0.00195L, tolerance);
    const Viewport shownView = harness.engine.viewport();

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"new roots",
         [&] {
             fromroots(harness.state, harness.numbers, {"0,0004", "0", "3"});
         }},
        {"a point entered, intersections unticked",
         [&] {
             harness.engine.bodzadat("0,0005");
             harness.controls.turn(Overlay::Intersections, false);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const EquationState equation = harness.state;
        const std::int32_t points = harness.points.pointcount;
        const bool valuesAvailable = harness.controls.isAvailable(Overlay::IntersectionValues);
        RecordingSurface copy;
        harness.drawLastRedrawOn(copy);
        EXPECT_TRUE(sameOperations(copy.operations(), harness.surface.operations()));
        EXPECT_TRUE(sameEquation(harness.state, equation));
        EXPECT_EQ(harness.points.pointcount, points);
        EXPECT_EQ(harness.controls.isAvailable(Overlay::IntersectionValues), valuesAvailable);
        EXPECT_EQ(harness.engine.viewport().xmin, shownView.xmin);
        EXPECT_EQ(harness.engine.viewport().xmax, shownView.xmax);
    }
}

// A redraw that faults before its ticks still leaves the next zoom the steps
// of its own range. Here the old code kept the step of y = x^2 - 1E8 (10^7)
// for the +-11 range of y = 1E18 x^2 - 1, and the redraw after unticking the
// curve walked about 4.9E8 ticks.
TEST(Zoom, StepOfAFailedRedrawIsItsOwn)
{
    Harness harness;
    auto redraw = [&] { harness.engine.vykresli(); };
    auto faults = [&] {
        try {
            redraw();
        } catch (const ArithmeticFault&) {
            return true;
        }
        return false;
    };
    auto show = [&] {
        harness.engine.emptyPoints();
        harness.engine.setZoomMode(0);
    };
    harness.solve("1", "0", "-1E8");
    show();
    redraw();
    harness.controls.turn(Overlay::Intersections);
    redraw();
    harness.controls.turn(Overlay::Curve);
    redraw();
    for (int click = 1; click <= 99; ++click) {
        harness.controls.setPosition(Zoom::YShift, static_cast<std::int16_t>(-click));
        harness.engine.setZoomMode(1);
        redraw();
    }
    harness.engine.deletePoints();  // "Zpět"
    redraw();

    harness.solve("1E18", "0", "-1");
    show();
    // Showing unticks the intersections first; that redraw still has the
    // curve, which faults at its first vertex and ends the showing there.
    harness.controls.turn(Overlay::Intersections, false);
    EXPECT_TRUE(faults());
    EXPECT_EQ(harness.engine.viewport().stepy, 1) << "the step of the +-11 range";
    harness.controls.setPosition(Zoom::YShift, -98);
    harness.engine.setZoomMode(1);
    EXPECT_TRUE(faults());
    harness.controls.turn(Overlay::Curve, false);
    harness.surface.clearOperations();
    EXPECT_FALSE(faults());
    EXPECT_NEAR((harness.engine.viewport().ymin).value(), -60, tolerance);
    EXPECT_NEAR((harness.engine.viewport().ymax).value(), -38, tolerance);
    EXPECT_LT(harness.surface.operations().size(), 200u);
}

}  // namespace
}  // namespace parabola::graph::graphtest
