/*
 * Runs the graph engine against surfaces that record or ignore what is drawn, and checks the
 * clearing, the axes, the curve and the state a redraw leaves behind. A test first solves an
 * equation and turns on overlays, then either prepares the engine up to one step and runs that
 * step, or runs the whole redraw. The recorded operations are compared with exact pixels on a
 * picture 1002 wide and 641 high. Later tests run one input on two kinds of surface and require
 * the same result from both. Arithmetic faults arrive as exceptions, and what was drawn before
 * them has to stay.
 */
#include "harness.h"

namespace parabola::graph::graphtest {
namespace {

// This pen also identifies the curve: the comparison with the vector surface drops every line
// drawn with it, so another line in the same pen would vanish from that check.
const Pen curvePen{colors::blue, 2, PenStyle::Solid};
const Pen axisPen{colors::black, 1, PenStyle::Solid};

TEST(ClearAndAxes, FillWhiteThenBothAxesAcrossTheRange)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.prepareUpTo(&GraphEngine::zaklkresba);
    // Colours the step itself never uses, so the white fill and black axes below prove that it
    // sets its own brush and pen.
    harness.surface.setBrushColor(colors::red);
    harness.surface.setPenColor(colors::maroon);
    harness.engine.zaklkresba();
    const auto& operations = harness.surface.operations();
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0].kind, Operation::Kind::FillRect);
    EXPECT_EQ(operations[0].from, (Point{0, 0}));
    EXPECT_EQ(operations[0].to, (Point{1002, 641}));
    EXPECT_EQ(operations[0].brush, colors::white);
    EXPECT_EQ(operations[1].from, (Point{0, 427}));
    EXPECT_EQ(operations[1].to, (Point{1002, 427}));
    // The vertical axis runs from the bottom up, which leaves the pen at the top of the picture.
    EXPECT_EQ(operations[2].from, (Point{113, 641}));
    EXPECT_EQ(operations[2].to, (Point{113, 0}));
    EXPECT_EQ(operations[2].pen, axisPen);
    EXPECT_EQ(harness.surface.pen(), axisPen) << "no curve: the axes' pen stays";
}

// Draws x² with 22 units along each axis, from −11 to 11, so x = 0 falls on column 501. At column
// 0, y is 121 and lies 121 · 641/22 = 3525.5 rows above the middle at 320.5, which gives row
// −3205.
TEST(Curve, ParabolaInTheFixedRange)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.controls.turn(Overlay::Curve);
    harness.prepareUpTo(&GraphEngine::zaklkresba);
    harness.engine.zaklkresba();
    std::vector<Operation> lines = harness.lines();
    lines.erase(lines.begin(), lines.begin() + 2);  // the axes
    // Columns −1 to 1002 make 1004 vertices, and the first also gets a line, from itself to
    // itself.
    ASSERT_EQ(lines.size(), 1004u) << "one vertex per column from -1 to W";

    // Row of the vertex at a column: the end point of the line drawn to it.
    const auto rowAt = [&](int column) {
        const Operation& line = lines[static_cast<std::size_t>(column + 1)];
        EXPECT_EQ(line.to.x, column);
        EXPECT_EQ(line.pen, curvePen);
        return line.to.y;
    };
    EXPECT_EQ(lines[0].from, lines[0].to) << "the first line has no length";
    EXPECT_EQ(rowAt(500), 320);
    EXPECT_EQ(rowAt(501), 320);
    EXPECT_EQ(rowAt(502), 320);
    // Columns 350 and 652 both lie 151 from the middle. There y is about 10.99, just inside the
    // top edge at 11; one column further out it passes the edge.
    EXPECT_EQ(rowAt(350), 0);
    EXPECT_LT(rowAt(349), 0);
    EXPECT_EQ(rowAt(652), 0);
    EXPECT_LT(rowAt(653), 0);
    EXPECT_EQ(rowAt(0), -3205);
    EXPECT_EQ(rowAt(1002), -3205);
    // Column -1 lies at xmin - 1/kx.
    const Ext beyond = -11 - 22.0L / 1002;
    // The expected row comes from the engine's own mapping, so this line checks which x the column
    // stands for, not the scale.
    EXPECT_EQ(rowAt(-1), harness.engine.mapy(beyond * beyond));
    EXPECT_EQ(harness.surface.pen(), curvePen);
    // Vertices above the picture keep their real rows; they are not cut to its edge.
    EXPECT_EQ(harness.surface.penPosition(), (Point{1002, -3205}));
}

