// A session on a surface that draws nothing, with the main window shown, and
// the steps a person takes to reach the graph window.
#pragma once

#include "session.h"

#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <ostream>

namespace parabola::session {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Effect;
// a failed comparison then prints, for example, Show(Graph) instead of raw bytes.
inline void PrintTo(const Effect& effect, std::ostream* out)
{
    // Both tables are indexed by the enumerators' values, so their order must match the enums and
    // a new enumerator needs its name here.
    static const char* const kinds[] = {"Show", "Hide", "Activate", "Focus", "Draw", "Report", "Quit"};
    static const char* const windows[] = {"Main", "Graph", "Table"};
    *out << kinds[static_cast<int>(effect.kind)] << '(' << windows[static_cast<int>(effect.window)];
    if (effect.control != Control::None)
        *out << ", control " << static_cast<int>(effect.control);
    if (!effect.message.empty())
        *out << ", \"" << effect.message << '"';
    *out << ')';
}

inline Effect show(Window window) { return Effect::show(window); }
inline Effect hide(Window window) { return Effect::hide(window); }
inline Effect drawn() { return Effect::draw(); }

class SessionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no state passes between tests; the effects
    // of starting are dropped.
    SessionTest() { session.start(); }

    // Returns the computation's effects alone; those of the typing are dropped.
    Effects coefficients(const char* a, const char* b, const char* c)
    {
        session.typeField(Field::A, a);
        session.typeField(Field::B, b);
        session.typeField(Field::C, c);
        return session.computeFromCoefficients();
    }
    Effects roots(const char* x1, const char* x2, const char* a)
    {
        session.typeField(Field::RootX1, x1);
        session.typeField(Field::RootX2, x2);
        session.typeField(Field::RootA, a);
        return session.computeFromRoots();
    }
    // x^2 - 5x + 6 = 0 and its graph.
    Effects toGraph(const char* a = "1", const char* b = "-5", const char* c = "6")
    {
        // Computed first, because drawGraph returns no effects while nothing is computed.
        coefficients(a, b, c);
        return session.drawGraph();
    }

    // A reference that follows later actions; copy a value to compare it with an earlier one.
    const State& state() const { return session.state(); }
    const GraphWindowState& graph() const { return session.state().graph; }

    testsupport::NullSurface surface;
    // The comma is the decimal separator in the expected texts, as in "0,5".
    Session session{NumberText(",")};
};

}  // namespace parabola::session
