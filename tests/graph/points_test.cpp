#include "harness.h"

#include <string>

namespace parabola::graph::graphtest {
namespace {

// y = x^2 - 4x + 3 throughout.
struct EntryCase {
    const char* name;
    const char* field;
    bool stored;
    const char* fieldAfter;
    const char* label4After;
};

const EntryCase entryCases[] = {
    {"a number", "5", true, "5", "8"},
    {"a decimal with blanks", " 0,5 ", true, " 0,5 ", "1,25"},
    {"empty field", "", false, "", "old"},
    {"unreadable text is cleared", "2x", false, "", "old"},
    {"a lone sign is unreadable", "-", false, "", "old"},
    {"duplicate of x = 1", "1", false, "1", "old"},
    {"same number, another text", "1,0E0", false, "1,0E0", "old"},
};

class PointEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PointEntry, StoresNewReadableX)
{
    const EntryCase& expected = GetParam();
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.xField = "1";
    harness.engine.bodzadat();
    ASSERT_EQ(harness.engine.points().pointcount, 1);
    harness.controls.label4 = "old";
    harness.controls.xField = expected.field;
    harness.engine.bodzadat();
    const PointStore& store = harness.engine.points();
    EXPECT_EQ(store.pointcount, expected.stored ? 2 : 1);
    EXPECT_EQ(harness.controls.xField, expected.fieldAfter) << "only an unreadable text is cleared here";
    EXPECT_EQ(harness.controls.label4, expected.label4After);
    if (expected.stored) {
        EXPECT_EQ(store.slot(2).y, *harness.numbers.parse(expected.label4After));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointEntry, ::testing::ValuesIn(entryCases), CaseName());

TEST(PointEntry, YIsExactIn80Bits)
{
    Harness harness;
    harness.solve("1", "0", "0,1");
    harness.controls.xField = "0,1";
    harness.engine.bodzadat();
    // ((x a) x + x b) + c with 80-bit x = 0.1 and the 64-bit c: not rounded.
    const long double x = 0.1L;
    EXPECT_EQ(harness.engine.points().slot(1).x, x);
    EXPECT_EQ(harness.engine.points().slot(1).y, x * x + static_cast<long double>(0.1));
}

TEST(PointEntry, FortiethStoredFortyFirstShownButNotStored)
{
    Harness harness;
    harness.solve("1", "0", "0");
    for (int x = 1; x <= 40; ++x) {
        harness.controls.xField = std::to_string(x);
        harness.engine.bodzadat();
    }
    ASSERT_EQ(harness.engine.points().pointcount, 40);
    EXPECT_EQ(harness.engine.points().slot(40).y, 1600);
    EXPECT_EQ(harness.controls.label4, "1600");

    // The store keeps the user's 40 points; the 41st only shows its y.
    harness.controls.xField = "41";
    harness.engine.bodzadat();
    EXPECT_EQ(harness.engine.points().pointcount, 40);
    EXPECT_EQ(harness.engine.points().slot(1).x, 1);
    EXPECT_EQ(harness.engine.points().slot(40).x, 40);
    EXPECT_EQ(harness.controls.label4, "1681");

    harness.controls.xField = "40";  // still a duplicate
    harness.engine.bodzadat();
    EXPECT_EQ(harness.controls.label4, "1681");

    harness.engine.deletePoints();
    harness.controls.xField = "42";
    harness.engine.bodzadat();
    EXPECT_EQ(harness.engine.points().pointcount, 1);
    EXPECT_EQ(harness.engine.points().slot(1).x, 42);
}

TEST(PointEntry, OverflowingYFaultsBeforeAnythingIsStored)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.controls.label4 = "old";
    harness.controls.xField = "1E3000";
    EXPECT_THROW(harness.engine.bodzadat(), ArithmeticFault);
    EXPECT_EQ(harness.engine.points().pointcount, 0);
    EXPECT_EQ(harness.controls.label4, "old");
}

TEST(PointStore, DeleteClearsEverySlotTheFieldAndLabel4)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.controls.xField = "3";
    harness.engine.bodzadat();
    harness.controls.xField = "typed";
    harness.engine.deletePoints();
    EXPECT_EQ(harness.engine.points().pointcount, 0);
    EXPECT_EQ(harness.engine.points().slot(1).x, 0);
    EXPECT_EQ(harness.engine.points().slot(1).y, 0);
    EXPECT_EQ(harness.controls.xField, "");
    EXPECT_EQ(harness.controls.label4, "");

