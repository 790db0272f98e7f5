/*
 * Checks how x values typed as text become stored points and how those points are drawn. The entry
 * tests hand texts to bodzadat and follow the result in two places, the returned PointEntry and
 * the engine's point store, whose slots count from 1. The overlay tests look at what kreslibody
 * records for points stored through the same call: markers first, then labels and guides. Expected
 * pixels come from the engine's own mapping, so offsets and order are checked and not the scale.
 */
#include "harness.h"

#include <string>

namespace parabola::graph::graphtest {
namespace {

using Outcome = PointEntry::Outcome;

// The y that an entry reports, as the window shows it; "" for none.
std::string shownY(const Harness& harness, const PointEntry& entry)
{
    // An unreadable text or a duplicate brings no y, so the result is then empty.
    return entry.y ? harness.numbers.format(entry.y->value()) : "";
}

// y = x^2 - 4x + 3 throughout, with x = 1 stored first. The window clears its
// field on an unreadable text only, and shows the y where there is one.
struct EntryCase {
    const char* name;
    const char* field;
    Outcome outcome;
    const char* shown;
};

// 5 gives 25 - 20 + 3 = 8 and 0.5 gives 0.25 - 2 + 3 = 1.25. Duplicates are found by number and
// not by text, so 1,0E0 collides with the stored 1.
const EntryCase entryCases[] = {
    {"a number", "5", Outcome::Stored, "8"},
    {"a decimal with blanks", " 0,5 ", Outcome::Stored, "1,25"},
    {"empty field", "", Outcome::NotReadable, ""},
    {"unreadable text", "2x", Outcome::NotReadable, ""},
    {"a lone sign is unreadable", "-", Outcome::NotReadable, ""},
    {"duplicate of x = 1", "1", Outcome::AlreadyStored, ""},
    {"same number, another text", "1,0E0", Outcome::AlreadyStored, ""},
};

class PointEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PointEntryTest, StoresNewReadableX)
{
    const EntryCase& expected = GetParam();
    Harness harness;
    harness.solve("1", "-4", "3");
    ASSERT_EQ(harness.engine.bodzadat("1").outcome, Outcome::Stored);
    const PointEntry entry = harness.engine.bodzadat(expected.field);
    const PointStore& store = harness.engine.points();
    const bool stored = expected.outcome == Outcome::Stored;
    EXPECT_EQ(entry.outcome, expected.outcome);
    // A refused entry leaves just the point x = 1 stored above.
    EXPECT_EQ(store.pointcount, stored ? 2 : 1);
    EXPECT_EQ(shownY(harness, entry), expected.shown);
    if (stored) {
        EXPECT_EQ(store.slot(2).y, *entry.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointEntryTest, ::testing::ValuesIn(entryCases), CaseName());

TEST(PointEntry, YIsExactIn80Bits)
{
    Harness harness;
    harness.solve("1", "0", "0,1");
    harness.engine.bodzadat("0,1");
    // ((x a) x + x b) + c with 80-bit x = 0.1 and the 64-bit c: not rounded.
    const long double x = 0.1L;
    // Equal only if the text is read straight into 80 bits; a detour through a 64-bit 0.1 would
    // give another value.
    EXPECT_EQ(harness.engine.points().slot(1).x, x);
    // c is held in 64 bits, so it is widened from the double 0.1, which differs from 0.1L.
    EXPECT_EQ(harness.engine.points().slot(1).y, x * x + static_cast<long double>(0.1));
}

TEST(PointEntry, FortiethStoredFortyFirstShownButNotStored)
{
    Harness harness;
    harness.solve("1", "0", "0");
    PointEntry entry;
    for (int x = 1; x <= 40; ++x)
        entry = harness.engine.bodzadat(std::to_string(x));
    ASSERT_EQ(harness.engine.points().pointcount, 40);
    EXPECT_EQ(harness.engine.points().slot(40).y, 1600);
    EXPECT_EQ(shownY(harness, entry), "1600");

    // The store keeps the user's 40 points; the 41st only shows its y.
    entry = harness.engine.bodzadat("41");
    EXPECT_EQ(entry.outcome, Outcome::StoreFull);
    EXPECT_EQ(harness.engine.points().pointcount, 40);
    EXPECT_EQ(harness.engine.points().slot(1).x, 1);
    EXPECT_EQ(harness.engine.points().slot(40).x, 40);
    // 41 * 41 = 1681 is still computed and returned although nothing is stored.
    EXPECT_EQ(shownY(harness, entry), "1681");

    // Duplicates are looked for before the store is checked for room; the other way round this
    // would report StoreFull.
    entry = harness.engine.bodzadat("40");  // still a duplicate
    EXPECT_EQ(entry.outcome, Outcome::AlreadyStored);
    EXPECT_EQ(shownY(harness, entry), "") << "the window keeps showing 1681";

    // Deleting makes room again, and the next point goes to slot 1.
    harness.engine.deletePoints();
    harness.engine.bodzadat("42");
    EXPECT_EQ(harness.engine.points().pointcount, 1);
    EXPECT_EQ(harness.engine.points().slot(1).x, 42);
}

TEST(PointEntry, OverflowingYFaultsBeforeAnythingIsStored)
{
    Harness harness;
    harness.solve("1", "0", "0");
    // The fault leaves the call without an entry, so the window shows nothing new.
    EXPECT_THROW(harness.engine.bodzadat("1E3000"), ArithmeticFault);
    // 1E3000 itself fits the 80-bit range, which ends near 1.2E4932, but its square 1E6000 does
    // not. The count shows that y is computed before the store is touched.
    EXPECT_EQ(harness.engine.points().pointcount, 0);
}

// The window empties its X field and y as it deletes (its tests check that).
TEST(PointStore, DeleteClearsEverySlot)
{
    Harness harness;
    harness.solve("1", "0", "0");
    harness.engine.bodzadat("3");
    harness.engine.deletePoints();
    EXPECT_EQ(harness.engine.points().pointcount, 0);
    EXPECT_EQ(harness.engine.points().slot(1).x, 0);
    EXPECT_EQ(harness.engine.points().slot(1).y, 0);

    // Showing the window empties the store but keeps the slots.
    harness.engine.bodzadat("3");
    // Unlike deletePoints, emptyPoints resets the count and leaves the slots: slot 1 still holds
    // 3. So pointcount, not the slot contents, says which points exist.
    harness.engine.emptyPoints();
    EXPECT_EQ(harness.engine.points().pointcount, 0);
    EXPECT_EQ(harness.engine.points().slot(1).x, 3);
}

struct OverlayCase {
    const char* name;
    bool body, hodnoty;
    // Totals for the two points that the test stores: one marker, two labels and two guides for
    // each.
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
    harness.controls.turn(Overlay::PointMarkers, expected.body);
    harness.controls.turn(Overlay::PointValues, expected.hodnoty);
    for (const char* x : {"0", "1"})  // on the y-axis, and a root with y = 0
        harness.engine.bodzadat(x);
    harness.prepareUpTo(&GraphEngine::kreslibody);
    // Green is set after the preparation to show whether the step touches the brush: drawing
    // markers leaves it white, labels alone leave it green.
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
        // With two points, index 1 is the second marker; a label there would mean that each point
        // is finished before the next.
        EXPECT_EQ(harness.surface.operations()[1].kind, Operation::Kind::Ellipse) << "every marker before any label";
        const Point first{engine.mapx(0), engine.mapy(3)};
        EXPECT_EQ(markers[0].from, (Point{first.x - 5, first.y + 5}));
        EXPECT_EQ(markers[0].to, (Point{first.x + 5, first.y - 5}));
        EXPECT_EQ(markers[0].brush, colors::fuchsia);
        EXPECT_EQ(markers[0].pen, (Pen{colors::black, 1, PenStyle::Solid}));
    }
    if (expected.labels > 0) {
        // For each point the x label precedes the y label: (0, 3) gives 0 and 3, (1, 0) gives 1
        // and 0.
        EXPECT_EQ(textsOf(labels), (std::vector<std::string>{"0", "3", "1", "0"}));
        EXPECT_EQ(labels[2].from, (Point{engine.mapx(1) + 2, engine.xLabelRow() - 2}));
        EXPECT_EQ(labels[1].from, (Point{engine.yLabelColumn(), engine.mapy(3) - 2}));
        EXPECT_EQ(labels[0].font, (Font{colors::fuchsia, FontStyle::Bold, 12}));
        EXPECT_EQ(labels[0].brush, expected.body ? colors::white : colors::green);
        for (const Operation& guide : guides)
            EXPECT_EQ(guide.pen, (Pen{colors::gray, 1, PenStyle::Dashed}));
        // x = 0 has no guide to the y-axis, y = 0 none to the x-axis.
        EXPECT_EQ(guides[0].from, guides[0].to);
        // Guides come in pairs too, first to the y-axis and then to the x-axis. Those without
        // length are recorded as well, which keeps the count at four.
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
    harness.controls.turn(Overlay::PointMarkers);
    harness.controls.turn(Overlay::PointValues);
    harness.prepareUpTo(&GraphEngine::kreslibody);
    // A step that reset its font, pen or brush on the way out would lose these settings; with no
    // points it must not, even though both overlays are on.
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
