// A redraw scene for the benchmarks: the program core on a surface of the
// caller's type, brought to the picture as a user would (an equation from
// its coefficients, "Kresli graf", the check boxes, points entered, the
// steppers moved). Every measured redraw is the drawing of the model alone,
// and starts from the same viewport: the automatic one, in zoom mode.
#pragma once

#include "session.h"

#include <string>
#include <utility>
#include <vector>

namespace parabola::bench {

struct Setup {
    std::string a, b, c;
    bool curve = true;
    bool overlays = false;  // intersections, vertex and points, with values
    int points = 0;
    // Zoom applied after one automatic redraw: x and y scale, x and y shift.
    std::int16_t xScale = 0, yScale = 0, xShift = 0, yShift = 0;
};

// Roots 0 and 50 with a = 0.2: base ranges 110 and 187.5 wide, step 10. The
// narrowest scale gives step 0.1, and the shift of 100 half steps of the
// automatic redraw moves the range 500 units away: thousands of ticks.
inline const Setup worstTicks{"0,2", "-10", "0", true, false, 0, -19, 0, 100, 0};
// The curve, every overlay and 40 labelled points with guides.
inline const Setup typicalEverything{"1", "-5", "6", true, true, 40};

template <typename SurfaceType>
struct Scene {
    SurfaceType surface;
    session::Session session{NumberText(",")};
    graph::Viewport start;
    // The last redraw, from the start viewport.
    graph::RedrawStart redrawStart;

    template <typename... SurfaceArguments>
    explicit Scene(const Setup& setup, SurfaceArguments&&... arguments)
        : surface(std::forward<SurfaceArguments>(arguments)...)
    {
        using session::Action;
        using session::Box;
        using session::Field;
        namespace act = session::act;
        std::vector<Action> actions{act::Start{},
                                    act::TypeField{Field::A, setup.a},
                                    act::TypeField{Field::B, setup.b},
                                    act::TypeField{Field::C, setup.c},
                                    act::ComputeFromCoefficients{},
                                    act::DrawGraph{},
                                    act::SetBox{Box::Curve, setup.curve},
                                    act::SetBox{Box::PointMarkers, setup.overlays}};
        // Each box of values after the overlay it labels, which enables it.
        for (const Box box :
             {Box::Intersections, Box::IntersectionValues, Box::Vertex, Box::VertexValues, Box::PointValues})
            actions.push_back(act::SetBox{box, setup.overlays});
        for (int index = 0; index < setup.points; ++index) {
            actions.push_back(act::TypeX{session.numbers().format(-9.75L + 0.5L * index)});
            actions.push_back(act::EnterPoint{});
        }
        actions.push_back(act::ResetView{});
        for (const Action& action : actions)
            session.apply(action);
        // The zoom shifts by the tick steps of the redraw before: the automatic one.
        start = session.view();
        start.zoommode = setup.xScale || setup.yScale || setup.xShift || setup.yShift ? 1 : 0;
        for (const Action& action : {Action{act::MoveStepper{graph::Zoom::XScale, setup.xScale}},
                                     Action{act::MoveStepper{graph::Zoom::YScale, setup.yScale}},
                                     Action{act::MoveStepper{graph::Zoom::XShift, setup.xShift}},
                                     Action{act::MoveStepper{graph::Zoom::YShift, setup.yShift}}})
            session.apply(action);
        const session::Model& model = session.model();
        redrawStart = *model.lastRedraw;
        redrawStart.viewport = start;
    }

    void redraw() { graph::drawRedraw(redrawStart, *session.model().labelTexts, surface); }
};

}  // namespace parabola::bench
