// The program as one value: everything that decides what the program does
// next. The three windows' state (state.h), the equation, the user's points,
// the view with the tick steps the next shift uses, the pen, brush and font
// the last redraw left, what the last redraw started from (so that any front
// end can draw it again, at any size), the last computation (which the
// working shows), and where the running action came from. Copyable and
// comparable: a copy is a snapshot that can be replayed, undone, compared or
// written as text (modeltext.h). Knows no windows.
#pragma once

#include "state.h"

#include "engine.h"
#include "equation.h"
#include "graphstate.h"
#include "numbertext.h"
#include "surface.h"

#include <memory>
#include <optional>

namespace parabola::session {

// Where an action came from. A key pressed in the graph window leaves that
// window active after a refresh of the points table, so the key can be
// pressed again; the mouse leaves the table in front.
enum class Origin { Pointer, GraphWindowKey };

// The group of the main window that the last "Vypočítej" computed, and its
// fields' texts as they settled then: the working ("Postup") is of this
// computation, not of texts typed since.
enum class ComputedGroup { Roots, Coefficients };
struct LastComputation {
    ComputedGroup group = ComputedGroup::Coefficients;
    FieldTexts settledFields;  // x1, x2, a or a, b, c
    friend bool operator==(const LastComputation&, const LastComputation&) = default;
};

struct Model {
    explicit Model(NumberText numberText = NumberText(","));

    State windows;
    EquationState equation;
    graph::PointStore points;
    // The view and tick state as the last redraw left them.
    graph::Viewport view;
    graph::TickState ticks;
    // The picture's pen, brush and font carry over from one redraw to the next.
    graph::DrawingState drawing;
    // What the last redraw started from; nothing before the first.
    std::optional<graph::RedrawStart> lastRedraw;
    graph::Size pictureSize = graph::windowPictureSize;
    NumberText numbers;
    // Nothing before the first computation.
    std::optional<LastComputation> lastComputation;
    Origin origin = Origin::Pointer;

    // Memos of number texts: the C library's 80-bit conversion is slow and
    // every redraw writes mostly the texts of the one before. Shared by
    // copies and left out of comparisons: they change no text.
    std::shared_ptr<const RecentNumberTexts> labelTexts;
    std::shared_ptr<const RecentNumberTexts> cellTexts;

    friend bool operator==(const Model& lhs, const Model& rhs);
};

// Draws the last redraw on `surface`, at the surface's size; before the
// first redraw the surface is left as it is. Changes nothing in the model.
void draw(const Model& model, graph::Surface& surface);

}  // namespace parabola::session
