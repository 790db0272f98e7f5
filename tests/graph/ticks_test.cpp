/*
 * Checks axis ticks and labels on two levels: as values returned by planAxis, and as lines and
 * texts that znackyos draws through the engine onto a surface that records them. Several drawing
 * tests hand the recording to ticksOf, which sorts it by axis and side and depends on the x axis
 * being drawn before the y axis. The fixed range and the view of roots 1 and 3 appear on both
 * levels, so a changed count or label has to be changed in both places. Other tests overwrite the
 * viewport bounds by hand before znackyos, to reach empty, non-finite and overlong ranges.
 */
#include "harness.h"

#include <cmath>
#include <limits>

namespace parabola::graph::graphtest {
namespace {

// Equality covers text and position together, so comparing two label vectors also checks the
// drawing order.
struct Label {
    std::string text;
    Point corner;
    friend bool operator==(const Label&, const Label&) = default;
};

// GoogleTest prints labels through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& stream, const Label& label)
{
    return stream << "«" << label.text << "» at (" << label.corner.x << ", " << label.corner.y << ")";
}

// The ticks and labels of one run of znackyos, split by axis and side.
struct TickPicture {
    int axisColumn = 0, axisRow = 0;
    // Counts of ticks by side of the axis. A tick exactly on the axis column counts as left, and
    // one exactly on the axis row as below.
    int right = 0, left = 0, above = 0, below = 0;
    std::vector<Operation> xTicks, yTicks;
    std::vector<Label> xLabels, yLabels;
};

// Draws the ticks and sorts the recorded operations in one pass. The pen and brush checks are
// non-fatal, so a wrong colour is reported and the counting still goes on.
TickPicture ticksOf(Harness& harness)
{
    harness.prepareUpTo(&GraphEngine::znackyos);
    harness.engine.znackyos();
    TickPicture picture;
    // Read after znackyos, because that call may itself change the viewport (it widens an empty x
    // range) and so move the axis.
    picture.axisColumn = harness.engine.mapx(0);
    picture.axisRow = harness.engine.mapy(0);
    // Marks the change from the x axis to the y axis. X ticks are vertical lines, so the first
    // line that is not vertical sets it for good; from then on lines and texts belong to y. An x
    // label drawn after the first y tick would therefore land among the y labels.
    bool yAxisDone = false;
    for (const Operation& operation : harness.surface.operations()) {
        if (operation.kind == Operation::Kind::Line) {
            EXPECT_EQ(operation.pen, (Pen{colors::black, 1, PenStyle::Solid}));
            if (operation.from.x == operation.to.x && !yAxisDone) {
                picture.xTicks.push_back(operation);
                (operation.from.x > picture.axisColumn ? picture.right : picture.left)++;
            } else {
                yAxisDone = true;
                picture.yTicks.push_back(operation);
                (operation.from.y < picture.axisRow ? picture.above : picture.below)++;
            }
        } else if (operation.kind == Operation::Kind::Text) {
            EXPECT_EQ(operation.brush, colors::white);
            (yAxisDone ? picture.yLabels : picture.xLabels).push_back({operation.text, operation.from});
        }
    }
    return picture;
}

// The plan of one axis as values: ticks per side, the labelling interval,
// the label texts per side and the divisor left for the overlays.
struct PlanCase {
    const char* name;
    Axis axis;
    long double step, low, high;
    // Ticks per side, counting the one beyond the bound: a range up to 11 with step 1 gives 12.
    std::size_t positive, negative;
    std::int32_t interval;
    // Texts in order outward from the origin. The zero label belongs to the positive x list; the y
    // lists have none.
    std::vector<std::string> positiveLabels, negativeLabels;
    // Matches the last negative tick. Twelve x ticks end on an ordinary one, giving 110, while
    // twenty y ticks end on a tenth one, giving 80 instead of the ordinary 160.
    std::int32_t finalDivisor;
};

const PlanCase planCases[] = {
    {"fixed range x", Axis::X, 1, -11, 11, 12, 12, 5, {"0", "5", "10"}, {"-5", "-10", "-15"}, 110},
    {"fixed range y", Axis::Y, 1, -11, 11, 12, 12, 5, {"5", "10", "15"}, {"-5", "-10", "-15"}, 160},
    // Sixty steps of 0.1 end just above 5.85 at the 59th; eight pass -0.75.
    {"roots one and three x", Axis::X, 0.1L, -0.75L, 5.85L, 59, 8, 10, {"0", "1", "2", "3", "4", "5"}, {"-1"}, 110},
    // Forty steps of 0.1 end just below 4, twenty just below -2; the 20th is a tenth tick.
    {"roots one and three y", Axis::Y, 0.1L, -2, 4, 41, 20, 10, {"1", "2", "3", "4", "5"}, {"-1", "-2", "-3"}, 80},
    // Ten additions of 0.1 exceed 1: no label "1".
    {"width one",
     Axis::X,
     0.1L,
     0,
     1,
     10,
     1,
     1,
     {"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9"},
     {"-0,1"},
     110},
    {"shifted off the origin", Axis::X, 1, 39, 61, 62, 1, 10, {"0", "10", "20", "30", "40", "50", "60"}, {"-10"}, 110},
};

class TickPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(TickPlan, OfOneAxis)
{
    const PlanCase& expected = GetParam();
    // The decimal separator is a comma, hence expected texts such as "0,1".
    const NumberText czech(",");
    const AxisPlan plan = planAxis(expected.axis, expected.step, expected.low, expected.high, RecentNumberTexts(czech));
    EXPECT_EQ(plan.positiveTicks.size(), expected.positive);
    EXPECT_EQ(plan.negativeTicks.size(), expected.negative);
    EXPECT_EQ(plan.labelInterval, expected.interval);
    std::vector<std::string> positiveTexts, negativeTexts;
    for (const TickLabel& label : plan.positiveLabels)
        positiveTexts.push_back(label.text);
    for (const TickLabel& label : plan.negativeLabels)
        negativeTexts.push_back(label.text);
    EXPECT_EQ(positiveTexts, expected.positiveLabels);
    EXPECT_EQ(negativeTexts, expected.negativeLabels);
    EXPECT_EQ(plan.finalDivisor(), expected.finalDivisor);
    // Every tenth tick is the long one.
    const std::int32_t tenth = expected.axis == Axis::X ? 50 : 80;
    // The index starts at 0, so index 9 is the tenth tick. Comparing two truth values checks both
    // directions: a tenth tick must have the long divisor and no other tick may have it.
    for (std::size_t index = 0; index < plan.negativeTicks.size(); ++index)
        EXPECT_EQ(plan.negativeTicks[index].divisor == tenth, (index + 1) % 10 == 0) << index;
}

INSTANTIATE_TEST_SUITE_P(Cases, TickPlan, ::testing::ValuesIn(planCases), CaseName());

TEST(Ticks, FixedRange)
{
    Harness harness;
    harness.solve("1", "0", "0");
    const TickPicture picture = ticksOf(harness);
    EXPECT_EQ(harness.engine.viewport().stepx, 1);
    EXPECT_EQ(harness.engine.viewport().stepy, 1);
    EXPECT_EQ(picture.right, 12);
    EXPECT_EQ(picture.left, 12);
    EXPECT_EQ(picture.above, 12);
    EXPECT_EQ(picture.below, 12);

    // Ticks 1 and 10 right of the origin: an ordinary and a long one, the
    // end point one past the drawn pixels.
    EXPECT_EQ(picture.xTicks[0].from, (Point{harness.engine.mapx(1), 326}));
    // Both lengths are centred on row 320: an ordinary tick runs from 326 to 314, six rows either
    // way, and a tenth tick from 333 to 307, thirteen either way.
    EXPECT_EQ(picture.xTicks[0].to, (Point{harness.engine.mapx(1), 314}));
    EXPECT_EQ(picture.xTicks[9].from, (Point{harness.engine.mapx(10), 333}));
    EXPECT_EQ(picture.xTicks[9].to, (Point{harness.engine.mapx(10), 307}));
    EXPECT_EQ(picture.xTicks[11].from.x, harness.engine.mapx(12));
    EXPECT_GT(picture.xTicks[11].from.x, 1002) << "the 12th tick lies outside the image";

    const int row = 326;  // the last left tick is short: divisor 110
    // Labels sit two columns right of their tick. Zero falls in the middle of -11 to 11, at column
    // 501 of 1002, hence 503. The order is zero, the positive side outward, then the negative side
    // outward.
    const std::vector<Label> xLabels = {
        {"0", {503, row}},
        {"5", {harness.engine.mapx(5) + 2, row}},
        {"10", {harness.engine.mapx(10) + 2, row}},
        {"-5", {harness.engine.mapx(-5) + 2, row}},
        {"-10", {harness.engine.mapx(-10) + 2, row}},
        {"-15", {harness.engine.mapx(-15) + 2, row}},
    };
    EXPECT_EQ(picture.xLabels, xLabels);
    // All y labels share this column, and their corner is two rows above the tick's row.
    const int column = 477;
    const std::vector<Label> yLabels = {
        {"5", {column, harness.engine.mapy(5) - 2}},     {"10", {column, harness.engine.mapy(10) - 2}},
        {"15", {column, harness.engine.mapy(15) - 2}},   {"-5", {column, harness.engine.mapy(-5) - 2}},
        {"-10", {column, harness.engine.mapy(-10) - 2}}, {"-15", {column, harness.engine.mapy(-15) - 2}},
    };
    EXPECT_EQ(picture.yLabels, yLabels);
    // The y axis comes last, so its divisor remains; the x axis would have left 110.
    EXPECT_EQ(harness.engine.ticks().tickdivisor, 160);
    // The range is 22 wide, and its decimal logarithm of about 1.34 has the whole part 1.
    EXPECT_EQ(harness.engine.ticks().expx, 1);
}

TEST(Ticks, RootsOneAndThree)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    const TickPicture picture = ticksOf(harness);
    EXPECT_EQ(harness.engine.viewport().stepx, 0.1L);
    EXPECT_EQ(picture.right, 59);
    EXPECT_EQ(picture.left, 8);
    // The running sum of forty steps of 0.1 ends just below 4, so a 41st
    // tick is drawn; twenty steps down end just above -2.
    EXPECT_EQ(picture.above, 41);
    EXPECT_EQ(picture.below, 20);
    EXPECT_EQ(harness.engine.ticks().tickdivisor, 80) << "the 20th tick below is a tenth tick";

