// The program core: the state of the main window, the graph window and the
// points table (state.h) with the equation, the point store and the graph
// engine, and every user action on them as a transition. A transition runs
// the program's handlers in their order, with the handlers that a check box
// set from code, a click from code or the showing and closing of a window run
// nested inside them, and returns what the front end must then do, in order:
// show, hide or activate a window, move the focus, repaint the picture after
// a redraw, report an error, end the program.
//
// A front end renders the state, forwards the user's events and carries out
// the effects; it knows no rule of the program. The engine draws on the
// surface the front end gives; it reads the check boxes and steppers from
// this state. Knows no windows and no Qt.
//
// Errors: an arithmetic fault ends the running handler and every handler
// that ran it, up to the transition, which reports it; the show handler of a
// window reports its own fault and the window appears all the same; leaving
// the graph window finishes every step and reports the first fault once.
#pragma once

#include "state.h"

#include "engine.h"
#include "equation.h"
#include "graphstate.h"
#include "numbertext.h"
#include "surface.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parabola::session {

struct Effect {
    enum class Kind {
        Show,      // the window visible (if hidden), in front and active
        Hide,      // the window hidden
        Activate,  // the window active
        Focus,     // the control of the window takes the focus
        Redrawn,   // the picture was drawn again (also when a step faulted half-way)
        Report,    // an error box with `message`
        Quit,      // the program ends
    };
    Kind kind;
    Window window = Window::Main;
    Control control = Control::None;
    std::string message;

    static Effect show(Window window) { return {Kind::Show, window, Control::None, {}}; }
    static Effect hide(Window window) { return {Kind::Hide, window, Control::None, {}}; }
    static Effect activate(Window window) { return {Kind::Activate, window, Control::None, {}}; }
    static Effect focus(Window window, Control control) { return {Kind::Focus, window, control, {}}; }
    static Effect redrawn() { return {Kind::Redrawn, Window::Graph, Control::None, {}}; }
    static Effect report(std::string message) { return {Kind::Report, Window::Main, Control::None, std::move(message)}; }
    static Effect quit() { return {Kind::Quit, Window::Main, Control::None, {}}; }

    friend bool operator==(const Effect&, const Effect&) = default;
};
using Effects = std::vector<Effect>;

// A visible range along one axis, world coordinates, from < to.
struct Range {
    Ext from, to;
};

// The text an error box shows for a message: a full stop appended when the
// last character has a higher code than the full stop.
std::string errorBoxText(const std::string& message);

class Session {
public:
    // The engine draws on `surface`, which must outlive the session.
    Session(NumberText numbers, graph::Surface& surface);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const State& state() const { return state_; }
    const EquationState& equation() const { return equation_; }
    const graph::PointStore& points() const { return points_; }
    const NumberText& numbers() const { return numbers_; }
    const graph::GraphEngine& engine() const { return *engine_; }
    // For drawing the last redraw again on another surface.
    graph::GraphEngine& engine() { return *engine_; }

    // Start-up: every window hidden without running anything, then the main
    // window shown.
    Effects start();

    // The main window.
    void typeField(Field field, std::string text);
    Effects computeFromRoots();
    Effects computeFromCoefficients();
    Effects drawGraph();  // "Kresli graf", while enabled
    Effects end();        // "Konec", and closing the main window

    // The graph window.
    void typeX(std::string text);
    // A check box set by the user; a disabled box takes no input.
    Effects setBox(Box box, bool checked);
    // A stepper moved by its arrows to a position (clamped to its range): a
    // redraw in zoom mode when the position changed, nothing otherwise.
    Effects moveStepper(graph::Zoom zoom, int position);
    Effects resetView();         // "Uprav souř."
    // The view fixed to the given ranges (an axis without one keeps its
    // automatic range): they become the range that the steppers scale and
    // shift, as the last automatic range otherwise is, until the window is
    // shown again or "Uprav souř." is pressed. A redraw in zoom mode.
    Effects showRange(std::optional<Range> x, std::optional<Range> y);
    Effects enterPoint();        // "Zadej bod:"
    Effects deletePoints();      // "Smaž body"
    Effects armPointEntry();     // a click into the X field
    Effects pointerOverBack();   // the mouse pointer moved over "Zpět"
    // "Zpět" as the window's default button (Enter): enters a point while the
    // X field is armed, else leaves.
    Effects back();
    // A click on "Zpět", by the mouse or a key that stands for one (Alt+Z,
    // Space): the pointer on its way, or the key, disarms the X field, so a
    // click always leaves.
    Effects clickBack();
    Effects closeGraphWindow();  // by its frame

    // The points table closed by its frame (Alt+F4): only hidden.
    Effects closeTableWindow();

    // A transition started by a key pressed in the graph window (a shortcut,
    // Space on a control, Enter): as by the mouse, except that a refresh of
    // the points table leaves the graph window active (the table is filled
    // and shown all the same), so that the key can be pressed again.
    template <typename Transition>
    Effects byGraphWindowKey(Transition&& transition)
    {
        graphKey_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{graphKey_};
        return transition(*this);
    }

    // What the front end saw happen by itself.
    void focusMoved(Window window, Control control);
    void windowActivated(Window window);

private:
    class EngineControls;
    // Runs the main window's display of one computation.
    class ResultDisplay;

    template <typename Step>
    Effects transition(Step&& step);
    void push(Effect effect) { effects_.push_back(std::move(effect)); }
    void report(const std::exception_ptr& error);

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
    void setBoxFromCode(Box box, bool checked);
    void boxChanged(Box box);
    void enterPointStep();
    void deletePointsStep();
    void leaveSteps(std::exception_ptr& first);
    void fillCaption();
    void fillDiscriminantPanel();
    void redraw();

    State state_;
    const NumberText numbers_;
    RecentNumberTexts cellTexts_;
    EquationState equation_;
    graph::PointStore points_;
    graph::Surface& surface_;
    std::unique_ptr<EngineControls> controls_;
    std::unique_ptr<graph::GraphEngine> engine_;
    Effects effects_;
    bool graphKey_ = false;  // the running transition came from a key of the graph window
};

}  // namespace parabola::session