    // Showing the window empties the store but keeps the slots.
    harness.controls.xField = "3";
    harness.engine.bodzadat();
    harness.engine.emptyPoints();
    EXPECT_EQ(harness.engine.points().pointcount, 0);
    EXPECT_EQ(harness.engine.points().slot(1).x, 3);
}

struct OverlayCase {
    const char* name;
    bool body, hodnoty;
    int markers, labels, guides;
};

const OverlayCase overlayCases[] = {
    {"markers only", true, false, 2, 0, 0},
    {"markers, labels and guides", true, true, 2, 4, 4},
    {"labels and guides without markers", false, true, 0, 4, 4},
    {"nothing", false, false, 0, 0, 0},
};

class PointsOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(PointsOverlay, MarkersBeforeLabelsAndGuides)
{
    const OverlayCase& expected = GetParam();
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.surface.setFontSize(12);
    harness.controls.check(CheckBox::CheckBox6, expected.body);
    harness.controls.check(CheckBox::CheckBox7, expected.hodnoty);
    for (const char* x : {"0", "1"}) {  // on the y-axis, and a root with y = 0
        harness.controls.xField = x;
        harness.engine.bodzadat();
    }
    harness.prepareUpTo(&GraphEngine::kreslibody);
    harness.surface.setBrushColor(colors::green);
    harness.engine.kreslibody();

    GraphEngine& engine = harness.engine;
    const std::vector<Operation> markers = harness.ellipses();
    const std::vector<Operation> labels = harness.texts();
    const std::vector<Operation> guides = harness.lines();
    ASSERT_EQ(static_cast<int>(markers.size()), expected.markers);
    ASSERT_EQ(static_cast<int>(labels.size()), expected.labels);
    ASSERT_EQ(static_cast<int>(guides.size()), expected.guides);
    if (expected.markers > 0) {
        EXPECT_EQ(harness.surface.operations()[1].kind, Operation::Kind::Ellipse)
            << "every marker before any label";
        const Point first{engine.mapx(0), engine.mapy(3)};
        EXPECT_EQ(markers[0].from, (Point{first.x - 5, first.y + 5}));
        EXPECT_EQ(markers[0].to, (Point{first.x + 5, first.y - 5}));
        EXPECT_EQ(markers[0].brush, colors::fuchsia);
        EXPECT_EQ(markers[0].pen, (Pen{colors::black, 1, PenStyle::Solid}));
    }
    if (expected.labels > 0) {
        EXPECT_EQ(textsOf(labels), (std::vector<std::string>{"0", "3", "1", "0"}));
        EXPECT_EQ(labels[2].from, (Point{engine.mapx(1) + 2, engine.xLabelRow() - 2}));
        EXPECT_EQ(labels[1].from, (Point{engine.yLabelColumn(), engine.mapy(3) - 2}));
        EXPECT_EQ(labels[0].font, (Font{colors::fuchsia, FontStyle::Bold, 12}));
        EXPECT_EQ(labels[0].brush, expected.body ? colors::white : colors::green);
        for (const Operation& guide : guides)
            EXPECT_EQ(guide.pen, (Pen{colors::gray, 1, PenStyle::Dashed}));
        // x = 0 has no guide to the y-axis, y = 0 none to the x-axis.
        EXPECT_EQ(guides[0].from, guides[0].to);
        EXPECT_EQ(guides[3].from, guides[3].to);
        EXPECT_NE(guides[1].from, guides[1].to);
        EXPECT_EQ(harness.surface.pen(), (Pen{colors::black, 1, PenStyle::Solid}));
        EXPECT_EQ(harness.surface.font(), (Font{colors::black, FontStyle::Regular, 12}));
    }
    EXPECT_EQ(harness.surface.brush(), expected.body ? colors::white : colors::green);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointsOverlay, ::testing::ValuesIn(overlayCases), CaseName());

TEST(PointsOverlay, EmptyStoreLeavesTheCanvasAlone)
{
    Harness harness;
    harness.solve("1", "-4", "3");
    harness.controls.check(CheckBox::CheckBox6);
    harness.controls.check(CheckBox::CheckBox7);
    harness.prepareUpTo(&GraphEngine::kreslibody);
    harness.surface.setFontColor(colors::teal);
    harness.surface.setPenStyle(PenStyle::Dashed);
    harness.surface.setBrushColor(colors::green);
    harness.engine.kreslibody();
    EXPECT_TRUE(harness.surface.operations().empty());
    EXPECT_EQ(harness.surface.font().color, colors::teal);
    EXPECT_EQ(harness.surface.pen().style, PenStyle::Dashed);
    EXPECT_EQ(harness.surface.brush(), colors::green);
}

}  // namespace
}  // namespace parabola::graph::graphtest
