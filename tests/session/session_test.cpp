// The windows' rules as transitions: what each action leaves in the state
// and what it asks the front end to do, in order.
#include "session_fixture.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace parabola;
using namespace parabola::session;

namespace {

Effect focus(Window window, Control control) { return Effect::focus(window, control); }
Effect activate(Window window) { return Effect::activate(window); }

long reports(const Effects& effects)
{
    return std::count_if(effects.begin(), effects.end(),
                         [](const Effect& effect) { return effect.kind == Effect::Kind::Report; });
}

TEST_F(SessionTest, StartShowsTheMainWindowWithNothingComputed)
{
    Session fresh{NumberText(",")};
    EXPECT_EQ(fresh.start(), Effects{show(Window::Main)});
    EXPECT_TRUE(fresh.state().isShown(Window::Main));
    EXPECT_FALSE(fresh.state().isShown(Window::Graph));
    EXPECT_FALSE(fresh.state().main.drawGraphEnabled);
    EXPECT_EQ(fresh.state().main.root1, " ");
    EXPECT_EQ(fresh.drawGraph(), Effects{});
}

// What the main window shows after one computation.
struct ComputationCase {
    const char* name;
    bool fromRoots;
    std::array<const char*, 3> typed;
    std::array<const char*, 3> settled;
    const char* relation;
    const char* value;
    const char* radicalText;
    const char* root1;
    const char* root2;
    const char* coefficient;
    const char* tail;
    Places places;
};

const ComputationCase computations[] = {
    {"RootsThreeAndMinusTwo", true, {"3", "-2", "1"}, {"3", "-2", "1"}, "D =", "25", "D = 5", "3", "-2", " x",
     "  - x - 6 = 0", {80, 90}},
    {"CoefficientsWithoutRealRoots", false, {"2", "4", "5"}, {"2", "4", "5"}, "D < ", "0", "", "není v R",
     "není v R", "2 x", " + 4 x + 5 = 0", {104, 114}},
    {"EmptyRootsTakeDefaults", true, {"", "", ""}, {"0", "0", "1"}, "D =", "0", "D = 0", "0", "0", " x",
     " + 0 x + 0 = 0", {80, 90}},
    {"ZeroAAndUnreadableTexts", false, {"0", "abc", ""}, {"1", "0", "0"}, "D =", "0", "D = 0", "0", "0", " x",
     " + 0 x + 0 = 0", {80, 90}},
    {"MinusTwelve", false, {"-12", "0", "12"}, {"-12", "0", "12"}, "D =", "576", "D = 24", "-1", "1", "-12 x",
     " + 0 x + 12 = 0", {118, 127}},
};

class Computation : public SessionTest, public ::testing::WithParamInterface<ComputationCase> {};

TEST_P(Computation, ShowsSettledFieldsAndResults)
{
    const ComputationCase& c = GetParam();
    // The other group's fields are emptied by the computation.
    session.typeField(c.fromRoots ? Field::A : Field::RootX1, "7");
    const Effects effects = c.fromRoots ? roots(c.typed[0], c.typed[1], c.typed[2])
                                        : coefficients(c.typed[0], c.typed[1], c.typed[2]);
    EXPECT_EQ(effects, Effects{});
    const MainWindowState& main = state().main;
    const std::size_t first = c.fromRoots ? 0 : 3, other = c.fromRoots ? 3 : 0;
    for (std::size_t field = 0; field < 3; ++field) {
        EXPECT_EQ(main.fields[first + field], c.settled[field]) << field;
        EXPECT_EQ(main.fields[other + field], "") << field;
    }
    EXPECT_TRUE(main.drawGraphEnabled);
    EXPECT_EQ(main.relation, c.relation);
    EXPECT_EQ(main.discriminantValue, c.value);
    EXPECT_EQ(main.radicalText, c.radicalText);
    EXPECT_EQ(main.radicalSign, *c.radicalText ? "√" : "");
    EXPECT_EQ(main.root1, c.root1);
    EXPECT_EQ(main.root2, c.root2);
    EXPECT_EQ(main.coefficient, c.coefficient);
    EXPECT_EQ(main.exponent, "2");
    EXPECT_EQ(main.tail, c.tail);
    EXPECT_EQ(main.equationPlaces, c.places);
    EXPECT_TRUE(main.vertexXCaption && main.vertexYCaption);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Computation, ::testing::ValuesIn(computations), testsupport::CaseName{});

TEST_F(SessionTest, RootsGroupShowsTheVertex)
{
    roots("3", "-2", "1");
    EXPECT_EQ(state().main.vertexX, "0,5");
    EXPECT_EQ(state().main.vertexY, "-6,25");
}

// |a| >= 2^63 faults in the placement of the equation line: the labels
// written before show the new results, the later ones keep their old texts,
// and "Kresli graf" is enabled already.
TEST_F(SessionTest, FaultInAComputationLeavesTheLaterLabels)
{
    coefficients("2", "4", "5");
    const Effects effects = coefficients("1E19", "0", "0");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].kind, Effect::Kind::Report);
    EXPECT_EQ(effects[0].message, "Neplatná operace s reálným číslem.");
    EXPECT_EQ(state().main.vertexX, "0");
    EXPECT_EQ(state().main.coefficient, "2 x");
    EXPECT_EQ(state().main.root1, "není v R");
    EXPECT_TRUE(state().main.drawGraphEnabled);
}