    std::vector<std::string> xTexts;
    for (const Label& label : picture.xLabels) {
        xTexts.push_back(label.text);
        EXPECT_EQ(label.corner.y, 433) << label;
    }
    EXPECT_EQ(xTexts, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "-1"}));
    // Zero lies 0.75 / 6.6 of the way across 1002 columns, at about 113.86; whole column 113 plus
    // the offset of two gives 115.
    EXPECT_EQ(picture.xLabels[0].corner.x, 115);
    // The label "-1" lies beyond the lower bound of -0.75, so it starts left of the image.
    EXPECT_LT(picture.xLabels.back().corner.x, 0);

    std::vector<std::string> yTexts;
    for (const Label& label : picture.yLabels) {
        yTexts.push_back(label.text);
        EXPECT_EQ(label.corner.x, 84) << label;
    }
    EXPECT_EQ(yTexts, (std::vector<std::string>{"1", "2", "3", "4", "5", "-1", "-2", "-3"}));
    EXPECT_EQ(picture.yLabels[3].corner.y, -2) << "«4» hangs two pixels above the top row";
}

TEST(Ticks, WidthOneLabelsEveryTick)
{
    Harness harness;
    harness.solve("1", "0", "1");  // y = x^2 + 1: x range [0, 1]
    const TickPicture picture = ticksOf(harness);
    // The logarithm of a width of exactly 1 is 0, which goes with the step of 0.1 checked next.
    EXPECT_EQ(harness.engine.ticks().expx, 0);
    EXPECT_EQ(harness.engine.viewport().stepx, 0.1L);
    EXPECT_EQ(picture.right, 10) << "ten additions of 0.1 exceed 1";
    EXPECT_EQ(picture.left, 1);
    std::vector<std::string> xTexts;
    for (const Label& label : picture.xLabels)
        xTexts.push_back(label.text);
    EXPECT_EQ(xTexts,
              (std::vector<std::string>{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "-0,1"}));
    std::vector<std::string> yTexts;
    for (const Label& label : picture.yLabels) {
        yTexts.push_back(label.text);
        // The x range begins at 0, so the y axis is at the left edge and its labels start outside
        // the image.
        EXPECT_EQ(label.corner.x, -23) << label;
    }
    EXPECT_EQ(yTexts, (std::vector<std::string>{"0,5", "1", "1,5", "-0,5"}));
}

