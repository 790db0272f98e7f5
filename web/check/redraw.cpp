// The time of one redraw of the benchmarks' scenes (bench/scene.h) on a
// surface that draws nothing: the median over repetitions, in microseconds,
// one line a scene. Built natively and for WebAssembly, the same pictures.
#include "recordingsurface.h"
#include "scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main()
{
    using namespace parabola::bench;
    using parabola::testsupport::NullSurface;
    const std::pair<const char*, Setup> scenes[] = {
        {"typical", typicalEverything},
        {"curve", Setup{"1", "0", "0"}},
        {"steep", Setup{"1E15", "0", "0"}},
        {"ticks", worstTicks},
    };
    for (const auto& [name, setup] : scenes) {
        Scene<NullSurface> scene(setup);
        std::vector<double> times;
        for (int repetition = 0; repetition < 15; ++repetition) {
            // A batch of redraws long enough for the clock.
            constexpr int batch = 20;
            const auto start = std::chrono::steady_clock::now();
            for (int index = 0; index < batch; ++index)
                scene.redraw();
            const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
            times.push_back(spent.count() / batch);
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        std::printf("%s %.1f\n", name, times[times.size() / 2]);
    }
}
