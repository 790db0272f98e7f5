// The state that the graph engine keeps between its steps and between
// redraws: the viewport with its mapping coefficients and tick steps, the tick
// state, and the store of the user's points. Plain data; the engine
// (engine.h) writes it, the graph window and the points table read it. Every
// value is a checked 80-bit `Ext`, so no arithmetic on it escapes the checks.
#pragma once

#include "arithmetic.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace parabola::graph {

// The visible range and the mapping between world and pixel coordinates.
// Bounds, base bounds, coefficients and tick steps are 80-bit values.
struct Viewport {
    Ext xmax, xmin, ymax, ymin;
    // The bounds as the last automatic computation left them; zoom mode
    // scales and shifts these.
    Ext xmax0, xmin0, ymax0, ymin0;
    Ext kx, qx, ky, qy;
    // Written by the tick step of every redraw and read by the next redraw's
    // zoom mode, which therefore shifts by the step of the redraw before.
    Ext stepx, stepy;
    std::int32_t zoommode = 0;  // 0: automatic range

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct TickState {
    std::int32_t expx = 0, expy = 0;
    // Divisor of the half-length of the last tick drawn: 110 or 50 on the
    // x-axis, 160 or 80 on the y-axis. The overlays hang their labels by it.
    std::int32_t tickdivisor = 0;

    friend bool operator==(const TickState&, const TickState&) = default;
};

struct StoredPoint {
    Ext x, y;
    friend bool operator==(const StoredPoint&, const StoredPoint&) = default;
};

struct PointStore {
    static constexpr int capacity = 40;
    // Slot n (1 to 40) is entries[n - 1]; the stored points are slots 1 to
    // pointcount, in the order they were entered. (Not named "slots": Qt
    // reserves that word.)
    std::array<StoredPoint, capacity> entries{};
    std::int32_t pointcount = 0;

    const StoredPoint& slot(int number) const { return entries[static_cast<std::size_t>(number - 1)]; }

    friend bool operator==(const PointStore&, const PointStore&) = default;
};

}  // namespace parabola::graph
