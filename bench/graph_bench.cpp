// Redraw steps 1 to 6 of the graph engine on a surface that draws nothing:
// what the engine itself costs per redraw, without rasterizing.
#include "controls.h"
#include "engine.h"
#include "recordingsurface.h"

#include "equation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace parabola;
using namespace parabola::graph;

struct Setup {
    std::string a, b, c;
    bool curve = true;
    bool overlays = false;  // intersections, vertex and points, with values
    int points = 0;
    // Zoom applied after one automatic redraw: x and y scale, x and y shift.
    std::int16_t xScale = 0, yScale = 0, xShift = 0, yShift = 0;
};

// A redraw harness: the engine is set up once, and every iteration runs the
// pipeline from the same viewport.
template <typename SurfaceType>
struct Scene {
    EquationState state;
    NumberText numbers{","};
    SurfaceType surface;
    ControlValues controls;
    GraphEngine engine{state, numbers, surface, controls};
    Viewport start;

    explicit Scene(const Setup& setup)
    {
        fromcoefficients(state, numbers, {setup.a, setup.b, setup.c});
        surface.setFontSize(12);
        controls.check(CheckBox::CheckBox5, setup.curve);
        for (const CheckBox box : {CheckBox::CheckBox1, CheckBox::CheckBox2, CheckBox::CheckBox3,
                                   CheckBox::CheckBox4, CheckBox::CheckBox6, CheckBox::CheckBox7})
            controls.check(box, setup.overlays);
        for (int index = 0; index < setup.points; ++index) {
            controls.xField = numbers.format(-9.75L + 0.5L * index);
            engine.bodzadat();
        }
        engine.vykresli();
        controls.setPosition(UpDown::UpDown2, setup.xScale);
        controls.setPosition(UpDown::UpDown1, setup.yScale);
        controls.setPosition(UpDown::UpDown4, setup.xShift);
        controls.setPosition(UpDown::UpDown3, setup.yShift);
        engine.setZoomMode(setup.xScale || setup.yScale || setup.xShift || setup.yShift ? 1 : 0);
        start = engine.viewport();
    }

    void redraw()
    {
        engine.viewport() = start;
        engine.vykresli();
    }
};

void redraws(benchmark::State& benchState, const Setup& setup)
{
    // One recorded redraw tells what the surface is asked to draw.
    Scene<RecordingSurface> recorded(setup);
    recorded.surface.clearOperations();
    recorded.redraw();
    benchState.counters["lines"] =
        static_cast<double>(recorded.surface.operationsOf(Operation::Kind::Line).size());
    benchState.counters["texts"] =
        static_cast<double>(recorded.surface.operationsOf(Operation::Kind::Text).size());

    Scene<NullSurface> scene(setup);
    for (auto _ : benchState) {
        scene.redraw();
        benchmark::ClobberMemory();
    }
}

void configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK_CAPTURE(redraws, SquareEverythingFortyPoints, Setup{"1", "0", "0", true, true, 40})
    ->Apply(configure);
BENCHMARK_CAPTURE(redraws, RootsOneAndThree, Setup{"1", "-4", "3", true, true, 0})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SquareCurveOnly, Setup{"1", "0", "0"})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SteepCurve1E6, Setup{"1E6", "0", "0"})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SteepCurve1E15, Setup{"1E15", "0", "0"})->Apply(configure);
// Roots 0 and 50 with a = 0.2: base ranges 110 and 187.5 wide, step 10. The
// narrowest scale gives step 0.1, and the shift of 100 half steps of the
// automatic redraw moves the range 500 units away: thousands of ticks.
BENCHMARK_CAPTURE(redraws, WorstTicksXShift,
                  Setup{"0,2", "-10", "0", true, false, 0, -19, 0, 100, 0})
    ->Apply(configure);
BENCHMARK_CAPTURE(redraws, WorstTicksBothAxes,
                  Setup{"0,2", "-10", "0", true, false, 0, -19, -19, 100, -100})
    ->Apply(configure);

BENCHMARK_MAIN();