// The working ("Postup") is of the last computation: its group and the
// texts it settled, also when it faulted; typing afterwards, or a computation
// while the main window is hidden, changes nothing.
TEST_F(SessionTest, TheModelRemembersTheLastComputationForItsWorking)
{
    EXPECT_FALSE(session.model().lastComputation);
    coefficients("2", "abc", "-1");
    EXPECT_EQ(session.model().lastComputation,
              (LastComputation{ComputedGroup::Coefficients, {"2", "0", "-1"}}));
    session.typeField(Field::B, "7");
    EXPECT_EQ(session.model().lastComputation->settledFields[1], "0");
    roots("3", "", "1");
    EXPECT_EQ(session.model().lastComputation, (LastComputation{ComputedGroup::Roots, {"3", "0", "1"}}));
    coefficients("1E19", "0", "0");  // faults while placing the equation
    EXPECT_EQ(session.model().lastComputation,
              (LastComputation{ComputedGroup::Coefficients, {"1E19", "0", "0"}}));

    Model other = session.model();
    other.lastComputation.reset();
    EXPECT_FALSE(other == session.model());

    session.drawGraph();
    const Model before = session.model();
    session.computeFromRoots();
    EXPECT_EQ(session.model().lastComputation, before.lastComputation);
}

TEST_F(SessionTest, DrawGraphResetsTheGraphWindowAndDrawsTheAxes)
{
    const Effects effects = toGraph();
    // "Body" checked from code redraws, then the show handler's own redraw.
    EXPECT_EQ(effects, (Effects{hide(Window::Main), drawn(), drawn(), show(Window::Graph)}));
    EXPECT_FALSE(state().isShown(Window::Main));
    EXPECT_TRUE(state().isShown(Window::Graph));
    for (Box box : {Box::Intersections, Box::Vertex, Box::IntersectionValues, Box::VertexValues, Box::Curve,
                    Box::PointValues, Box::Table, Box::Discriminant})
        EXPECT_FALSE(graph().isChecked(box)) << static_cast<int>(box);
    EXPECT_TRUE(graph().isChecked(Box::PointMarkers));
    EXPECT_FALSE(graph().isEnabled(Box::IntersectionValues));
    EXPECT_FALSE(graph().isEnabled(Box::VertexValues));
    EXPECT_EQ(graph().redraws, 2u);
    EXPECT_EQ(graph().caption.lead, "y =  x");
    EXPECT_EQ(graph().caption.exponent, "2");
    EXPECT_EQ(graph().caption.tail, " - 5 x + 6");
    EXPECT_EQ(graph().caption.places, (Places{100, 120}));
    EXPECT_EQ(session.view().xmin, Ext(-0.75L));
}

TEST_F(SessionTest, BackShowsTheMainWindowDeletesThePointsAndHides)
{
    toGraph();
    session.typeX("2");
    session.enterPoint();
    session.setBox(Box::Discriminant, true);
    const std::uint64_t before = graph().redraws;
    // The main window first; "Smaž body" from code; the close handler shows
    // the visible main window again and deletes the points once more.
    EXPECT_EQ(session.back(), (Effects{show(Window::Main), drawn(), show(Window::Main), drawn(),
                                       hide(Window::Graph)}));
    EXPECT_EQ(graph().redraws, before + 2);
    EXPECT_EQ(session.points().pointcount, 0);
    EXPECT_EQ(graph().newPointY, "");
    EXPECT_FALSE(graph().isChecked(Box::Discriminant));
    EXPECT_EQ(graph().panel.name, "");
    EXPECT_FALSE(state().isShown(Window::Graph));
    EXPECT_FALSE(state().main.drawGraphEnabled);
    EXPECT_EQ(state().main.field(Field::A), "");
    EXPECT_EQ(state().main.root1, "3");  // the results stay
}