TEST(Ticks, ShiftedRangeStillDrawsATickAndZeroOnEachSide)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.vykresli();
    harness.controls.setPosition(Zoom::XShift, 100);  // x range [39, 61]
    harness.engine.setZoomMode(1);
    const TickPicture picture = ticksOf(harness);
    // Ticks are counted from the origin, not from the visible edge: 62 steps lead from 0 past 61,
    // and one step goes left although the range starts at 39.
    EXPECT_EQ(picture.left, 1);
    EXPECT_EQ(picture.right, 62);
    EXPECT_EQ(picture.xLabels.front().text, "0");
    EXPECT_LT(picture.xLabels.front().corner.x, 0);
    EXPECT_EQ(picture.xLabels.back().text, "-10") << "every tenth label, the first beyond the bound";
}

TEST(Ticks, EmptyRangeWidenedBeforeTheLogarithm)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.souradurci();
    // Set after souradurci so that the fixed range does not replace it. Both bounds are now -11, a
    // width whose logarithm is not finite; widening by 1 gives the -10 expected below, and a width
    // of 1 gives the step of 0.1.
    harness.engine.viewport().xmax = harness.engine.viewport().xmin;
    harness.engine.znackyos();
    EXPECT_EQ(harness.engine.viewport().xmax, -10);
    EXPECT_EQ(harness.engine.viewport().stepx, 0.1L);
}

