// Redraw steps 1 to 6 of the graph engine on a surface that draws nothing:
// what the engine itself costs per redraw, without rasterizing.
#include "recordingsurface.h"
#include "scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace parabola::bench;
using namespace parabola::graph;
using namespace parabola::testsupport;

void redraws(benchmark::State& benchState, const Setup& setup)
{
    // One recorded redraw tells what the surface is asked to draw.
    Scene<RecordingSurface> recorded(setup);
    recorded.surface.clearOperations();
    recorded.redraw();
    benchState.counters["lines"] = static_cast<double>(recorded.surface.operationsOf(Operation::Kind::Line).size());
    benchState.counters["texts"] = static_cast<double>(recorded.surface.operationsOf(Operation::Kind::Text).size());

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

BENCHMARK_CAPTURE(redraws, SquareEverythingFortyPoints, Setup{"1", "0", "0", true, true, 40})->Apply(configure);
BENCHMARK_CAPTURE(redraws, RootsOneAndThree, Setup{"1", "-4", "3", true, true, 0})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SquareCurveOnly, Setup{"1", "0", "0"})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SteepCurve1E6, Setup{"1E6", "0", "0"})->Apply(configure);
BENCHMARK_CAPTURE(redraws, SteepCurve1E15, Setup{"1E15", "0", "0"})->Apply(configure);
BENCHMARK_CAPTURE(redraws, WorstTicksXShift, worstTicks)->Apply(configure);
BENCHMARK_CAPTURE(redraws, WorstTicksBothAxes, Setup{"0,2", "-10", "0", true, false, 0, -19, -19, 100, -100})
    ->Apply(configure);

BENCHMARK_MAIN();