// At column 0, y is 121,000,000, which would be about 3.5E9 rows up, more than a 32-bit integer
// holds. Such rows stop at the limit, while the vertex at column 501 keeps its exact place.
TEST(Curve, SteepCurveClampsItsOuterVertices)
{
    Harness harness;
    harness.solve("1000000", "0", "0");
    harness.controls.turn(Overlay::Curve);
    harness.prepareUpTo(&GraphEngine::zaklkresba);
    harness.engine.zaklkresba();
    const std::vector<Operation> lines = harness.lines();
    ASSERT_EQ(lines.size(), 1006u);
    // The 2 skips the axes; 502 is column 501 counted from column −1.
    EXPECT_EQ(lines[2 + 502].to, (Point{501, 320}));
    EXPECT_EQ(lines[2 + 1].to, (Point{0, -GraphEngine::coordinateLimit}));
    EXPECT_EQ(lines.back().to, (Point{1002, -GraphEngine::coordinateLimit}));
}

TEST(Redraw, FaultAtTheFirstCurveVertexKeepsTheAxes)
{
    Harness harness;
    // The first vertex would lie about 3.5E19 rows up, past even a 64-bit integer. The steep curve
    // above was clamped; this one must fault.
    harness.solve("1E16", "0", "0");
    harness.controls.turn(Overlay::Curve);
    // Both overlays are on so that the missing markers prove the redraw stopped at the fault.
    harness.controls.turn(Overlay::Intersections);
    harness.controls.turn(Overlay::Vertex);
    try {
        harness.engine.vykresli();
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
    }
    const auto& operations = harness.surface.operations();
    ASSERT_EQ(operations.size(), 3u) << "the clearing and the axes, nothing after";
    EXPECT_EQ(operations[0].kind, Operation::Kind::FillRect);
    EXPECT_EQ(operations[2].to, (Point{501, 0}));
    EXPECT_EQ(harness.surface.pen(), axisPen) << "the fault came before the blue pen";
}

// A vector surface: records the exact curve beside every other operation.
struct ExactCurveSurface : RecordingSurface {
    bool drawsExactCurves() const override { return true; }
    void paintCurve(const std::vector<QuadraticSegment>& segments) override
    {
        // One entry for each call, so a single call can be told from several, and an empty curve
        // from none.
        curves.push_back(segments);
        // The pen is copied at the time of the call, since later steps of the redraw change it.
        curvePens.push_back(pen());
    }
    std::vector<std::vector<QuadraticSegment>> curves;
    std::vector<Pen> curvePens;
};

// The same redraw on the pixel surface and on a vector surface: everything
// but the curve is the same, and so is where a fault stops the redraw.
struct CurveCase {
    std::string name;
    std::string a, b, c;
    bool curveOn;
    // Quadratic segments expected on the vector surface; 0 when the curve is off or faults before
    // it is drawn.
    std::size_t pieces;
    bool faults;
};
// googletest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const CurveCase& test, std::ostream* out) { *out << test.name; }

// A parabola is itself a quadratic curve, so one segment is enough wherever the curve is drawn,
// even for the steep one whose polyline is clamped.
const CurveCase curveCases[] = {
    {"fixed_range", "1", "0", "0", true, 1, false},
    {"roots_1_and_3", "1", "-4", "3", true, 1, false},
    {"no_real_roots", "1", "2", "5", true, 1, false},
    {"steep", "1000000", "0", "0", true, 1, false},
    {"curve_off", "1", "-4", "3", false, 0, false},
    {"fault_at_the_first_vertex", "1E16", "0", "0", true, 0, true},
};

class ExactCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ExactCurve, ReplacesOnlyThePolyline)
{
    const CurveCase& test = GetParam();
    Harness pixels;
    EquationState state;
    NumberText numbers{","};
    ExactCurveSurface vector;
    ControlValues controls;
    PointStore points;
    // Declared after everything it is given, so it is destroyed first. Boxes turned on later still
    // reach it through the same controls.
    GraphEngine engine{state, points, numbers, vector, controls};
    pixels.solve(test.a, test.b, test.c);
    fromcoefficients(state, numbers, {test.a, test.b, test.c});
    for (const Overlay box : {Overlay::Intersections, Overlay::Vertex, Overlay::IntersectionValues,
                              Overlay::VertexValues}) {
        pixels.controls.turn(box);
        controls.turn(box);
    }
    if (test.curveOn) {
        pixels.controls.turn(Overlay::Curve);
        controls.turn(Overlay::Curve);
    }
    // Each redraw has its own try block, so a fault in one doesn't keep the other from running and
    // the partial pictures can still be compared.
    bool pixelFault = false, vectorFault = false;
    try {
        pixels.engine.vykresli();
    } catch (const ArithmeticFault&) {
        pixelFault = true;
    }
    try {
        engine.vykresli();
    } catch (const ArithmeticFault&) {
        vectorFault = true;
    }
    EXPECT_EQ(pixelFault, test.faults);
    EXPECT_EQ(vectorFault, test.faults);

    // The pixel picture without its curve's lines is the vector picture.
    const auto withoutCurve = [](const std::vector<Operation>& operations) {
        std::string listing;
        for (const Operation& operation : operations) {
            if (operation.kind == Operation::Kind::Line && operation.pen == curvePen)
                continue;
            // The listing holds kind, end points and text. Pens are left out of it; only the final
            // pen is compared, below.
            listing += std::to_string(static_cast<int>(operation.kind)) + " " + std::to_string(operation.from.x) + ","
                       + std::to_string(operation.from.y) + " " + std::to_string(operation.to.x) + ","
                       + std::to_string(operation.to.y) + " " + operation.text + "\n";
        }
        return listing;
    };
    EXPECT_EQ(withoutCurve(vector.operations()), withoutCurve(pixels.surface.operations()));
    EXPECT_EQ(vector.pen(), pixels.surface.pen());
    // The pen must end at the same place although only the pixel surface was given the polyline.
    EXPECT_EQ(vector.penPosition(), pixels.surface.penPosition());