TEST(Ticks, UnreachableBoundsFaultInsteadOfLooping)
{
    const long double infinity = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* name;
        long double xmin, xmax;
    };
    // The finite rows fail by their distance from the origin, not by their width. From 9991 to
    // 10000.05 is only 9.05 wide, but at step 0.1 the upper bound is more than 100000 steps from
    // zero.
    const Case cases[] = {
        {"infinite bound", -1, infinity},
        {"not a number", std::numeric_limits<long double>::quiet_NaN(), 1},
        {"more steps than a side may take", 1e12L, 1e12L + 1},
        {"just over the limit of steps", 9991, 10000.05L},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new harness for each row keeps the bounds and recordings of a faulted run out of the
        // next one.
        Harness harness;
        harness.solve("1", "0", "0");
        harness.engine.souradurci();
        harness.engine.viewport().xmin = testCase.xmin;
        harness.engine.viewport().xmax = testCase.xmax;
        try {
            harness.engine.znackyos();
            // FAIL returns from the whole test, so a row without a fault also ends the rows after
            // it.
            FAIL() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        }
        // The fault must come before the first label is drawn, leaving no half-labelled picture.
        EXPECT_TRUE(harness.texts().empty());
    }
}

// The same step (0.1) as the last row above, a side just within the limit.
TEST(Ticks, SideJustWithinTheLimitIsDrawn)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.souradurci();
    harness.engine.viewport().xmin = 9990;
    harness.engine.viewport().xmax = 9999.9L;
    harness.engine.znackyos();
    EXPECT_EQ(harness.engine.viewport().stepx, 0.1L);
    // Counts the lines of both axes. About 100000 belong to the right side of x, and the upper
    // limit leaves room for the other sides and for rounding in the running sum.
    const auto ticks = harness.lines().size();
    EXPECT_GT(ticks, 99999u);
    EXPECT_LT(ticks, 100100u);
}

TEST(Ticks, LeaveBlackPenAtTheLastYLabel)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.turn(Overlay::Curve);  // the curve leaves a blue, wide pen
    harness.prepareUpTo(&GraphEngine::znackyos);
    // Set directly before the call under test, so that the preparation cannot overwrite the
    // colour.
    harness.surface.setFontColor(colors::navy);
    harness.engine.znackyos();
    EXPECT_EQ(harness.surface.pen(), (Pen{colors::black, 1, PenStyle::Solid}));
    EXPECT_EQ(harness.surface.brush(), colors::white);
    EXPECT_EQ(harness.surface.font().color, colors::navy) << "the font is left alone";
    // The last operation has to be the lowest y label, not a tick, and the pen must rest where
    // that text ended.
    const Operation last = harness.surface.operations().back();
    EXPECT_EQ(last.text, "-3");
    EXPECT_EQ(harness.surface.penPosition(), last.to);
}

}  // namespace
}  // namespace parabola::graph::graphtest
