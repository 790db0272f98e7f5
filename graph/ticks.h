// The tick marks and tick labels of the axes as values: for each side of an
// axis, where its ticks fall (a running sum of the step, never index times
// step) with the divisor of their half-length, which of them are labelled and
// with what text, and the divisor that the last tick leaves for the overlays.
// Takes the bounds and the step of an axis and the number text; draws nothing
// and knows no mapping: the engine maps and draws a plan (`znackyos`).
#pragma once

#include "arithmetic.h"
#include "numbertext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace parabola::graph {

enum class Axis { X, Y };

// A tick's half-length is the other axis's range divided by its divisor:
// 110 or 50 on the x-axis, 160 or 80 on the y-axis (every tenth tick longer).
struct Tick {
    Ext position;
    std::int32_t divisor = 0;
};

struct TickLabel {
    Ext position;
    std::string text;
};

struct AxisPlan {
    // Outward from the origin, in drawing order: right or above, then left
    // or below. Each side has at least one tick, and its last tick is the
    // first one beyond its bound.
    std::vector<Tick> positiveTicks, negativeTicks;
    // Every tick, every fifth or every tenth, by the number of ticks drawn.
    std::int32_t labelInterval = 1;
    // In drawing order: right or above, then left or below.
    std::vector<TickLabel> positiveLabels, negativeLabels;

    // The divisor of the last tick drawn, that of the last tick left of or
    // below the origin: the overlays hang their labels by it.
    std::int32_t finalDivisor() const { return negativeTicks.back().divisor; }
};

// The decimal exponent of a range's width and its tick step, 10 to the power
// exponent - 1: a width w >= 1 spans 10 to 100 steps, a narrower one 1 to 10.
struct TickStep {
    std::int32_t exponent = 0;
    Ext step;
};
TickStep tickStep(Ext low, Ext high);

// The most tick steps one side of an axis may take; a side beyond it is an
// invalid-operation fault, as is a non-finite bound. Steps consistent with
// the range give at most about 5,100 (the first stepper click after showing,
// with the narrowest scale and the shift at its end), so no picture of normal
// use comes near.
inline constexpr int maxTicksPerSide = 100000;

// The plan of one axis whose visible range is [low, high]. The labels' texts
// are the number texts of their 80-bit positions.
AxisPlan planAxis(Axis axis, Ext step, Ext low, Ext high, const RecentNumberTexts& numbers);
// The same into a plan kept from an earlier redraw: its storage is reused, so
// thousands of ticks cost no fresh memory on every redraw.
void planAxis(Axis axis, Ext step, Ext low, Ext high, const RecentNumberTexts& numbers, AxisPlan& plan);

}  // namespace parabola::graph