    if (test.pieces == 0) {
        // With no pieces expected, the engine may either not call the surface or hand it an empty
        // curve.
        EXPECT_TRUE(vector.curves.empty() || vector.curves[0].empty());
        return;
    }
    ASSERT_EQ(vector.curves.size(), 1u);
    EXPECT_EQ(vector.curvePens[0], curvePen);
    const std::vector<QuadraticSegment>& segments = vector.curves[0];
    ASSERT_EQ(segments.size(), test.pieces);
    // Within the columns the polyline covers (and the pen's reach beyond),
    // both ends on the curve's rows as the engine maps them.
    for (const QuadraticSegment& segment : segments) {
        for (const PointF end : {segment.start, segment.end}) {
            // The polyline covers columns −1 to 1002; three more on either side are allowed.
            EXPECT_GE(end.x, -4);
            EXPECT_LE(end.x, 1002 + 3);
            // Turns the mapping round: a column is kx · x + qx, so x is (column − qx) / kx. The
            // curve's y there, mapped back to a row without rounding, must meet the segment's end.
            const Ext x = (Ext(end.x) - engine.viewport().qx) / engine.viewport().kx;
            const Ext y = (Ext(state.b) * x + x * (Ext(state.a) * x)) + Ext(state.c);
            EXPECT_NEAR(end.y, (engine.viewport().ky * y + engine.viewport().qy).value(), 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactCurve, ::testing::ValuesIn(curveCases), CaseName());

TEST(Redraw, StepsInOrderAndTheStateEachLeaves)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    for (const Overlay box : {Overlay::Intersections, Overlay::Vertex, Overlay::IntersectionValues,
                              Overlay::VertexValues, Overlay::Curve, Overlay::PointMarkers, Overlay::PointValues})
        harness.controls.turn(box);
    // Gives the point overlays something to draw. For x = 2 the equation gives 4 − 8 + 3 = −1,
    // which is also the vertex.
    harness.engine.bodzadat("2");
    // The size has to survive the redraw; the check of the font at the end looks for it.
    harness.surface.setFontSize(12);
    harness.engine.vykresli();

    // Kinds in drawing order, runs of one kind merged.
    std::string order;
    for (const Operation& operation : harness.surface.operations()) {
        // The kind's number picks the letter, so the string must follow the order in which the
        // kinds are declared.
        const char kind = "FLET"[static_cast<int>(operation.kind)];
        if (order.empty() || order.back() != kind)
            order += kind;
    }
    // clear, axes and curve, ticks, x labels, y ticks, y labels, point
    // marker, point labels and guides, intersection markers and labels,
    // vertex marker, labels and guides.
    EXPECT_EQ(order, "FLTLTETLETETL");
    EXPECT_EQ(harness.surface.pen(), (Pen{colors::black, 1, PenStyle::Solid}));
    EXPECT_EQ(harness.surface.brush(), colors::white);
    EXPECT_EQ(harness.surface.font(), (Font{colors::black, FontStyle::Regular, 12}));
}

// A surface that keeps only the pen, brush and font, as the program core's
// redraw does: the curve is left out where no vertex can fault, and the
// redraw ends as one that draws every vertex ends.
class StateOnlySurface : public testsupport::NullSurface {
public:
    bool keepsStateOnly() const override { return true; }
};

// Everything is held by value, because the surface and the engine it is read from are gone once
// the redraw function returns.
struct Outcome {
    // Set by a fault in a redraw only; one in the computation before it is not counted.
    bool faulted = false;
    DrawingState drawing;
    Viewport view;
    TickState ticks;
    EquationState equation;
};

template <typename SurfaceType>
Outcome redrawOn(const char* a, const char* b, const char* c, int xScale)
{
    EquationState state;
    NumberText numbers(",");
    SurfaceType surface;
    ControlValues controls;
    PointStore points;
    for (const Overlay overlay : {Overlay::Curve, Overlay::Intersections, Overlay::Vertex})
        controls.turn(overlay);
    GraphEngine engine(state, points, numbers, surface, controls);
    Outcome outcome;
    try {
        // The computation may fault half-way too; the redraw draws what it left.
        try {
            // A fault here is swallowed on purpose, so that the redraw also meets an equation left
            // half computed.
            fromcoefficients(state, numbers, {a, b, c});
        } catch (const ArithmeticFault&) {
        }
        engine.vykresli();
        // A scale of 0 means a single redraw. Otherwise the zoom is set and a second redraw
        // follows, unless the first one faulted and skipped it.
        if (xScale != 0) {
            controls.setPosition(Zoom::XScale, static_cast<std::int16_t>(xScale));
            engine.setZoomMode(1);
            engine.vykresli();
        }
    } catch (const ArithmeticFault&) {
        outcome.faulted = true;
    }
    // Read after the catch, so a faulted redraw is compared by the state it stopped in.
    outcome.drawing = surface.drawingState();
    outcome.view = engine.viewport();
    outcome.ticks = engine.ticks();
    outcome.equation = state;
    return outcome;
}

TEST(Curve, ARedrawThatKeepsStateOnlyEndsAsOneThatDrawsEveryVertex)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        int xScale;
    };
    // Everyday curves, curves that run far off the picture, and curves whose
    // vertices fault at the edges or only in the middle.
    for (const Case& example : {Case{"1", "-5", "6", 0}, Case{"1E18", "0", "-1", 0}, Case{"1E15", "0", "0", 100},
                                Case{"-1E300", "1E300", "1E300", 0}, Case{"1E-300", "1E300", "0", 0},
                                Case{"1", "0", "-1E17", 0}, Case{"3", "0", "1E16", -19}, Case{"0,5", "1E18", "0", 0}}) {
        // Names the equation in each failure, since all the cases share the same checks.
        SCOPED_TRACE(std::string(example.a) + " " + example.b + " " + example.c);
        const Outcome kept = redrawOn<StateOnlySurface>(example.a, example.b, example.c, example.xScale);
        const Outcome drawn = redrawOn<testsupport::NullSurface>(example.a, example.b, example.c, example.xScale);
        EXPECT_EQ(kept.faulted, drawn.faulted);
        // Both surfaces must end with the same pen, font and brush, and the engine with the same
        // view, ticks and equation. The pen's position is not compared.
        EXPECT_EQ(kept.drawing.pen, drawn.drawing.pen);
        EXPECT_EQ(kept.drawing.font, drawn.drawing.font);
        EXPECT_EQ(kept.drawing.brush, drawn.drawing.brush);
        EXPECT_TRUE(kept.view == drawn.view);
        EXPECT_TRUE(kept.ticks == drawn.ticks);
        EXPECT_TRUE(kept.equation == drawn.equation);
    }
}

}  // namespace
}  // namespace parabola::graph::graphtest
