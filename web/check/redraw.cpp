// The time of one redraw of the benchmarks' scenes (bench/scene.h) on a
// surface that draws nothing: the median and the shortest over repetitions,
// in microseconds, one line a scene. Built natively and for WebAssembly, the
// same pictures.
// The time is the processor time of the process, not the time on the clock:
// on a machine shared with other work the clock also counts the others'
// turns, which come and go between the two builds' runs. (Under node it also
// counts node's own compiler threads, which the warm-up leaves idle.) Natively the program gives up its turn
// before each batch, so that a batch starts with a full time slice; on the
// paravirtualised machine where this was written, x87 code that ran for
// milliseconds without entering the kernel also slowed down some sixfold
// (its rounding to an integer most), which the call into the kernel prevents.
#include "recordingsurface.h"
#include "scene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ctime>

#include <sched.h>
#endif

namespace {

double processorMicroseconds()
{
#ifdef __EMSCRIPTEN__
    // Under node: the process's user and system time, in microseconds.
    return EM_ASM_DOUBLE({
        const used = process.cpuUsage();
        return used.user + used.system;
    });
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
#endif
}

}  // namespace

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
        // Warm up first: node compiles a hot function a second time, optimised.
        for (int index = 0; index < 200; ++index)
            scene.redraw();
        std::vector<double> times;
        for (int repetition = 0; repetition < 21; ++repetition) {
            // A batch of redraws long enough for the clock.
            constexpr int batch = 40;
#ifndef __EMSCRIPTEN__
            sched_yield();
#endif
            const double start = processorMicroseconds();
            for (int index = 0; index < batch; ++index)
                scene.redraw();
            times.push_back((processorMicroseconds() - start) / batch);
        }
        std::sort(times.begin(), times.end());
        std::printf("%s %.1f %.1f\n", name, times[times.size() / 2], times.front());
    }
}