TEST_F(SessionTest, ClosingTheGraphWindowIsLeavingIt)
{
    toGraph();
    session.setBox(Box::Table, true);
    const Effects effects = session.closeGraphWindow();
    EXPECT_EQ(effects.front(), show(Window::Main));
    EXPECT_EQ(effects.back(), hide(Window::Graph));
    EXPECT_NE(std::find(effects.begin(), effects.end(), hide(Window::Table)), effects.end());
    EXPECT_FALSE(state().isShown(Window::Table));
    // "tabulka" keeps its mark until the next showing clears it.
    EXPECT_TRUE(graph().isChecked(Box::Table));
    coefficients("1", "0", "-1");
    session.drawGraph();
    EXPECT_FALSE(graph().isChecked(Box::Table));
    EXPECT_FALSE(state().isShown(Window::Table));
}

// The focus left on "Kresli graf" (or passed on to "Konec") goes back to
// the first field, where the user types next.
TEST_F(SessionTest, ComingBackPutsTheFocusIntoTheFirstField)
{
    toGraph();
    session.focusMoved(Window::Main, Control::DrawGraph);
    const Effects effects = session.back();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0], focus(Window::Main, Control::RootX1Field));
    EXPECT_EQ(effects[1], show(Window::Main));
}

TEST_F(SessionTest, ArmedBackEntersThePointAndKeepsTheFocusInTheField)
{
    toGraph();
    session.armPointEntry();
    session.typeX("2");
    EXPECT_EQ(session.back(), (Effects{drawn(), activate(Window::Graph), focus(Window::Graph, Control::XField)}));
    EXPECT_EQ(session.points().pointcount, 1);
    EXPECT_EQ(graph().newPointY, "0");
    EXPECT_EQ(graph().xField, "");
    EXPECT_TRUE(graph().pointEntryArmed);
    // An unreadable text stores nothing and still redraws.
    session.typeX("abc");
    EXPECT_EQ(session.back().front(), drawn());
    EXPECT_EQ(session.points().pointcount, 1);
    // The pointer over "Zpět" disarms: the next click leaves.
    session.pointerOverBack();
    session.typeX("5");
    EXPECT_EQ(session.back().back(), hide(Window::Graph));
    EXPECT_EQ(session.points().pointcount, 0);
}

// A click on "Zpět" leaves, also while the X field is armed: by the mouse,
// or by Alt+Z or Space, which stand for the click.
TEST_F(SessionTest, ClickOnBackLeavesEvenWhenArmed)
{
    toGraph();
    session.armPointEntry();
    session.typeX("2");
    EXPECT_EQ(session.clickBack().back(), hide(Window::Graph));
    EXPECT_EQ(session.points().pointcount, 0);
    EXPECT_FALSE(graph().pointEntryArmed);
}

TEST_F(SessionTest, TableFollowsEveryRedrawAndComesToTheFront)
{
    toGraph();
    EXPECT_EQ(session.setBox(Box::Table, true), Effects{show(Window::Table)});
    EXPECT_EQ(state().table.rows, (std::vector<std::array<std::string, 2>>{{"", ""}}));
    EXPECT_EQ(session.setBox(Box::Curve, true), (Effects{drawn(), show(Window::Table)}));
    EXPECT_EQ(state().active, Window::Table);
    session.typeX("3");
    EXPECT_EQ(session.enterPoint(), (Effects{drawn(), show(Window::Table), activate(Window::Graph),
                                             focus(Window::Graph, Control::XField)}));
    EXPECT_EQ(state().active, Window::Graph);
    session.typeX("0,5");
    session.enterPoint();
    EXPECT_EQ(state().table.rows, (std::vector<std::array<std::string, 2>>{{"3", "0"}, {"0,5", "3,75"}}));
    EXPECT_EQ(session.deletePoints(), (Effects{show(Window::Table), drawn(), show(Window::Table)}));
    EXPECT_EQ(state().table.rows, (std::vector<std::array<std::string, 2>>{{"", ""}}));
    EXPECT_EQ(session.setBox(Box::Table, false), Effects{hide(Window::Table)});
    EXPECT_FALSE(state().isShown(Window::Table));
}

