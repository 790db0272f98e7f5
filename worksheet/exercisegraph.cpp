/*
 * Gets the exercise's graph by replaying a user's session on a fresh model, from start through
 * typing and computing to drawing and ticking, and gives the model up if any step reports a fault.
 */
#include "exercisegraph.h"

#include "numbertext.h"
#include "session.h"

namespace parabola::worksheet {

std::optional<session::Model> exerciseGraph(const Coefficients& function)
{
    const NumberText numbers(",");
    session::Model model(numbers);
    model.pictureSize = exerciseGraphSize;
    using session::Action;
    using session::Box;
    using session::Field;
    namespace act = session::act;
    bool faulted = false;
    // Each action works on the state the earlier ones left, so the coefficients are typed before
    // the computation.
    for (const Action& action :
         {Action{act::Start{}}, Action{act::TypeField{Field::A, numbers.format(function.a)}},
          Action{act::TypeField{Field::B, numbers.format(function.b)}},
          Action{act::TypeField{Field::C, numbers.format(function.c)}}, Action{act::ComputeFromCoefficients{}},
          Action{act::DrawGraph{}}, Action{act::SetBox{Box::Curve, true}},
          Action{act::SetBox{Box::Intersections, true}}, Action{act::SetBox{Box::Vertex, true}}}) {
        // A report does not end the replay; the flag stays set through later actions.
        for (const session::Effect& effect : session::update(model, action))
            faulted |= effect.kind == session::Effect::Kind::Report;
    }
    if (faulted)
        return std::nullopt;
    return model;
}

}  // namespace parabola::worksheet
