// A redraw scene for the benchmarks: an equation, the graph engine on a
// surface of the caller's type, and the window's controls as plain values.
// The engine is set up once (points entered, one automatic redraw, then the
// zoom applied), and every redraw starts from the same viewport.
#pragma once

#include "controls.h"
#include "engine.h"

#include "equation.h"

#include <string>
#include <utility>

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
    EquationState state;
    NumberText numbers{","};
    SurfaceType surface;
    graph::ControlValues controls;
    graph::PointStore points;
    graph::GraphEngine engine{state, points, numbers, surface, controls};
    graph::Viewport start;

    template <typename... SurfaceArguments>
    explicit Scene(const Setup& setup, SurfaceArguments&&... arguments)
        : surface(std::forward<SurfaceArguments>(arguments)...)
    {
        using graph::Overlay;
        using graph::Zoom;
        fromcoefficients(state, numbers, {setup.a, setup.b, setup.c});
        surface.setFontSize(12);
        controls.turn(Overlay::Curve, setup.curve);
        for (const Overlay box : {Overlay::Intersections, Overlay::Vertex, Overlay::IntersectionValues,
                                  Overlay::VertexValues, Overlay::PointMarkers, Overlay::PointValues})
            controls.turn(box, setup.overlays);
        for (int index = 0; index < setup.points; ++index) {
            engine.bodzadat(numbers.format(-9.75L + 0.5L * index));
        }
        engine.vykresli();
        controls.setPosition(Zoom::XScale, setup.xScale);
        controls.setPosition(Zoom::YScale, setup.yScale);
        controls.setPosition(Zoom::XShift, setup.xShift);
        controls.setPosition(Zoom::YShift, setup.yShift);
        engine.setZoomMode(setup.xScale || setup.yScale || setup.xShift || setup.yShift ? 1 : 0);
        start = engine.viewport();
    }

    void redraw()
    {
        engine.viewport() = start;
        engine.vykresli();
    }
};

}  // namespace parabola::bench
