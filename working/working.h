// The working of a computation: from the texts of the main window's fields
// (either group) the steps a pupil writes on the board, each a formula with
// the numbers put in and its exact result, in Czech school notation, and the
// decimals exactly as the main window shows them (taken from the model, not
// formatted again). The exact values are kept as data too, for checks.
//
// Takes field texts and a NumberText; returns values; knows no windows. The
// exact arithmetic never faults; a fault of the 80-bit model is reported in
// the decimals' step with the model's message, and the exact steps go on.
#pragma once

#include "exact.h"
#include "formula.h"

#include "equation.h"
#include "numbertext.h"

#include <optional>
#include <string>
#include <vector>

namespace parabola::working {

enum class Group { Roots, Coefficients };
enum class Inequality { None, Greater, GreaterOrEqual, Less, LessOrEqual };

// An exact form longer than this (as plain text) is absurd for a pupil: the
// step says so and the decimals stand.
inline constexpr std::size_t exactSizeLimit = 40;
inline const char* const tooLongText = "přesný tvar má více než 40 znaků, platí desetinná čísla";

// What a step is about, for a front end that shows only some of them (the
// worksheet's answers show the discriminant, its root and the roots).
enum class StepKind {
    Equation,
    Discriminant,
    RootOfDiscriminant,
    Roots,
    RootCount,
    Decimals,
    ComplexRoots,
    Vertex,
    VertexForm,
    Factored,
    Check,
    Inequality,
    InequalitySolution,
    FromRoots,
    NotExact,  // the numbers were too long to read exactly
};

struct Step {
    std::string title;  // Czech heading of the step
    Formula formula;
    StepKind kind = StepKind::NotExact;
};

// An interval of a solution set; a missing end is infinite.
struct Interval {
    std::optional<QuadraticNumber> lower, upper;
    bool lowerClosed = false, upperClosed = false;
};

struct ExactResults {
    bool computed = false;  // false when a field was too long to read exactly
    Rational a, b, c;
    Rational discriminant;
    Surd rootOfDiscriminant;                // of |D|
    std::optional<QuadraticNumber> x1, x2;  // x1 = (−b + √D)/2a; none when D < 0
    Rational vertexX, vertexY;
    std::vector<Interval> solution;  // of the inequality, when one was asked for
};

struct Working {
    std::vector<Step> steps;
    ExactResults exact;
    // The main window's texts ("D = 17" or "D < 0"), or the model's fault message.
    std::string discriminantRelation, discriminantText, rootOfDiscriminantText, root1Text, root2Text, vertexXText,
        vertexYText;
    std::string fault;
};

// `texts` are a group's fields in the window's order (x1, x2, a or a, b, c),
// read as the main window reads them: a text it cannot read settles as there.
Working work(Group group, const FieldTexts& texts, const NumberText& numbers, Inequality inequality = Inequality::None);

enum class Format { Text, Latex, Mathml, Spoken };
std::string render(const Working& working, Format format);

// For the page: the working of the group's three field texts (decimal comma
// or point) as one MathML block, with the inequality's sign ("", ">", ">=",
// "<", "<="); unreadable texts settle as in the main window.
std::string workingMathml(Group group, const FieldTexts& texts, const std::string& inequalitySign = "");

// The sign as the working writes it: > ≥ < ≤, nothing for None.
const char* inequalitySign(Inequality inequality);

// The sign of an inequality as the command line writes it: > >= < <=, also
// ≥ and ≤; nothing for any other text.
std::optional<Inequality> inequalityFromSign(const std::string& sign);

}  // namespace parabola::working
