// A graph engine on a recording surface with plain controls, and helpers
// that pick recorded operations apart.
#pragma once

#include "controls.h"
#include "engine.h"
#include "recordingsurface.h"

#include "equation.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace parabola {
// Checked values in failure messages, at full precision.
inline void PrintTo(Ext value, std::ostream* out) { *out << std::setprecision(21) << value.value(); }
}  // namespace parabola

namespace parabola::graph::graphtest {

using testsupport::Operation;
using testsupport::RecordingSurface;

struct Harness {
    EquationState state;
    NumberText numbers{","};
    RecordingSurface surface;
    ControlValues controls;
    PointStore points;
    GraphEngine engine{state, points, numbers, surface, controls};
    // Where the last `redraw` started, to draw it again.
    std::optional<RedrawStart> lastStart;

    void redraw()
    {
        lastStart = engine.redrawStart();
        engine.vykresli();
    }
    void drawLastRedrawOn(Surface& target) const
    {
        if (lastStart)
            drawRedraw(*lastStart, RecentNumberTexts(numbers), target);
    }

    // The equation as the main window leaves it after solving a, b and c.
    void solve(const std::string& a, const std::string& b, const std::string& c)
    {
        fromcoefficients(state, numbers, {a, b, c});
    }

    // The steps that run before `step` in a redraw, then nothing recorded.
    void prepareUpTo(void (GraphEngine::*step)())
    {
        using Step = void (GraphEngine::*)();
        const Step order[] = {&GraphEngine::souradurci, &GraphEngine::zaklkresba, &GraphEngine::znackyos,
                              &GraphEngine::kreslibody, &GraphEngine::pruseciky,  &GraphEngine::vrchol};
        for (const Step earlier : order) {
            if (earlier == step)
                break;
            (engine.*earlier)();
        }
        surface.clearOperations();
    }

    std::vector<Operation> of(Operation::Kind kind) const { return surface.operationsOf(kind); }
    std::vector<Operation> texts() const { return of(Operation::Kind::Text); }
    std::vector<Operation> lines() const { return of(Operation::Kind::Line); }
    std::vector<Operation> ellipses() const { return of(Operation::Kind::Ellipse); }
};

using parabola::testsupport::CaseName;

inline std::vector<std::string> textsOf(const std::vector<Operation>& operations)
{
    std::vector<std::string> result;
    for (const Operation& operation : operations)
        result.push_back(operation.text);
    return result;
}

inline bool sameState(const Operation& operation, const Pen& pen, Color brush, const Font& font)
{
    return operation.pen == pen && operation.brush == brush && operation.font == font;
}

}  // namespace parabola::graph::graphtest
