// The worksheet: N exercises on quadratic equations for a class, drawn from a
// seed, with their answers. Takes the number of exercises and the seed;
// returns the exercises as numbers and Czech texts, the answers computed by
// the equation model (model/equation.h) as the main window computes them and
// written with its number texts (decimal comma), and for the equations and
// inequalities to solve the exact working's steps as data (working/working.h),
// which each front end renders. Knows no pages, no fonts and no Qt:
// commandline/worksheetpdf.h lays the sheet out and draws the graphs.
//
// The same seed gives the same sheet everywhere: the random numbers are the
// program's own (random.h) and the model computes the same bits on every
// processor.
#pragma once

#include "working.h"

#include <cstdint>
#include <string>
#include <vector>

namespace parabola::worksheet {

inline constexpr int minimumExercises = 2;
inline constexpr int maximumExercises = 40;

enum class ExerciseKind {
    EquationFromRoots,  // x1, x2 and a given: write a x² + b x + c = 0
    SolveEquation,      // a, b, c given: the roots, or that there are none in R
    SolveInequality,    // a x² + b x + c > 0 (≥, <, ≤) given: the solution set
    ReadGraph,          // a graph given: read the vertex and the intersections
};

// How the roots of an equation to solve come out: whole numbers, fractions
// (halves, quarters, fifths), simple surds ((p ± k√m)/q with m ≤ 13 and q of
// 1 or 2), or none in R.
enum class RootKind { Integer, Fractional, Surd, NotReal };

struct Coefficients {
    double a = 0, b = 0, c = 0;
    friend bool operator==(const Coefficients&, const Coefficients&) = default;
};

// A point as a class writes it, with the decimal comma: "[1; -4]".
std::string pointText(const std::string& x, const std::string& y);

// The equation as a teacher writes it: no term of zero, no coefficient 1,
// numbers in the model's texts: "2 x² - 3 x + 1 = 0", "x² - 4 = 0".
std::string equationText(const Coefficients& coefficients);
// The function of a graph the same way: "y = -x² + 2 x + 3".
std::string functionText(const Coefficients& coefficients);
// An inequality the same way, with the working's sign: "x² - 5 x + 6 ≥ 0".
std::string inequalityText(const Coefficients& coefficients, working::Inequality inequality);

struct Exercise {
    ExerciseKind kind = ExerciseKind::SolveEquation;
    RootKind roots = RootKind::Integer;
    // EquationFromRoots: the given roots and a; b and c are the answer.
    double x1 = 0, x2 = 0;
    // SolveEquation, SolveInequality and ReadGraph: the given polynomial (for
    // a graph, the function drawn); EquationFromRoots: the model's answer.
    Coefficients equation;
    // SolveInequality: its sign; None for the other kinds.
    working::Inequality inequality = working::Inequality::None;
    std::string task;  // the Czech assignment, one sentence

    // The answer in the main window's texts.
    std::string answerEquation;  // EquationFromRoots: "x² - x - 6 = 0"
    std::string discriminant;    // SolveEquation, SolveInequality: "D = 25" or "D < 0"
    std::string root1, root2;    // SolveEquation, SolveInequality, ReadGraph: root texts, or "není v R"
    bool realRoots = false;
    std::string vertexX, vertexY;  // ReadGraph
    std::string interceptY;        // ReadGraph: c, where the curve meets the y-axis
    // SolveEquation, SolveInequality: the exact working as a pupil writes it,
    // the discriminant with the numbers put in, its square root and the roots
    // put in and reduced, each step within the working's size limit.
    std::vector<working::Step> working;
    // The whole answer, one line of the answer page; for an inequality its
    // solution set in the working's interval notation: "x ∈ (−∞; 2) ∪ (3; ∞)".
    std::string answer;
};

struct Worksheet {
    std::uint64_t seed = 0;
    std::vector<Exercise> exercises;
};

// The sheet of `count` exercises for a seed, grouped as a class works through
// them: equations from roots, then equations to solve (whole, fractional and
// surd roots and some without real roots, mixed; now and then with decimal
// coefficients), then inequalities, then graphs. From three exercises up
// there are graphs, from four up every kind is present. Throws
// std::invalid_argument, its message a Czech sentence, for a count outside 2
// to 40.
Worksheet generateWorksheet(int count, std::uint64_t seed);

// The heading of the sheet's section of a kind: "A  Rovnice z kořenů".
const char* sectionHeading(ExerciseKind kind);

// What an exercise gives, as its line on the answers page repeats it:
// "x₁ = 3, x₂ = -2, a = 2", or the equation, inequality or function.
std::string givenText(const Exercise& exercise);

// The message of a refused count: "počet úloh musí být 2 až 40, ne 41".
std::string exerciseCountError(int count);

// The headings of the sheet.
inline const char* const worksheetTitle = "Pracovní list: kvadratické rovnice";
inline const char* const answersTitle = "Výsledky";
inline const char* const graphTask = "Z grafu určete vrchol a průsečíky s osami.";

}  // namespace parabola::worksheet
