// Every user action as a value, and its one text form. The windows, the
// command line, the worksheet, the page, the tests, the fuzz target, the
// benchmarks and the safety net all speak these; `update` (session.h) gives
// each its meaning. The text form is one line per action, the action's name
// then its arguments ("type a 1,5", "box curve on", "stepper x-scale 3");
// a text is written with C-style escapes so that any bytes survive. Knows no
// windows.
#pragma once

#include "model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parabola::session {

// A visible range along one axis, world coordinates, from < to.
struct Range {
    Ext from, to;
    friend bool operator==(const Range&, const Range&) = default;
};

namespace act {

// Start-up: every window hidden without running anything, then the main window shown.
struct Start {
    bool operator==(const Start&) const = default;
};
// Text typed into one of the main window's six fields: plain state.
struct TypeField {
    Field field;
    std::string text;
    bool operator==(const TypeField&) const = default;
};
// "Vypočítej" under the roots
struct ComputeFromRoots {
    bool operator==(const ComputeFromRoots&) const = default;
};
// "Vypočítej" under the coefficients
struct ComputeFromCoefficients {
    bool operator==(const ComputeFromCoefficients&) const = default;
};
// "Kresli graf", while enabled
struct DrawGraph {
    bool operator==(const DrawGraph&) const = default;
};
// "Konec", and closing the main window
struct End {
    bool operator==(const End&) const = default;
};
// Text typed into the graph window's X field: plain state.
struct TypeX {
    std::string text;
    bool operator==(const TypeX&) const = default;
};
// A check box set by the user; a disabled box takes no input.
struct SetBox {
    Box box;
    bool checked;
    bool operator==(const SetBox&) const = default;
};
// A stepper moved by its arrows to a position (clamped to its range): a
// redraw in zoom mode when the position changed, nothing otherwise.
struct MoveStepper {
    graph::Zoom zoom;
    int position;
    bool operator==(const MoveStepper&) const = default;
};
// "Uprav souř."
struct ResetView {
    bool operator==(const ResetView&) const = default;
};
// The view fixed to the given ranges (an axis without one keeps its
// automatic range): they become the range that the steppers scale and
// shift, until the window is shown again or "Uprav souř." is pressed.
struct ShowRange {
    std::optional<Range> x, y;
    bool operator==(const ShowRange&) const = default;
};
// "Zadej bod:"
struct EnterPoint {
    bool operator==(const EnterPoint&) const = default;
};
// "Smaž body"
struct DeletePoints {
    bool operator==(const DeletePoints&) const = default;
};
// A click into the X field, or Tab into it.
struct ArmPointEntry {
    bool operator==(const ArmPointEntry&) const = default;
};
// The mouse pointer moved over "Zpět".
struct PointerOverBack {
    bool operator==(const PointerOverBack&) const = default;
};
// "Zpět" as the window's default button (Enter): enters a point while the
// X field is armed, else leaves.
struct Back {
    bool operator==(const Back&) const = default;
};
// A click on "Zpět", by the mouse or a key that stands for one: the pointer
// on its way, or the key, disarms the X field, so a click always leaves.
struct ClickBack {
    bool operator==(const ClickBack&) const = default;
};
// The graph window closed by its frame.
struct CloseGraphWindow {
    bool operator==(const CloseGraphWindow&) const = default;
};
// The points table closed by its frame: only hidden.
struct CloseTableWindow {
    bool operator==(const CloseTableWindow&) const = default;
};
// What the front end saw happen by itself: the focus moved, a window
// made active.
struct MoveFocus {
    Window window;
    Control control;
    bool operator==(const MoveFocus&) const = default;
};
struct ActivateWindow {
    Window window;
    bool operator==(const ActivateWindow&) const = default;
};

}  // namespace act

using Action = std::variant<act::Start, act::TypeField, act::ComputeFromRoots, act::ComputeFromCoefficients,
                            act::DrawGraph, act::End, act::TypeX, act::SetBox, act::MoveStepper, act::ResetView,
                            act::ShowRange, act::EnterPoint, act::DeletePoints, act::ArmPointEntry,
                            act::PointerOverBack, act::Back, act::ClickBack, act::CloseGraphWindow,
                            act::CloseTableWindow, act::MoveFocus, act::ActivateWindow>;

// An action with where it came from.
struct Command {
    Action action;
    Origin origin = Origin::Pointer;
    bool operator==(const Command&) const = default;
};

// One line: the action's name and arguments, prefixed "key " for an action
// of a key in the graph window.
std::string encode(const Action& action);
std::string encode(const Command& command);
// The action of one line; nothing for a line that is not one.
std::optional<Command> decode(std::string_view line);

// Lines, one action each; a line that is not an action gives nothing.
std::string encodeAll(const std::vector<Command>& commands);
std::optional<std::vector<Command>> decodeAll(std::string_view text);

// The names the text form gives fields, boxes, steppers, windows and controls.
std::string_view nameOf(Field field);
std::string_view nameOf(Box box);
std::string_view nameOf(graph::Zoom zoom);

}  // namespace parabola::session
