// The program core: `update` gives every user action (action.h) its meaning
// on the program's model (model.h). It runs the program's handlers in their
// order, with the handlers that a check box set from code, a click from code
// or the showing and closing of a window run nested inside them, and returns
// what the front end must then do, in order: show, hide or activate a
// window, move the focus, draw the picture again, report an error, end the
// program. A redraw decides here all that later actions use (the view, the
// tick steps, the equation's results, which boxes can be ticked); drawing it
// is `draw` (model.h), which changes nothing.
//
// A front end renders the model, forwards the user's actions and carries out
// the effects; it knows no rule of the program. Knows no windows and no Qt.
//
// Errors: an arithmetic fault ends the running handler and every handler
// that ran it, up to the action, which reports it; the show handler of a
// window reports its own fault and the window appears all the same; leaving
// the graph window finishes every step and reports the first fault once.
#pragma once

#include "action.h"
#include "model.h"
#include "state.h"

#include <string>
#include <utility>
#include <vector>

namespace parabola::session {

struct Effect {
    enum class Kind {
        Show,      // the window visible (if hidden), in front and active
        Hide,      // the window hidden
        Activate,  // the window active
        Focus,     // the control of the window takes the focus
        Draw,      // the picture drawn again from the model (also after a fault half-way)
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
    static Effect draw() { return {Kind::Draw, Window::Graph, Control::None, {}}; }
    static Effect report(std::string message) { return {Kind::Report, Window::Main, Control::None, std::move(message)}; }
    static Effect quit() { return {Kind::Quit, Window::Main, Control::None, {}}; }

    friend bool operator==(const Effect&, const Effect&) = default;
};
using Effects = std::vector<Effect>;

// The program's rules: the model after the action, and what the front end
// must do. Typing into a field is plain state and gives no effects.
Effects update(Model& model, const Action& action, Origin origin = Origin::Pointer);
inline Effects update(Model& model, const Command& command)
{
    return update(model, command.action, command.origin);
}

// The text an error box shows for a message: a full stop appended when the
// last character has a higher code than the full stop.
std::string errorBoxText(const std::string& message);

// The model with the actions applied to it: what a front end holds. A value
// like the model; the named actions are `apply` of their action.
class Session {
public:
    explicit Session(NumberText numbers = NumberText(",")) : model_(std::move(numbers)) {}

    const Model& model() const { return model_; }
    const State& state() const { return model_.windows; }
    const EquationState& equation() const { return model_.equation; }
    const graph::PointStore& points() const { return model_.points; }
    const graph::Viewport& view() const { return model_.view; }
    const NumberText& numbers() const { return model_.numbers; }

    Effects apply(const Action& action) { return update(model_, action, origin_); }
    Effects apply(const Command& command) { return update(model_, command); }

    // Every action that a key pressed in the graph window starts (a
    // shortcut, Space on a control, Enter) comes from that key.
    template <typename Transition>
    Effects byGraphWindowKey(Transition&& transition)
    {
        origin_ = Origin::GraphWindowKey;
        struct Reset {
            Origin& origin;
            ~Reset() { origin = Origin::Pointer; }
        } reset{origin_};
        return transition(*this);
    }

    Effects start() { return apply(act::Start{}); }
    void typeField(Field field, std::string text) { apply(act::TypeField{field, std::move(text)}); }
    Effects computeFromRoots() { return apply(act::ComputeFromRoots{}); }
    Effects computeFromCoefficients() { return apply(act::ComputeFromCoefficients{}); }
    Effects drawGraph() { return apply(act::DrawGraph{}); }
    Effects end() { return apply(act::End{}); }
    void typeX(std::string text) { apply(act::TypeX{std::move(text)}); }
    Effects setBox(Box box, bool checked) { return apply(act::SetBox{box, checked}); }
    Effects moveStepper(graph::Zoom zoom, int position) { return apply(act::MoveStepper{zoom, position}); }
    Effects resetView() { return apply(act::ResetView{}); }
    Effects showRange(std::optional<Range> x, std::optional<Range> y) { return apply(act::ShowRange{x, y}); }
    Effects enterPoint() { return apply(act::EnterPoint{}); }
    Effects deletePoints() { return apply(act::DeletePoints{}); }
    Effects armPointEntry() { return apply(act::ArmPointEntry{}); }
    Effects pointerOverBack() { return apply(act::PointerOverBack{}); }
    Effects back() { return apply(act::Back{}); }
    Effects clickBack() { return apply(act::ClickBack{}); }
    Effects closeGraphWindow() { return apply(act::CloseGraphWindow{}); }
    Effects closeTableWindow() { return apply(act::CloseTableWindow{}); }
    void focusMoved(Window window, Control control) { apply(act::MoveFocus{window, control}); }
    void windowActivated(Window window) { apply(act::ActivateWindow{window}); }

private:
    Model model_;
    Origin origin_ = Origin::Pointer;
};

}  // namespace parabola::session
