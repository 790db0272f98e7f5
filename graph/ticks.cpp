#include "ticks.h"

#include <cmath>

namespace parabola::graph {

namespace {

[[noreturn]] void invalid() { raiseFault(FaultKind::InvalidOperation); }

// A side walks from the origin by `step` until it passes `bound`. One that
// would take more than `maxTicksPerSide` steps is refused up front, so no
// loop runs for long or stalls on a position that no longer moves when the
// step is added.
void requireCountable(Ext bound, Ext step)
{
    if (!isFinite(bound))
        invalid();
    // Unchecked on purpose: a quotient that overflows is refused all the same,
    // as the invalid operation that every refused side is.
    if (!(step > Ext(0)) || !(absReal(bound.raw()) / step.raw() < Real(maxTicksPerSide)))
        invalid();
}

// Every tenth tick is the longer one.
std::int32_t tickDivisor(Axis axis, std::size_t index)
{
    const bool tenth = index % 10 == 0;
    if (axis == Axis::X)
        return tenth ? 50 : 110;
    return tenth ? 80 : 160;
}

std::int32_t labelInterval(std::size_t tickCount)
{
    if (tickCount <= 11)
        return 1;
    if (tickCount <= 29)
        return 5;
    return 10;
}

// The bound is tested after each tick, so a side always has one tick, and
// its last is the first beyond the bound (a tick exactly on it is followed by
// one more).
void tickSide(Axis axis, Ext step, Ext bound, bool positive, std::vector<Tick>& ticks)
{
    ticks.clear();
    Ext position(0);
    do {
        // A running sum, never index times step: where a tick near a bound
        // lands depends on its rounding.
        position = positive ? position + step : position - step;
        ticks.push_back({position, tickDivisor(axis, ticks.size() + 1)});
    } while (positive ? position <= bound : position >= bound);
}

// A label loop either labels its start and stops before passing the bound,
// or advances first and labels the first position beyond it.
enum class LabelShape { LabelFirst, AdvanceFirst };

void labelSide(Ext start, Ext advance, Ext bound, LabelShape shape, const RecentNumberTexts& numbers,
               std::vector<TickLabel>& labels)
{
    const bool upward = advance > Ext(0);
    const auto within = [&](Ext position) { return upward ? position <= bound : position >= bound; };
    labels.clear();
    Ext position = start;
    do {
        if (shape == LabelShape::AdvanceFirst)
            position += advance;
        labels.push_back({position, numbers.format(position)});
        if (shape == LabelShape::LabelFirst)
            position += advance;
    } while (within(position));
}

}  // namespace

TickStep tickStep(Ext low, Ext high)
{
    const std::int32_t exponent = truncatedLog10(high - low);
    return {exponent, powerOfTen(exponent - 1)};
}

void planAxis(Axis axis, Ext step, Ext low, Ext high, const RecentNumberTexts& numbers, AxisPlan& plan)
{
    requireCountable(high, step);
    requireCountable(low, step);
    tickSide(axis, step, high, true, plan.positiveTicks);
    tickSide(axis, step, low, false, plan.negativeTicks);
    plan.labelInterval = labelInterval(plan.positiveTicks.size() + plan.negativeTicks.size());

    const Ext advance = Ext(plan.labelInterval) * step;
    const Ext zero(0);
    // "0" is labelled once, on the right side of the x-axis; the y-axis never
    // labels it.
    const LabelShape upper = axis == Axis::X ? LabelShape::LabelFirst : LabelShape::AdvanceFirst;
    labelSide(zero, advance, high, upper, numbers, plan.positiveLabels);
    if (plan.labelInterval == 1)
        labelSide(-step, -step, low, LabelShape::LabelFirst, numbers, plan.negativeLabels);
    else
        labelSide(zero, -advance, low, LabelShape::AdvanceFirst, numbers, plan.negativeLabels);
}

AxisPlan planAxis(Axis axis, Ext step, Ext low, Ext high, const RecentNumberTexts& numbers)
{
    AxisPlan plan;
    planAxis(axis, step, low, high, numbers, plan);
    return plan;
}

}  // namespace parabola::graph