// With the table showing, a key pressed in the graph window leaves that
// window active after the table's refresh, so the key works again; the same
// action by the mouse brings the table to the front, active.
TEST_F(SessionTest, KeysOfTheGraphWindowKeepItActiveWhileTheTableIsRefreshed)
{
    struct Case {
        const char* name;
        std::function<Effects(Session&)> action;
        Effects expected;
    };
    const Case cases[] = {
        {"stepper",
         [](Session& s) { return s.moveStepper(graph::Zoom::XScale, 1); },
         {drawn(), show(Window::Table), activate(Window::Graph)}},
        {"check box",
         [](Session& s) { return s.setBox(Box::Curve, true); },
         {drawn(), show(Window::Table), activate(Window::Graph)}},
        {"point entered by Enter",
         [](Session& s) {
             s.armPointEntry();
             s.typeX("2");
             return s.back();
         },
         {drawn(), show(Window::Table), activate(Window::Graph), focus(Window::Graph, Control::XField)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        toGraph();
        session.setBox(Box::Table, true);
        EXPECT_EQ(session.byGraphWindowKey(test.action), test.expected);
        EXPECT_EQ(state().active, Window::Graph);
        EXPECT_TRUE(state().isShown(Window::Table));
        // The next action by the mouse is a mouse action again.
        const int yScale = graph().positions[static_cast<std::size_t>(graph::Zoom::YScale)];
        EXPECT_EQ(session.moveStepper(graph::Zoom::YScale, yScale + 1), (Effects{drawn(), show(Window::Table)}));
        EXPECT_EQ(state().active, Window::Table);
        session.clickBack();
    }
}

TEST_F(SessionTest, UncheckingPointMarkersUnchecksTheirValues)
{
    toGraph();
    session.setBox(Box::PointValues, true);
    EXPECT_EQ(session.setBox(Box::PointMarkers, false), (Effects{drawn(), drawn()}));
    EXPECT_FALSE(graph().isChecked(Box::PointValues));
    EXPECT_EQ(session.setBox(Box::PointMarkers, true), Effects{drawn()});
    EXPECT_FALSE(graph().isChecked(Box::PointValues));
    // Setting the state a box has runs nothing.
    EXPECT_EQ(session.setBox(Box::PointMarkers, true), Effects{});
}

TEST_F(SessionTest, ValueBoxesFollowTheirOverlay)
{
    toGraph();
    EXPECT_EQ(session.setBox(Box::IntersectionValues, true), Effects{});
    EXPECT_FALSE(graph().isChecked(Box::IntersectionValues));
    session.setBox(Box::Intersections, true);
    EXPECT_TRUE(graph().isEnabled(Box::IntersectionValues));
    EXPECT_EQ(session.setBox(Box::IntersectionValues, true), Effects{drawn()});
}

TEST_F(SessionTest, SteppersRedrawInZoomModeWithinTheirRange)
{
    toGraph();
    EXPECT_EQ(session.moveStepper(graph::Zoom::XScale, 1), Effects{drawn()});
    EXPECT_EQ(session.view().zoommode, 1);
    EXPECT_EQ(session.moveStepper(graph::Zoom::XScale, 1), Effects{});
    EXPECT_EQ(session.moveStepper(graph::Zoom::YScale, -1000), Effects{drawn()});
    EXPECT_EQ(graph().position(graph::Zoom::YScale), -19);
    EXPECT_EQ(session.moveStepper(graph::Zoom::XShift, 1 << 30), Effects{drawn()});
    EXPECT_EQ(graph().position(graph::Zoom::XShift), 100);
    EXPECT_EQ(session.moveStepper(graph::Zoom::YShift, -101), Effects{drawn()});
    EXPECT_EQ(graph().position(graph::Zoom::YShift), -100);
    EXPECT_EQ(session.resetView(), Effects{drawn()});
    EXPECT_EQ(graph().positions, (std::array<std::int16_t, 4>{}));
    EXPECT_EQ(session.view().zoommode, 0);
    // With nothing to reset it still redraws.
    EXPECT_EQ(session.resetView(), Effects{drawn()});
}

// The positions stay while the window is hidden; the next showing draws the
// automatic range, and the first stepper click applies all four positions.
TEST_F(SessionTest, PositionsOutliveTheWindowButNotTheAutomaticRange)
{
    toGraph();
    session.moveStepper(graph::Zoom::XScale, 5);
    session.back();
    toGraph();
    EXPECT_EQ(graph().position(graph::Zoom::XScale), 5);
    EXPECT_EQ(session.view().zoommode, 0);
}

// A fixed range is what the steppers then scale and shift; the other axis
// keeps its automatic range, and "Uprav souř." brings the automatic one back.
TEST_F(SessionTest, AFixedRangeIsTheViewTheSteppersStartFrom)
{
    EXPECT_EQ(session.showRange(Range{Ext(-1), Ext(1)}, std::nullopt), Effects{}) << "the graph window is hidden";
    toGraph();
    const graph::Viewport automatic = session.view();
    EXPECT_EQ(session.showRange(Range{Ext(-2), Ext(3)}, std::nullopt), Effects{drawn()});
    const graph::Viewport& view = session.view();
    EXPECT_EQ(view.xmin, Ext(-2));
    EXPECT_EQ(view.xmax, Ext(3));
    EXPECT_EQ(view.ymin, automatic.ymin);
    EXPECT_EQ(view.ymax, automatic.ymax);

    session.showRange(std::nullopt, Range{Ext(-10), Ext(10)});
    session.moveStepper(graph::Zoom::YScale, -10);  // scale 0.5
    EXPECT_EQ(view.xmin, Ext(-2));
    EXPECT_EQ(view.ymin, Ext(-5));
    EXPECT_EQ(view.ymax, Ext(5));

    session.resetView();
    EXPECT_EQ(view.xmin, automatic.xmin);
    EXPECT_EQ(view.ymax, automatic.ymax);
}

TEST_F(SessionTest, DiscriminantPanelFillsAndEmptiesWithoutRedrawing)
{
    roots("3", "-2", "1");
    session.drawGraph();
    EXPECT_EQ(session.setBox(Box::Discriminant, true), Effects{});
    const DiscriminantPanel& panel = graph().panel;
    EXPECT_EQ(panel.name, "D =");
    EXPECT_EQ(panel.value, "25");
    EXPECT_EQ(panel.radicalSign, "√");
    EXPECT_EQ(panel.radicalName, "D = ");
    EXPECT_EQ(panel.root, "5");
    session.setBox(Box::Discriminant, false);
    EXPECT_EQ(panel.name + panel.value + panel.radicalSign + panel.radicalName + panel.root, "");
    session.back();
    toGraph("2", "4", "5");
    session.setBox(Box::Discriminant, true);
    EXPECT_EQ(panel.value, "-24");
    EXPECT_EQ(panel.radicalSign + panel.radicalName + panel.root, "");
}

// A fault in the graph window's show handler is reported before the window
// appears; the window appears all the same.
TEST_F(SessionTest, FaultWhileShowingIsReportedBeforeTheWindowAppears)
{
    coefficients("1E19", "0", "0");
    const Effects effects = session.drawGraph();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects.back(), show(Window::Graph));
    EXPECT_EQ(effects[effects.size() - 2].kind, Effect::Kind::Report);
    EXPECT_TRUE(state().isShown(Window::Graph));
}

// With redraws that fault, leaving reports the first fault once and still
// shows the main window, deletes the points and hides the graph window.
TEST_F(SessionTest, LeavingWithFaultingRedrawsReportsOnceAndLeaves)
{
    toGraph("1", "0", "1E300");
    session.typeX("1");
    session.enterPoint();
    const Effects effects = session.back();
    EXPECT_EQ(reports(effects), 1);
    EXPECT_EQ(effects.back(), Effect::report("Neplatná operace s reálným číslem."));
    EXPECT_TRUE(state().isShown(Window::Main));
    EXPECT_FALSE(state().isShown(Window::Graph));
    EXPECT_EQ(session.points().pointcount, 0);
}

TEST_F(SessionTest, HiddenWindowsTakeNoInput)
{
    EXPECT_EQ(session.back(), Effects{});
    EXPECT_EQ(session.setBox(Box::Curve, true), Effects{});
    toGraph();
    session.typeField(Field::A, "5");
    EXPECT_EQ(session.computeFromCoefficients(), Effects{});
    EXPECT_EQ(state().main.field(Field::A), "1");
}

TEST_F(SessionTest, EndQuits) { EXPECT_EQ(session.end(), Effects{Effect::quit()}); }

struct BoxTextCase {
    const char* message;
    const char* shown;
};

TEST(ErrorBoxText, AppendsAFullStopAfterLettersAndDigits)
{
    const BoxTextCase cases[] = {{"Přetečení reálného čísla", "Přetečení reálného čísla."},
                                 {"Dělení nulou", "Dělení nulou."},
                                 {"konec.", "konec."},
                                 {"x)", "x)"},
                                 {"x 2", "x 2."},
                                 {"čísla: č", "čísla: č."},
                                 {"", ""}};
    for (const BoxTextCase& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
