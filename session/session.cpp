#include "session.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

namespace parabola::session {

namespace {

std::size_t index(Window window) { return static_cast<std::size_t>(window); }
std::size_t index(Box box) { return static_cast<std::size_t>(box); }

std::string messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Neznámá chyba";
    }
}

// Runs one of several steps that must all happen: a fault does not stop the
// later ones, and the first fault is kept to be raised once at the end.
template <typename Step>
void runStep(std::exception_ptr& first, Step&& step)
{
    try {
        step();
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
}

void raise(const std::exception_ptr& first)
{
    if (first)
        std::rethrow_exception(first);
}

}  // namespace

std::string errorBoxText(const std::string& message)
{
    // Compared as code points: every byte of a multi-byte UTF-8 character is
    // above the full stop, as the character itself is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

namespace {

// The graph window's check boxes and steppers as the engine reads them.
class EngineControls : public graph::GraphControls {
public:
    explicit EngineControls(GraphWindowState& window) : window_(window) {}

    // The overlays are named as the boxes that switch them.
    static Box boxOf(graph::Overlay overlay)
    {
        switch (overlay) {
        case graph::Overlay::Curve: return Box::Curve;
        case graph::Overlay::Intersections: return Box::Intersections;
        case graph::Overlay::IntersectionValues: return Box::IntersectionValues;
        case graph::Overlay::Vertex: return Box::Vertex;
        case graph::Overlay::VertexValues: return Box::VertexValues;
        case graph::Overlay::PointMarkers: return Box::PointMarkers;
        case graph::Overlay::PointValues: return Box::PointValues;
        }
        return Box::Curve;
    }

    bool isOn(graph::Overlay overlay) const override { return window_.isChecked(boxOf(overlay)); }
    void setAvailable(graph::Overlay values, bool available) override
    {
        window_.enabled[index(boxOf(values))] = available;
    }
    std::int16_t position(graph::Zoom zoom) const override { return window_.position(zoom); }

private:
    GraphWindowState& window_;
};

// A surface that draws nothing and keeps the pen, brush and font: a redraw
// in `update` runs on it to learn what it decides; front ends draw it again.
class StateSurface : public graph::Surface {
public:
    explicit StateSurface(graph::Size size) : size_(size) {}
    int width() const override { return size_.width; }
    int height() const override { return size_.height; }
    bool keepsStateOnly() const override { return true; }
    graph::Size textExtent(const std::string&) const override { return {}; }

protected:
    void paintRect(int, int, int, int) override {}
    void paintLine(graph::Point, graph::Point) override {}
    void paintEllipse(graph::Point, graph::Point) override {}
    void paintText(graph::Point, const std::string&, graph::Size) override {}

private:
    graph::Size size_;
};

// One action's run of the program's handlers on the model, collecting the
// effects in their order.
class Rules {
public:
    explicit Rules(Model& model) : model_(model) {}

    template <typename Step>
    Effects transition(Step&& step);

    void start();
    void computeFromRoots();
    void computeFromCoefficients();
    void drawGraph();
    void moveStepper(graph::Zoom zoom, int position);
    void resetView();
    void showRange(std::optional<Range> x, std::optional<Range> y);
    // A check box set, from code or by the user (whose disabled box takes no input).
    void setBoxFromCode(Box box, bool checked);
    void enterPoint() { enterPointStep(); }
    void deletePoints() { deletePointsStep(); }
    void armPointEntry();
    void back();
    void closeGraphWindow();
    void closeTableWindow() { hideWindow(Window::Table); }

private:
    friend class ResultDisplay;

    void push(Effect effect) { effects_.push_back(std::move(effect)); }
    void report(const std::exception_ptr& error);
    bool byGraphWindowKey() const { return model_.origin == Origin::GraphWindowKey; }

    // Window operations, with the handlers they run.
    void showWindow(Window window);
    void hideWindow(Window window);
    void closeWindow(Window window);
    void refreshTable();
    void activateWindow(Window window);
    void runShowHandler(Window window);

    // Handlers.
    void mainWindowShown();
    void graphWindowShown();
    void graphWindowClosed();
    void tableWindowShown();
    void boxChanged(Box box);
    void enterPointStep();
    void deletePointsStep();
    void leaveSteps(std::exception_ptr& first);
    void fillCaption();
    void fillDiscriminantPanel();
    void redraw();

    Model& model_;
    State& state_ = model_.windows;
    EquationState& equation_ = model_.equation;
    const NumberText& numbers_ = model_.numbers;
    Effects effects_;
};

// The main window's results, written at the step of the model that computes
// each of them: a fault leaves the later ones with their old texts.
class ResultDisplay : public EquationSteps {
public:
    ResultDisplay(Rules& session, Field firstField) : session_(session), firstField_(firstField) {}

    void fieldsSettled(const FieldTexts& texts) override
    {
        const auto first = static_cast<std::size_t>(firstField_);
        for (std::size_t offset = 0; offset < texts.size(); ++offset)
            main().fields[first + offset] = texts[offset];
    }
    // Only from roots: the roots as entered, before the common steps.
    void coefficientsReady() override
    {
        main().root1 = numbers().format(equation().x1);
        main().root2 = numbers().format(equation().x2);
    }
    void discriminantReady() override
    {
        main().relation = discriminantRelation(equation());
        main().radicalSign = radicalSignText(equation());
        main().radicalText = radicalText(equation(), numbers());
        main().discriminantValue = parabola::discriminantValue(equation(), numbers());
        main().equationPlaces = equationLineStart;
        main().vertexXCaption = true;
    }
    void vertexXReady() override
    {
        main().vertexX = numbers().format(equation().xv);
        main().vertexYCaption = true;
    }
    void vertexYReady() override { main().vertexY = numbers().format(equation().yv); }
    void leadingTextReady() override
    {
        // Each rule that holds moves the labels at once: a fault in the rules
        // (|a| >= 2^63) leaves them where the earlier rules put them.
        applyPlacement(equationLineRules, equation().a, [this](Places places) { main().equationPlaces = places; });
    }
    void textPiecesReady() override
    {
        main().exponent = exponentText;
        main().coefficient = coefficientText(equation());
        main().tail = tailText(equation(), numbers());
    }

private:
    MainWindowState& main() { return session_.state_.main; }
    const EquationState& equation() const { return session_.equation_; }
    const NumberText& numbers() const { return session_.numbers_; }

    Rules& session_;
    Field firstField_;
};

template <typename Step>
Effects Rules::transition(Step&& step)
{
    effects_.clear();
    try {
        step();
    } catch (...) {
        report(std::current_exception());
    }
    return std::exchange(effects_, {});
}

void Rules::report(const std::exception_ptr& error)
{
    push(Effect::report(errorBoxText(messageOf(error))));
}

// --- Windows -----------------------------------------------------------------

void Rules::showWindow(Window window)
{
    if (!state_.isShown(window))
        runShowHandler(window);
    state_.shown[index(window)] = true;
    state_.active = window;
    push(Effect::show(window));
}

void Rules::hideWindow(Window window)
{
    state_.shown[index(window)] = false;
    push(Effect::hide(window));
}

// The close handler, then the window hidden, also when the handler failed;
// its fault goes on to the caller.
void Rules::closeWindow(Window window)
{
    std::exception_ptr first;
    if (window == Window::Graph)
        runStep(first, [this] { graphWindowClosed(); });
    hideWindow(window);
    raise(first);
}

// A close followed by a show of the showing table: the table is filled again
// and comes to the front as the active window; after a key of the graph
// window, that window is made active again.
void Rules::refreshTable()
{
    if (!state_.isShown(Window::Table))
        return;
    runShowHandler(Window::Table);
    state_.active = Window::Table;
    push(Effect::show(Window::Table));
    if (byGraphWindowKey() && state_.isShown(Window::Graph))
        activateWindow(Window::Graph);
}

void Rules::activateWindow(Window window)
{
    state_.active = window;
    // Once is enough when nothing came between.
    if (effects_.empty() || effects_.back() != Effect::activate(window))
        push(Effect::activate(window));
}

// A fault in a show handler is reported right there; the window appears all
// the same, and whatever asked for the showing goes on.
void Rules::runShowHandler(Window window)
{
    try {
        switch (window) {
        case Window::Main: mainWindowShown(); break;
        case Window::Graph: graphWindowShown(); break;
        case Window::Table: tableWindowShown(); break;
        }
    } catch (...) {
        report(std::current_exception());
    }
}

void Rules::start()
{
    // A window still showing from before is hidden without running anything.
    for (Window window : {Window::Table, Window::Graph, Window::Main}) {
        if (state_.isShown(window))
            hideWindow(window);
    }
    showWindow(Window::Main);
}

// --- The main window -----------------------------------------------------------

void Rules::mainWindowShown()
{
    MainWindowState& main = state_.main;
    main.drawGraphEnabled = false;
    // The window was left by "Kresli graf", which had the focus. Disabled, it
    // would pass the focus on to "Konec", where the next Enter or Space would
    // end the program: the focus goes where the user types next.
    Control& focus = state_.focus[index(Window::Main)];
    if (focus == Control::DrawGraph || focus == Control::End) {
        focus = Control::RootX1Field;
        push(Effect::focus(Window::Main, Control::RootX1Field));
    }
    for (std::string& field : main.fields)
        field.clear();
}


void Rules::computeFromRoots()
{
    MainWindowState& main = state_.main;
    main.field(Field::A).clear();
    main.field(Field::B).clear();
    main.field(Field::C).clear();
    main.drawGraphEnabled = true;
    ResultDisplay display(*this, Field::RootX1);
    fromroots(equation_, numbers_, {main.field(Field::RootX1), main.field(Field::RootX2), main.field(Field::RootA)},
              &display);
}

void Rules::computeFromCoefficients()
{
    MainWindowState& main = state_.main;
    main.drawGraphEnabled = true;
    main.field(Field::RootX1).clear();
    main.field(Field::RootX2).clear();
    main.field(Field::RootA).clear();
    ResultDisplay display(*this, Field::A);
    const CoefficientsResult result = fromcoefficients(
        equation_, numbers_, {main.field(Field::A), main.field(Field::B), main.field(Field::C)}, &display);
    main.root1 = result.root1;
    main.root2 = result.root2;
}

void Rules::drawGraph()
{
    hideWindow(Window::Main);
    showWindow(Window::Graph);
}

// --- The graph window ------------------------------------------------------------

void Rules::graphWindowShown()
{
    GraphWindowState& graph = state_.graph;
    graph.pointEntryArmed = false;
    model_.drawing.font.size = 12;
    // Emptied without clearing the slots.
    model_.points.pointcount = 0;
    model_.view.zoommode = 0;
    // One box at a time: a redraw that fails in a box's handler ends the
    // show handler there, leaving the later boxes as they were.
    constexpr std::pair<Box, bool> boxes[] = {
        {Box::Intersections, false}, {Box::Vertex, false},      {Box::IntersectionValues, false},
        {Box::VertexValues, false},  {Box::Curve, false},       {Box::PointMarkers, true},
        {Box::PointValues, false},   {Box::Table, false}};
    for (const auto& [box, checked] : boxes)
        setBoxFromCode(box, checked);
    graph.enabled[index(Box::IntersectionValues)] = false;
    graph.enabled[index(Box::VertexValues)] = false;
    fillCaption();
    redraw();
}

// Leaving always succeeds: with an equation whose every redraw faults, the
// fault of the redraws inside the leave is reported once and the rest of the
// leave still happens.
void Rules::leaveSteps(std::exception_ptr& first)
{
    runStep(first, [this] { showWindow(Window::Main); });
    runStep(first, [this] { deletePointsStep(); });
    runStep(first, [this] { setBoxFromCode(Box::Discriminant, false); });
}

void Rules::graphWindowClosed()
{
    std::exception_ptr first;
    leaveSteps(first);
    runStep(first, [this] {
        if (state_.isShown(Window::Table))
            closeWindow(Window::Table);
    });
    raise(first);
}

void Rules::redraw()
{
    ++state_.graph.redraws;
    StateSurface surface(model_.pictureSize);
    surface.setDrawingState(model_.drawing);
    EngineControls controls(state_.graph);
    graph::GraphEngine engine(model_.equation, model_.points, *model_.labelTexts, surface, controls);
    engine.viewport() = model_.view;
    engine.ticks() = model_.ticks;
    model_.lastRedraw = engine.redrawStart();
    // What the redraw decided stays, also when a step fails half-way; the
    // picture shows what was drawn up to there.
    const auto keep = [&] {
        model_.view = engine.viewport();
        model_.ticks = engine.ticks();
        model_.drawing = surface.drawingState();
        push(Effect::draw());
    };
    try {
        engine.vykresli();
    } catch (...) {
        keep();
        throw;
    }
    keep();
    refreshTable();
}

void Rules::setBoxFromCode(Box box, bool checked)
{
    bool& current = state_.graph.checked[index(box)];
    if (current == checked)
        return;
    current = checked;
    boxChanged(box);
}

void Rules::boxChanged(Box box)
{
    switch (box) {
    case Box::PointMarkers:
        if (!state_.graph.isChecked(Box::PointMarkers))
            setBoxFromCode(Box::PointValues, false);
        redraw();
        break;
    case Box::Table:
        if (!state_.graph.isChecked(Box::Table))
            closeWindow(Window::Table);
        else if (state_.isShown(Window::Table))
            refreshTable();
        else
            showWindow(Window::Table);
        break;
    case Box::Discriminant:
        fillDiscriminantPanel();
        break;
    default:
        redraw();
        break;
    }
}

void Rules::moveStepper(graph::Zoom zoom, int position)
{
    const auto clamped = static_cast<std::int16_t>(
        std::clamp(position, static_cast<int>(stepperMinimum(zoom)), static_cast<int>(stepperMaximum)));
    std::int16_t& current = state_.graph.positions[static_cast<std::size_t>(zoom)];
    if (clamped == current)
        return;
    current = clamped;
    model_.view.zoommode = 1;
    redraw();
}

void Rules::resetView()
{
    state_.graph.positions = {};
    model_.view.zoommode = 0;
    redraw();
}

void Rules::showRange(std::optional<Range> x, std::optional<Range> y)
{
    graph::Viewport& view = model_.view;
    if (x) {
        view.xmin0 = x->from;
        view.xmax0 = x->to;
    }
    if (y) {
        view.ymin0 = y->from;
        view.ymax0 = y->to;
    }
    view.zoommode = 1;
    redraw();
}


void Rules::enterPointStep()
{
    GraphWindowState& graph = state_.graph;
    StateSurface surface(model_.pictureSize);
    EngineControls controls(graph);
    graph::GraphEngine engine(model_.equation, model_.points, *model_.labelTexts, surface, controls);
    const graph::PointEntry entry = engine.bodzadat(graph.xField);
    // An unreadable text is cleared without a word; a repeated x changes
    // nothing; the y of a new x is shown, also when the store is full.
    if (entry.outcome == graph::PointEntry::Outcome::NotReadable)
        graph.xField.clear();
    if (entry.y)
        graph.newPointY = numbers_.format(*entry.y);
    redraw();
    graph.xField.clear();
    // The table's refresh may have made the table the active window.
    activateWindow(Window::Graph);
    state_.focus[index(Window::Graph)] = Control::XField;
    push(Effect::focus(Window::Graph, Control::XField));
}

void Rules::deletePointsStep()
{
    model_.points.entries.fill(graph::StoredPoint{});
    model_.points.pointcount = 0;
    state_.graph.xField.clear();
    state_.graph.newPointY.clear();
    refreshTable();
    redraw();
}

void Rules::armPointEntry()
{
    state_.graph.pointEntryArmed = true;
    state_.graph.xField.clear();
    state_.graph.newPointY.clear();
}

void Rules::back()
{
    if (state_.graph.pointEntryArmed) {
        enterPointStep();
        return;
    }
    std::exception_ptr first;
    leaveSteps(first);
    runStep(first, [this] { closeWindow(Window::Graph); });
    raise(first);
}

void Rules::closeGraphWindow()
{
    // The frame closes the window also when the close handler fails; the
    // fault is reported first.
    try {
        graphWindowClosed();
    } catch (...) {
        report(std::current_exception());
    }
    hideWindow(Window::Graph);
}

void Rules::fillCaption()
{
    // The pieces of the caption follow the rules of the equation's text
    // pieces; signc stays as the last computation left it.
    EquationState pieces = equation_;
    leadingtext(pieces, numbers_);
    pieces.signc = equation_.signc;
    Caption& caption = state_.graph.caption;
    // Each rule that holds moves the labels at once: a fault in the rules
    // leaves them where the earlier rules put them.
    applyPlacement(captionRules, pieces.a, [&caption](Places places) { caption.places = places; });
    lineartext(pieces, numbers_);
    caption.exponent = exponentText;
    caption.lead = "y = " + coefficientText(pieces);
    caption.tail = termsText(pieces, numbers_);
}

void Rules::fillDiscriminantPanel()
{
    DiscriminantPanel& panel = state_.graph.panel;
    if (!state_.graph.isChecked(Box::Discriminant)) {
        panel = {};
        return;
    }
    panel.name = "D =";
    panel.value = numbers_.format(equation_.D);
    if (equation_.D >= 0) {
        panel.radicalSign = radicalSign;
        panel.radicalName = "D = ";
        panel.root = numbers_.format(equation_.sqrtD);
    }
}

// --- The points table ------------------------------------------------------------

void Rules::tableWindowShown()
{
    std::vector<std::array<std::string, 2>>& rows = state_.table.rows;
    const graph::PointStore& points = model_.points;
    const int count = points.pointcount;
    if (count == 0) {
        rows.assign(1, {});
        return;
    }
    rows.resize(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row) {
        const graph::StoredPoint& point = points.slot(row);
        rows[static_cast<std::size_t>(row - 1)] = {model_.cellTexts->format(point.x), model_.cellTexts->format(point.y)};
    }
}

// What each action does, and when it does nothing at all.
struct Dispatch {
    Model& model;
    Rules& rules;

    bool shown(Window window) const { return model.windows.isShown(window); }

    Effects operator()(const act::Start&) { return rules.transition([this] { rules.start(); }); }
    Effects operator()(const act::TypeField& action)
    {
        if (shown(Window::Main))
            model.windows.main.field(action.field) = action.text;
        return {};
    }
    Effects operator()(const act::ComputeFromRoots&)
    {
        if (!shown(Window::Main))
            return {};
        Effects effects = rules.transition([this] { rules.computeFromRoots(); });
        remember(ComputedGroup::Roots, {Field::RootX1, Field::RootX2, Field::RootA});
        return effects;
    }
    Effects operator()(const act::ComputeFromCoefficients&)
    {
        if (!shown(Window::Main))
            return {};
        Effects effects = rules.transition([this] { rules.computeFromCoefficients(); });
        remember(ComputedGroup::Coefficients, {Field::A, Field::B, Field::C});
        return effects;
    }
    Effects operator()(const act::DrawGraph&)
    {
        if (!shown(Window::Main) || !model.windows.main.drawGraphEnabled)
            return {};
        return rules.transition([this] { rules.drawGraph(); });
    }
    Effects operator()(const act::End&) { return {Effect::quit()}; }
    Effects operator()(const act::TypeX& action)
    {
        if (shown(Window::Graph))
            model.windows.graph.xField = action.text;
        return {};
    }
    Effects operator()(const act::SetBox& action)
    {
        if (!shown(Window::Graph) || !model.windows.graph.isEnabled(action.box))
            return {};
        return rules.transition([&] { rules.setBoxFromCode(action.box, action.checked); });
    }
    Effects operator()(const act::MoveStepper& action)
    {
        return graphWindow([&] { rules.moveStepper(action.zoom, action.position); });
    }
    Effects operator()(const act::ResetView&) { return graphWindow([this] { rules.resetView(); }); }
    Effects operator()(const act::ShowRange& action)
    {
        return graphWindow([&] { rules.showRange(action.x, action.y); });
    }
    Effects operator()(const act::EnterPoint&) { return graphWindow([this] { rules.enterPoint(); }); }
    Effects operator()(const act::DeletePoints&) { return graphWindow([this] { rules.deletePoints(); }); }
    Effects operator()(const act::ArmPointEntry&) { return graphWindow([this] { rules.armPointEntry(); }); }
    Effects operator()(const act::PointerOverBack&)
    {
        model.windows.graph.pointEntryArmed = false;
        return {};
    }
    Effects operator()(const act::Back&) { return graphWindow([this] { rules.back(); }); }
    Effects operator()(const act::ClickBack&)
    {
        model.windows.graph.pointEntryArmed = false;
        return graphWindow([this] { rules.back(); });
    }
    Effects operator()(const act::CloseGraphWindow&) { return graphWindow([this] { rules.closeGraphWindow(); }); }
    Effects operator()(const act::CloseTableWindow&)
    {
        return shown(Window::Table) ? rules.transition([this] { rules.closeTableWindow(); }) : Effects{};
    }
    Effects operator()(const act::MoveFocus& action)
    {
        model.windows.focus[index(action.window)] = action.control;
        return {};
    }
    Effects operator()(const act::ActivateWindow& action)
    {
        model.windows.active = action.window;
        return {};
    }

private:
    // After the computation, also one that faulted: its fields hold the
    // texts it settled.
    void remember(ComputedGroup group, const std::array<Field, 3>& fields)
    {
        const MainWindowState& main = model.windows.main;
        model.lastComputation =
            LastComputation{group, {main.field(fields[0]), main.field(fields[1]), main.field(fields[2])}};
    }

    // Actions of the graph window do nothing while it is hidden.
    template <typename Step>
    Effects graphWindow(Step&& step)
    {
        return shown(Window::Graph) ? rules.transition(std::forward<Step>(step)) : Effects{};
    }
};

}  // namespace

Model::Model(NumberText numberText)
    : numbers(std::move(numberText)), labelTexts(std::make_shared<RecentNumberTexts>(numbers)),
      cellTexts(std::make_shared<RecentNumberTexts>(numbers))
{
}

bool operator==(const Model& lhs, const Model& rhs)
{
    return lhs.windows == rhs.windows && lhs.equation == rhs.equation && lhs.points == rhs.points
           && lhs.view == rhs.view && lhs.ticks == rhs.ticks && lhs.drawing == rhs.drawing
           && lhs.lastRedraw == rhs.lastRedraw && lhs.pictureSize == rhs.pictureSize
           && lhs.numbers.separator() == rhs.numbers.separator() && lhs.lastComputation == rhs.lastComputation
           && lhs.origin == rhs.origin;
}

void draw(const Model& model, graph::Surface& surface)
{
    if (model.lastRedraw)
        graph::drawRedraw(*model.lastRedraw, *model.labelTexts, surface);
}

Effects update(Model& model, const Action& action, Origin origin)
{
    model.origin = origin;
    Rules rules(model);
    Effects effects = std::visit(Dispatch{model, rules}, action);
    model.origin = Origin::Pointer;
    return effects;
}

}  // namespace parabola::session
