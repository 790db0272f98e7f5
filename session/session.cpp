#include "session.h"

#include <algorithm>
#include <exception>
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

// The graph window's check boxes and steppers as the engine reads them.
class Session::EngineControls : public graph::GraphControls {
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

// The main window's results, written at the step of the model that computes
// each of them: a fault leaves the later ones with their old texts.
class Session::ResultDisplay : public EquationSteps {
public:
    ResultDisplay(Session& session, Field firstField) : session_(session), firstField_(firstField) {}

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

    Session& session_;
    Field firstField_;
};

Session::Session(NumberText numbers, graph::Surface& surface)
    : numbers_(std::move(numbers)), cellTexts_(numbers_), surface_(surface),
      controls_(std::make_unique<EngineControls>(state_.graph)),
      engine_(std::make_unique<graph::GraphEngine>(equation_, points_, numbers_, surface_, *controls_))
{
}

Session::~Session() = default;

template <typename Step>
Effects Session::transition(Step&& step)
{
    effects_.clear();
    try {
        step();
    } catch (...) {
        report(std::current_exception());
    }
    return std::exchange(effects_, {});
}

void Session::report(const std::exception_ptr& error)
{
    push(Effect::report(errorBoxText(messageOf(error))));
}

// --- Windows -----------------------------------------------------------------

void Session::showWindow(Window window)
{
    if (!state_.isShown(window))
        runShowHandler(window);
    state_.shown[index(window)] = true;
    state_.active = window;
    push(Effect::show(window));
}

void Session::hideWindow(Window window)
{
    state_.shown[index(window)] = false;
    push(Effect::hide(window));
}

// The close handler, then the window hidden, also when the handler failed;
// its fault goes on to the caller.
void Session::closeWindow(Window window)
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
void Session::refreshTable()
{
    if (!state_.isShown(Window::Table))
        return;
    runShowHandler(Window::Table);
    state_.active = Window::Table;
    push(Effect::show(Window::Table));
    if (graphKey_ && state_.isShown(Window::Graph))
        activateWindow(Window::Graph);
}

void Session::activateWindow(Window window)
{
    state_.active = window;
    // Once is enough when nothing came between.
    if (effects_.empty() || effects_.back() != Effect::activate(window))
        push(Effect::activate(window));
}

// A fault in a show handler is reported right there; the window appears all
// the same, and whatever asked for the showing goes on.
void Session::runShowHandler(Window window)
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

Effects Session::start()
{
    return transition([this] {
        // A window still showing from before is hidden without running anything.
        for (Window window : {Window::Table, Window::Graph, Window::Main}) {
            if (state_.isShown(window))
                hideWindow(window);
        }
        showWindow(Window::Main);
    });
}

void Session::focusMoved(Window window, Control control) { state_.focus[index(window)] = control; }

void Session::windowActivated(Window window) { state_.active = window; }

// --- The main window -----------------------------------------------------------

void Session::mainWindowShown()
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

void Session::typeField(Field field, std::string text)
{
    if (state_.isShown(Window::Main))
        state_.main.field(field) = std::move(text);
}

Effects Session::computeFromRoots()
{
    if (!state_.isShown(Window::Main))
        return {};
    return transition([this] {
        MainWindowState& main = state_.main;
        main.field(Field::A).clear();
        main.field(Field::B).clear();
        main.field(Field::C).clear();
        main.drawGraphEnabled = true;
        ResultDisplay display(*this, Field::RootX1);
        fromroots(equation_, numbers_,
                  {main.field(Field::RootX1), main.field(Field::RootX2), main.field(Field::RootA)}, &display);
    });
}

Effects Session::computeFromCoefficients()
{
    if (!state_.isShown(Window::Main))
        return {};
    return transition([this] {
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
    });
}

Effects Session::drawGraph()
{
    if (!state_.isShown(Window::Main) || !state_.main.drawGraphEnabled)
        return {};
    return transition([this] {
        hideWindow(Window::Main);
        showWindow(Window::Graph);
    });
}

Effects Session::end()
{
    return transition([this] { push(Effect::quit()); });
}

// --- The graph window ------------------------------------------------------------

void Session::graphWindowShown()
{
    GraphWindowState& graph = state_.graph;
    graph.pointEntryArmed = false;
    surface_.setFontSize(12);
    engine_->emptyPoints();
    engine_->setZoomMode(0);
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
void Session::leaveSteps(std::exception_ptr& first)
{
    runStep(first, [this] { showWindow(Window::Main); });
    runStep(first, [this] { deletePointsStep(); });
    runStep(first, [this] { setBoxFromCode(Box::Discriminant, false); });
}

void Session::graphWindowClosed()
{
    std::exception_ptr first;
    leaveSteps(first);
    runStep(first, [this] {
        if (state_.isShown(Window::Table))
            closeWindow(Window::Table);
    });
    raise(first);
}

void Session::redraw()
{
    ++state_.graph.redraws;
    // The picture shows what was drawn, also when a step fails half-way.
    try {
        engine_->vykresli();
    } catch (...) {
        push(Effect::redrawn());
        throw;
    }
    push(Effect::redrawn());
    refreshTable();
}

void Session::setBoxFromCode(Box box, bool checked)
{
    bool& current = state_.graph.checked[index(box)];
    if (current == checked)
        return;
    current = checked;
    boxChanged(box);
}

void Session::boxChanged(Box box)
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

Effects Session::setBox(Box box, bool checked)
{
    if (!state_.isShown(Window::Graph) || !state_.graph.isEnabled(box))
        return {};
    return transition([this, box, checked] { setBoxFromCode(box, checked); });
}

Effects Session::moveStepper(graph::Zoom zoom, int position)
{
    if (!state_.isShown(Window::Graph))
        return {};
    const auto clamped = static_cast<std::int16_t>(
        std::clamp(position, static_cast<int>(stepperMinimum(zoom)), static_cast<int>(stepperMaximum)));
    std::int16_t& current = state_.graph.positions[static_cast<std::size_t>(zoom)];
    if (clamped == current)
        return {};
    current = clamped;
    return transition([this] {
        engine_->setZoomMode(1);
        redraw();
    });
}

Effects Session::resetView()
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this] {
        state_.graph.positions = {};
        engine_->setZoomMode(0);
        redraw();
    });
}

Effects Session::showRange(std::optional<Range> x, std::optional<Range> y)
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this, x, y] {
        graph::Viewport& view = engine_->viewport();
        if (x) {
            view.xmin0 = x->from;
            view.xmax0 = x->to;
        }
        if (y) {
            view.ymin0 = y->from;
            view.ymax0 = y->to;
        }
        engine_->setZoomMode(1);
        redraw();
    });
}

void Session::typeX(std::string text)
{
    if (state_.isShown(Window::Graph))
        state_.graph.xField = std::move(text);
}

void Session::enterPointStep()
{
    GraphWindowState& graph = state_.graph;
    const graph::PointEntry entry = engine_->bodzadat(graph.xField);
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

Effects Session::enterPoint()
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this] { enterPointStep(); });
}

void Session::deletePointsStep()
{
    engine_->deletePoints();
    state_.graph.xField.clear();
    state_.graph.newPointY.clear();
    refreshTable();
    redraw();
}

Effects Session::deletePoints()
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this] { deletePointsStep(); });
}

Effects Session::armPointEntry()
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this] {
        state_.graph.pointEntryArmed = true;
        state_.graph.xField.clear();
        state_.graph.newPointY.clear();
    });
}

Effects Session::pointerOverBack()
{
    state_.graph.pointEntryArmed = false;
    return {};
}

Effects Session::back()
{
    if (!state_.isShown(Window::Graph))
        return {};
    return transition([this] {
        if (state_.graph.pointEntryArmed) {
            enterPointStep();
            return;
        }
        std::exception_ptr first;
        leaveSteps(first);
        runStep(first, [this] { closeWindow(Window::Graph); });
        raise(first);
    });
}

Effects Session::clickBack()
{
    state_.graph.pointEntryArmed = false;
    return back();
}

Effects Session::closeGraphWindow()
{
    if (!state_.isShown(Window::Graph))
        return {};
    // The frame closes the window also when the close handler fails; the
    // fault is reported first.
    return transition([this] {
        try {
            graphWindowClosed();
        } catch (...) {
            report(std::current_exception());
        }
        hideWindow(Window::Graph);
    });
}

Effects Session::closeTableWindow()
{
    if (!state_.isShown(Window::Table))
        return {};
    return transition([this] { hideWindow(Window::Table); });
}

void Session::fillCaption()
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

void Session::fillDiscriminantPanel()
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

void Session::tableWindowShown()
{
    std::vector<std::array<std::string, 2>>& rows = state_.table.rows;
    const int count = points_.pointcount;
    if (count == 0) {
        rows.assign(1, {});
        return;
    }
    rows.resize(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row) {
        const graph::StoredPoint& point = points_.slot(row);
        rows[static_cast<std::size_t>(row - 1)] = {cellTexts_.format(point.x), cellTexts_.format(point.y)};
    }
}

}  // namespace parabola::session
