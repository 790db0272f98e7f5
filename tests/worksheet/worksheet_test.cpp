/*
 * Checks generated worksheets by parsing their printed texts back into numbers and comparing these
 * with values recomputed from each exercise's coefficients. The helpers come in layers: number
 * readers at the bottom, then polynomials, points, reduced roots and solution sets, and on top
 * `expectWorking`, which two of the exercise kinds share. The tests run generation over one fixed
 * list of seeds, so a failure can be repeated exactly. Later tests turn from single answers to
 * whole sheets: the same seed giving the same text, the mix of kinds, the share of decimal
 * coefficients, and the graph range that a session picks for the equation.
 */
#include "random.h"
#include "worksheet.h"

#include "recordingsurface.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace parabola::worksheet {
namespace {

// A number as the sheet writes it, read back with the test's own parser:
// decimal comma, nothing else around it.
long double readNumber(const std::string& text)
{
    // Works on a copy because `strtold` wants a decimal point in the default C locale: "2,5"
    // becomes "2.5". Where parsing stops matters as much as the value, since leftover characters
    // would otherwise be dropped silently.
    std::string dotted = text;
    for (char& character : dotted) {
        if (character == ',')
            character = '.';
    }
    char* end = nullptr;
    const long double value = std::strtold(dotted.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "not a plain number: \"" << text << '"';
    return value;
}

// At most two decimals: the texts a class can check by hand.
bool shortAndExact(const std::string& text)
{
    // Counts the characters after the comma: "2,25" has length 4 and its comma at 1, so 4 - 1 - 1
    // = 2 passes, while "2,125" gives 3 and fails. A text with no comma is a whole number and
    // passes.
    const std::size_t comma = text.find(',');
    return comma == std::string::npos || text.size() - comma - 1 <= 2;
}

// The zero defaults carry meaning: a term absent from the text leaves its coefficient at 0, so
// "-x² + 4" reads as a = -1, b = 0, c = 4.
struct Polynomial {
    long double a = 0, b = 0, c = 0;
};

// "2 x² - 3 x + 1" or "-x² + 4" read back term by term.
Polynomial readPolynomial(const std::string& text)
{
    Polynomial read;
    std::size_t at = 0;
    long double sign = 1;
    while (at < text.size()) {
        // A separator is recognised only with its spaces, which tells the minus between two terms
        // from the one attached to the first term. Its middle character sets the sign of the term
        // that follows.
        if (text.compare(at, 3, " + ") == 0 || text.compare(at, 3, " - ") == 0) {
            sign = text[at + 1] == '-' ? -1 : 1;
            at += 3;
        }
        std::size_t end = text.find(" + ", at);
        // `npos` is the largest `size_t`, so the minimum picks whichever separator comes first and
        // stays `npos` only when neither is left, which marks the last term.
        end = std::min(end, text.find(" - ", at));
        std::string term = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
        if (!term.empty() && term.front() == '-') {
            sign = -sign;
            term.erase(0, 1);
        }
        // Cuts off the variable, then the space before it: "3 x" leaves "3 " and then "3". When
        // nothing is left, as for a bare "x²", the coefficient is 1. The sign is applied here, so
        // it must be settled before the call.
        const auto coefficient = [&](std::size_t variableLength) {
            const std::string number = term.substr(0, term.size() - variableLength);
            return sign * (number.empty() ? 1 : readNumber(number.substr(0, number.size() - 1)));
        };
        // The length 3 is in bytes: "x" takes one and "²" two in UTF-8. Searching for a
        // two-character suffix would miss the term.
        if (term.size() >= 3 && term.compare(term.size() - 3, 3, "x²") == 0)
            read.a = coefficient(3);
        else if (term.back() == 'x')
            read.b = coefficient(1);
        else
            read.c = sign * readNumber(term);
        sign = 1;
    }
    return read;
}

// Strips the right-hand side and leaves the rest to `readPolynomial`. The text must be at least as
// long as " = 0", because the start of the suffix is found by subtracting lengths.
Polynomial readEquation(const std::string& text)
{
    const std::string tail = " = 0";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    return readPolynomial(text.substr(0, text.size() - tail.size()));
}

// Compares without a tolerance. A coefficient such as 0,5 is an exact binary fraction, so reading
// it from text brings in no rounding that would need one.
void expectSamePolynomial(const Polynomial& read, const Coefficients& expected, const std::string& text)
{
    EXPECT_EQ(read.a, expected.a) << text;
    EXPECT_EQ(read.b, expected.b) << text;
    EXPECT_EQ(read.c, expected.c) << text;
}

// The real roots of a x² + b x + c, largest first, in long double.
std::vector<long double> rootsOf(const Coefficients& equation)
{
    // The result has either no entries or two; a double root appears twice, so callers test only
    // for empty. `a` must not be zero.
    const long double a = equation.a, b = equation.b, c = equation.c;
    const long double d = b * b - 4 * a * c;
    if (d < 0)
        return {};
    const long double root = std::sqrt(d);
    const long double first = (-b + root) / (2 * a), second = (-b - root) / (2 * a);
    // With a negative `a` the plus sign gives the smaller root, hence the explicit ordering. For
    // -x² - 2 x + 24, D = 100, and the two formulas give (2 + 10)/-2 = -6 and (2 - 10)/-2 = 4,
    // returned as 4, -6.
    return {std::max(first, second), std::min(first, second)};
}

// Puts the larger root first, as `rootsOf` does, so the two lists can be compared index by index
// whichever order the exercise names its roots in.
std::vector<long double> readRoots(const Exercise& exercise)
{
    std::vector<long double> roots{readNumber(exercise.root1), readNumber(exercise.root2)};
    if (roots[0] < roots[1])
        std::swap(roots[0], roots[1]);
    return roots;
}

// Within `tolerance`: the exact values to a rounding error, by default; the
// model's texts of irrational roots to the hundredth they are rounded to.
void expectNear(long double read, long double expected, const std::string& what, double tolerance = 1e-12)
{
    EXPECT_NEAR(static_cast<double>(read), static_cast<double>(expected), tolerance)
        << what << ": read " << static_cast<double>(read) << ", expected " << static_cast<double>(expected);
}

bool isWhole(long double value) { return value == std::floor(value); }

// "[x; y]" read back.
std::pair<long double, long double> readPoint(const std::string& text)
{
    // The separator is a semicolon because the comma already belongs to the decimals. In "[0;
    // 2,5]" it stands at 2, so the first number is one character from position 1 and the second is
    // 8 - 2 - 3 = 3 characters from position 4.
    const std::size_t separator = text.find("; ");
    EXPECT_TRUE(text.front() == '[' && text.back() == ']' && separator != std::string::npos) << text;
    return {readNumber(text.substr(1, separator - 1)),
            readNumber(text.substr(separator + 2, text.size() - separator - 3))};
}

// The working's numbers: "−" for minus, a fraction bar "/": "−3/2", "17".
long double readExact(std::string text)
{
    long double sign = 1;
    // `rfind` with position 0 is a prefix test. This minus is a multi-byte character, unlike the
    // ASCII hyphen in the tasks, so it is removed by its byte length and not as one character.
    if (text.rfind("−", 0) == 0) {
        sign = -1;
        text.erase(0, std::string("−").size());
    }
    const std::size_t bar = text.find('/');
    if (bar == std::string::npos)
        return sign * readNumber(text);
    return sign * readNumber(text.substr(0, bar)) / readNumber(text.substr(bar + 1));
}

// The value of a root as the working reduces it: "3", "−1/2", "1 + √2",
// "(3 − √17)/4"; ± gives the larger with + and the smaller with −.
std::vector<long double> readReducedRoots(const std::string& text)
{
    // Matching runs over bytes, so each multi-byte sign sits in a group or an alternative; a bare
    // "−?" would make only its last byte optional. Group 1 is the number before the sign, 2 the
    // sign, 3 the factor of the root, 4 the number under it and 6 the denominator.
    static const std::regex surd("^\\(?((?:−)?[0-9]+)? ?(±|\\+|−) ?([0-9]+)?√([0-9]+)\\)?(/([0-9]+))?$");
    std::smatch parts;
    // Rational roots have no "√" and fail the pattern, so they go to `readExact`. The result then
    // holds one value, which the caller takes as a double root.
    if (!std::regex_match(text, parts, surd))
        return {readExact(text)};
    // Parts left out take their neutral value: 0 for the centre, 1 for the factor and the
    // denominator. "(3 − √17)/4" gives centre 3, spread about 4.123 and denominator 4, so about
    // -0.281.
    const long double centre = parts[1].matched ? readExact(parts[1]) : 0;
    const long double spread = (parts[3].matched ? readNumber(parts[3]) : 1) * std::sqrt(readNumber(parts[4]));
    const long double denominator = parts[6].matched ? readNumber(parts[6]) : 1;
    if (parts[2] == "±")
        return {(centre + spread) / denominator, (centre - spread) / denominator};
    return {(centre + (parts[2] == "+" ? spread : -spread)) / denominator};
}

// The value of a x² + b x + c at x, and its sign relation for an inequality.
bool holds(const Coefficients& equation, working::Inequality inequality, long double x)
{
    // Evaluated in nested form, (a x + b) x + c, with the first product already widened to long
    // double. At a root the value has to come out as zero for the strict and non-strict signs to
    // differ.
    const long double value = (static_cast<long double>(equation.a) * x + equation.b) * x + equation.c;
    switch (inequality) {
    case working::Inequality::Greater:
        return value > 0;
    case working::Inequality::GreaterOrEqual:
        return value >= 0;
    case working::Inequality::Less:
        return value < 0;
    case working::Inequality::LessOrEqual:
        return value <= 0;
    // `None` states no relation, so nothing satisfies it and the function falls through to false.
    case working::Inequality::None:
        break;
    }
    return false;
}

// "x ∈ (−∞; 2) ∪ ⟨3; ∞)", "x ∈ {2}", "x ∈ R", "x ∈ ∅" read back as a
// membership test.
struct ReadInterval {
    // A single point "{2}" is kept as an interval with equal bounds, both closed, so `contains`
    // needs no separate case. Infinite bounds are open.
    long double lower, upper;
    bool lowerClosed, upperClosed;
};
// The real line becomes one unbounded interval and the empty set an empty list, for which
// `contains` is false at every x. Everything else is split at " ∪ " and read piece by piece.
std::vector<ReadInterval> readSolution(const std::string& text)
{
    const std::string lead = "x ∈ ";
    EXPECT_EQ(text.rfind(lead, 0), 0u) << text;
    std::string rest = text.substr(lead.size());
    const long double infinity = std::numeric_limits<long double>::infinity();
    if (rest == "R")
        return {{-infinity, infinity, false, false}};
    if (rest == "∅")
        return {};
    std::vector<ReadInterval> intervals;
    const std::string joint = " ∪ ";
    for (;;) {
        const std::size_t end = rest.find(joint);
        const std::string piece = rest.substr(0, end);
        if (piece.front() == '{') {
            const long double point = readExact(piece.substr(1, piece.size() - 2));
            intervals.push_back({point, point, true, true});
        } else {
            // The angle brackets take three bytes each and the round ones a single byte, so the
            // length of the inner text depends on which were found. "⟨3; ∞)" leaves "3; ∞": closed
            // at 3, open at infinity.
            const std::string opening = piece.rfind("⟨", 0) == 0 ? "⟨" : "(";
            const bool upperClosed = piece.size() >= 3 && piece.compare(piece.size() - 3, 3, "⟩") == 0;
            const std::string inner =
                piece.substr(opening.size(), piece.size() - opening.size() - (upperClosed ? 3 : 1));
            const std::size_t separator = inner.find("; ");
            EXPECT_NE(separator, std::string::npos) << piece;
            const std::string from = inner.substr(0, separator), to = inner.substr(separator + 2);
            // Infinity is compared as text before any number is read, because `readExact`
            // understands only digits, a minus and a fraction bar.
            intervals.push_back({from == "−∞" ? -infinity : readExact(from), to == "∞" ? infinity : readExact(to),
                                 opening == "⟨", upperClosed});
        }
        if (end == std::string::npos)
            return intervals;
        rest = rest.substr(end + joint.size());
    }
}

// Bounds are compared exactly. For a single point both sides hold only when x equals it, since x
// cannot be above and below the same value.
bool contains(const std::vector<ReadInterval>& solution, long double x)
{
    return std::any_of(solution.begin(), solution.end(), [x](const ReadInterval& interval) {
        return (x > interval.lower || (interval.lowerClosed && x == interval.lower))
               && (x < interval.upper || (interval.upperClosed && x == interval.upper));
    });
}

// The working's last result: "D = b² − 4ac = … = 17" gives "17".
std::string lastResult(const std::string& text) { return text.substr(text.rfind(" = ") + 3); }

// Returns the first step of that kind, or null when there is none. The pointer refers into the
// exercise's own list, so it must not outlive the exercise.
const working::Step* stepOf(const Exercise& exercise, working::StepKind kind)
{
    for (const working::Step& step : exercise.working)
        if (step.kind == kind)
            return &step;
    return nullptr;
}

// The working an answer page shows: the discriminant put in and its value,
// its square root, the roots put in and reduced (when real), each step
// within the size limit and two lines of the page.
void expectWorking(const Exercise& exercise)
{
    const std::vector<long double> roots = rootsOf(exercise.equation);
    std::vector<working::StepKind> kinds;
    for (const working::Step& step : exercise.working) {
        kinds.push_back(step.kind);
        const std::string text = working::plainText(step.formula);
        EXPECT_EQ(text.find(working::tooLongText), std::string::npos) << text;
        // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top two bits and
        // are left out. "√D" therefore counts as 2 although it takes four bytes.
        EXPECT_LE(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }), 80) << text;
    }
    std::vector<working::StepKind> expected{working::StepKind::Discriminant, working::StepKind::RootOfDiscriminant};
    if (!roots.empty())
        expected.push_back(working::StepKind::Roots);
    // Has to be an assertion that stops: the results of `stepOf` are dereferenced below without a
    // null check, and this comparison is what proves the steps exist. It leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(kinds, expected);
    const Coefficients& equation = exercise.equation;
    const std::string discriminant = working::plainText(stepOf(exercise, working::StepKind::Discriminant)->formula);
    EXPECT_EQ(discriminant.rfind("D = b² − 4ac = ", 0), 0u) << discriminant;
    EXPECT_EQ(readExact(lastResult(discriminant)),
              static_cast<long double>(equation.b) * equation.b - 4.0L * equation.a * equation.c)
        << discriminant;
    if (roots.empty())
        return;
    const std::string reduced = working::plainText(stepOf(exercise, working::StepKind::Roots)->formula);
    std::vector<long double> read;
    const std::size_t split = reduced.find(" ⇒ ");
    if (split != std::string::npos) {  // rational roots: "… ⇒ x₁ = 3; x₂ = 2"
        const std::string named = reduced.substr(split + std::string(" ⇒ ").size());
        const std::size_t second = named.find("; x₂ = ");
        // In "x₁ = 5; x₂ = −5" the first " = " is at byte 4 and "; x₂ = " at byte 8, so the first
        // root is 8 - 4 - 3 = 1 byte long. The second runs from the end of that marker to the end
        // of the text.
        read = {readExact(named.substr(named.find(" = ") + 3, second - named.find(" = ") - 3)),
                readExact(named.substr(second + std::string("; x₂ = ").size()))};
    } else {
        read = readReducedRoots(lastResult(reduced));
    }
    if (read.size() == 1)
        read.push_back(read.front());  // a double root
    // Sorting through reverse iterators puts the largest value first, matching the order of
    // `rootsOf`.
    std::sort(read.rbegin(), read.rend());
    expectNear(read[0], roots[0], "x1 of " + reduced);
    expectNear(read[1], roots[1], "x2 of " + reduced);
}

// Includes both ends of the 64-bit range. The entries must differ from each other, because one
// test expects as many distinct sheets as there are seeds.
constexpr std::uint64_t seeds[] = {0, 1, 2, 7, 42, 2026, 0xffffffffffffffffu, 0x9e3779b97f4a7c15u};

TEST(RandomTest, SplitMix64GivesTheReferenceSequence)
{
    // The first outputs of the published SplitMix64 from seed 0: the same
    // numbers on every platform are what makes a seed name one sheet.
    SplitMix64 random(0);
    // Each call moves the generator on, so these three expectations depend on their order.
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(random.next(), 0x06c45d188009454fu);
}

TEST(RandomTest, DrawsStayInRangeAndReachBothEnds)
{
    // Both ends are inclusive, which makes seven possible values. The fixed seed gives the same
    // 2000 draws on every run, so the test cannot fail by chance.
    SplitMix64 random(5);
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        const int value = random.between(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(WorksheetTest, CountsOutsideTheRangeAreRefusedWithTheirMessage)
{
    // 1 and 41 lie directly outside the accepted range; the others cover zero, negative and
    // far-off counts. The limits themselves are tried below and must be accepted.
    for (const int count : {std::numeric_limits<int>::min(), -2, 0, 1, 41, 1000}) {
        try {
            generateWorksheet(count, 1);
            ADD_FAILURE() << count << " exercises were accepted";
        } catch (const std::invalid_argument& error) {
            // The message has to name the refused count, so it is built anew for each one. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(error.what(), "počet úloh musí být 2 až 40, ne " + std::to_string(count));
        }
    }
    for (const int count : {minimumExercises, maximumExercises})
        EXPECT_EQ(generateWorksheet(count, 1).exercises.size(), static_cast<std::size_t>(count));
}

// The answers recomputed from what the sheet gives the student, independently
// of the model, and read back from the answer texts.
TEST(WorksheetTest, AnswersFollowFromTheSheetsOwnEquations)
{
    for (const std::uint64_t seed : seeds) {
        const Worksheet sheet = generateWorksheet(maximumExercises, seed);
        for (const Exercise& exercise : sheet.exercises) {
            SCOPED_TRACE(exercise.task + " -> " + exercise.answer);
            const Coefficients& equation = exercise.equation;
            switch (exercise.kind) {
            case ExerciseKind::EquationFromRoots: {
                const Polynomial answer = readEquation(exercise.answerEquation);
                const long double x1 = exercise.x1, x2 = exercise.x2;
                // The sum and product of the roots fix the other coefficients. For roots -6 and 4
                // with a = -1, b = 1 · (-2) = -2 and c = -1 · (-24) = 24, which is -x² - 2 x + 24
                // = 0.
                EXPECT_EQ(answer.b, -answer.a * (x1 + x2));
                EXPECT_EQ(answer.c, answer.a * x1 * x2);
                // The full stop belongs to the search: without it "a = 1" would also be found in
                // "a = 12.".
                EXPECT_NE(exercise.task.find("a = " + std::to_string(static_cast<int>(answer.a)) + "."),
                          std::string::npos);
                EXPECT_EQ(exercise.answer, exercise.answerEquation);
                break;
            }
            case ExerciseKind::SolveEquation: {
                const std::string lead = "Řešte v R rovnici ";
                ASSERT_EQ(exercise.task.rfind(lead, 0), 0u);
                // Drops the lead and the closing full stop, leaving the bare equation for the
                // reader.
                const std::string given = exercise.task.substr(lead.size(), exercise.task.size() - lead.size() - 1);
                expectSamePolynomial(readEquation(given), equation, given);
                const long double d =
                    static_cast<long double>(equation.b) * equation.b - 4.0L * equation.a * equation.c;
                const std::vector<long double> roots = rootsOf(equation);
                expectWorking(exercise);
                if (roots.empty()) {
                    EXPECT_EQ(exercise.discriminant, "D < 0");
                    EXPECT_EQ(exercise.answer, "D < 0; není v R");
                    break;
                }
                ASSERT_EQ(exercise.discriminant.rfind("D = ", 0), 0u);
                EXPECT_EQ(readNumber(exercise.discriminant.substr(4)), d);
                EXPECT_TRUE(shortAndExact(exercise.root1) && shortAndExact(exercise.root2));
                const std::vector<long double> read = readRoots(exercise);
                // Rounding to two decimals moves a value by at most half a hundredth; the small
                // extra term absorbs floating-point error at that limit. Rational roots must match
                // closely.
                const double tolerance = exercise.roots == RootKind::Surd ? 0.005 + 1e-12 : 1e-12;
                expectNear(read[0], roots[0], "x1", tolerance);
                expectNear(read[1], roots[1], "x2", tolerance);
                break;
            }
            case ExerciseKind::SolveInequality: {
                // The polynomial and the sign read back from the task; the
                // answer tested at the roots, beside them and far out.
                static const std::pair<const char*, working::Inequality> signs[] = {
                    {" > 0.", working::Inequality::Greater},
                    {" ≥ 0.", working::Inequality::GreaterOrEqual},
                    {" < 0.", working::Inequality::Less},
                    {" ≤ 0.", working::Inequality::LessOrEqual}};
                const std::string lead = "Řešte v R nerovnici ";
                ASSERT_EQ(exercise.task.rfind(lead, 0), 0u);
                // Identifies the sign by the end of the task. The length check comes first so that
                // the subtraction after it cannot wrap around.
                const auto sign = std::find_if(std::begin(signs), std::end(signs), [&](const auto& entry) {
                    const std::string tail = entry.first;
                    return exercise.task.size() > tail.size()
                           && exercise.task.compare(exercise.task.size() - tail.size(), tail.size(), tail) == 0;
                });
                // Must stop the test on failure, as the entry is dereferenced on the next line.
                ASSERT_NE(sign, std::end(signs));
                EXPECT_EQ(sign->second, exercise.inequality);
                const std::string tail = sign->first;
                const std::string given =
                    exercise.task.substr(lead.size(), exercise.task.size() - lead.size() - tail.size());
                expectSamePolynomial(readPolynomial(given), equation, given);
                expectWorking(exercise);
                const std::vector<ReadInterval> solution = readSolution(exercise.answer);
                // The far probes and zero test the outer parts of the line. The offsets test each
                // root closely: for 2 x² + 15 x + 25 ≤ 0 the root -2.5 gives 0 and belongs to the
                // solution, while -2.499 gives about 0.005 and does not.
                std::vector<long double> probes{-1e6L, 1e6L, 0};
                for (const long double root : rootsOf(equation))
                    for (const long double offset : {-0.25L, -0.001L, 0.0L, 0.001L, 0.25L})
                        probes.push_back(root + offset);
                for (const long double x : probes)
                    EXPECT_EQ(contains(solution, x), holds(equation, exercise.inequality, x))
                        << "x = " << static_cast<double>(x);
                break;
            }
            case ExerciseKind::ReadGraph: {
                EXPECT_EQ(exercise.task, graphTask);
                // The answer opens with the function, which ends at the first ": "; the points
                // follow it.
                const std::string function = exercise.answer.substr(0, exercise.answer.find(": "));
                ASSERT_EQ(function.rfind("y = ", 0), 0u);
                expectSamePolynomial(readPolynomial(function.substr(4)), equation, function);
                const long double a = equation.a, b = equation.b, c = equation.c;
                // For 0,5 x² - x + 2,5 this is 1/(2 · 0.5) = 1, and the function there is 0.5 - 1
                // + 2.5 = 2, so the vertex is [1; 2].
                const long double vertexX = -b / (2 * a);
                expectNear(readNumber(exercise.vertexX), vertexX, "vertex x");
                expectNear(readNumber(exercise.vertexY), a * vertexX * vertexX + b * vertexX + c, "vertex y");
                expectNear(readNumber(exercise.interceptY), c, "y-intercept");
                const std::vector<long double> roots = rootsOf(equation);
                EXPECT_EQ(exercise.realRoots, !roots.empty());
                if (roots.empty()) {
                    EXPECT_NE(exercise.answer.find("s osou x: žádný;"), std::string::npos);
                } else {
                    const std::vector<long double> read = readRoots(exercise);
                    expectNear(read[0], roots[0], "x1");
                    expectNear(read[1], roots[1], "x2");
                }
                break;
            }
            }
        }
    }
}

TEST(WorksheetTest, TheSameSeedGivesTheSameSheetAndAnotherSeedAnother)
{
    // Reduces a sheet to its task and answer texts in order, so two sheets count as equal when a
    // class would see the same exercises in the same places.
    const auto texts = [](const Worksheet& sheet) {
        std::vector<std::string> all;
        for (const Exercise& exercise : sheet.exercises) {
            all.push_back(exercise.task);
            all.push_back(exercise.answer);
        }
        return all;
    };
    std::set<std::vector<std::string>> sheets;
    for (const std::uint64_t seed : seeds) {
        const auto first = texts(generateWorksheet(12, seed));
        EXPECT_EQ(texts(generateWorksheet(12, seed)), first) << "seed " << seed;
        sheets.insert(first);
    }
    // The set drops equal sheets, so a full count proves that no two seeds gave the same one.
    EXPECT_EQ(sheets.size(), std::size(seeds));
    // One sheet pinned: the x86 long double, the software 80-bit type and
    // arm64 must all give it, or a seed names different sheets on different
    // machines.
    const Worksheet pinned = generateWorksheet(4, 2026);
    std::vector<std::string> lines;
    for (const Exercise& exercise : pinned.exercises) {
        lines.push_back(exercise.task + " " + exercise.answer);
        for (const working::Step& step : exercise.working)
            lines.push_back("  " + working::plainText(step.formula));
    }
    // Steps of the working follow their exercise, indented by two spaces. A change to the wording,
    // or to the numbers that seed 2026 yields, fails here and would also alter sheets already
    // named by their seed.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Sestavte kvadratickou rovnici s kořeny x₁ = -6, x₂ = 4 a koeficientem a = -1. -x² - 2 x + 24 = 0",
                  "Řešte v R rovnici x² - 25 = 0. D = 100; x₁ = 5; x₂ = -5",
                  "  D = b² − 4ac = 0² − 4 · 1 · (−25) = 0 + 100 = 100", "  √D = √100 = 10",
                  "  x₁,₂ = (−b ± √D)/(2a) = (−0 ± 10)/(2 · 1) = ±10/2 ⇒ x₁ = 5; x₂ = −5",
                  "Řešte v R nerovnici 2 x² + 15 x + 25 ≤ 0. x ∈ ⟨−5; −5/2⟩",
                  "  D = b² − 4ac = 15² − 4 · 2 · 25 = 225 − 200 = 25", "  √D = √25 = 5",
                  "  x₁,₂ = (−b ± √D)/(2a) = (−15 ± 5)/(2 · 2) = (−15 ± 5)/4 ⇒ x₁ = −5/2; x₂ = −5",
                  "Z grafu určete vrchol a průsečíky s osami. y = 0,5 x² - x + 2,5: V = [1; 2]; s osou x: "
                  "žádný; s osou y: [0; 2,5]"}));
}

struct MixCase {
    int count;
    int fromRoots, toSolve, graphs;
};

// Grouped as a class works: from roots, then solving, then inequalities,
// then graphs; graphs from three exercises up, every kind from four up; among
// eight or more, roots that are whole, fractional and not real, among fifteen
// or more also surds; never the same exercise twice.
TEST(WorksheetTest, SheetsMixTheKindsAsAClassWorksThroughThem)
{
    // 3, 4, 8 and 15 are the counts at which a further demand sets in; 2 and 40 are the smallest
    // and largest sheets.
    for (const int count : {2, 3, 4, 8, 15, 40}) {
        for (const std::uint64_t seed : seeds) {
            const Worksheet sheet = generateWorksheet(count, seed);
            SCOPED_TRACE("count " + std::to_string(count) + ", seed " + std::to_string(seed));
            // Indexed by the numeric value of the kind, so the four enumerators must run from 0 to
            // 3 in the order a sheet uses them. The comparison with `previous` relies on the same
            // order.
            std::vector<int> kinds(4);
            std::set<std::string> tasks;
            bool whole = false, fractional = false, surd = false, notReal = false;
            ExerciseKind previous = ExerciseKind::EquationFromRoots;
            for (const Exercise& exercise : sheet.exercises) {
                EXPECT_GE(exercise.kind, previous) << "kinds out of their order";
                previous = exercise.kind;
                ++kinds[static_cast<std::size_t>(exercise.kind)];
                // Graph exercises share one task text and would count as repeats, so they are left
                // out of this check.
                if (exercise.kind != ExerciseKind::ReadGraph) {
                    EXPECT_TRUE(tasks.insert(exercise.task).second) << "twice: " << exercise.task;
                }
                if (exercise.kind != ExerciseKind::SolveEquation)
                    continue;
                const std::vector<long double> roots = rootsOf(exercise.equation);
                notReal |= roots.empty();
                if (!roots.empty()) {
                    const long double d = static_cast<long double>(exercise.equation.b) * exercise.equation.b
                                          - 4.0L * exercise.equation.a * exercise.equation.c;
                    const long double root = std::sqrt(d);
                    // A square root that is not whole does not prove a surd: with decimal
                    // coefficients D may be 2,25, whose root 1,5 is rational. The exercise's own
                    // label must therefore agree.
                    surd |= root != std::floor(root) && exercise.roots == RootKind::Surd;
                    whole |= isWhole(roots[0]) && isWhole(roots[1]);
                    fractional |= !isWhole(roots[0]) || !isWhole(roots[1]);
                }
            }
            const int expectedKinds = count >= 4 ? 4 : count >= 3 ? 3 : 2;
            EXPECT_EQ(static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](int n) { return n > 0; })),
                      expectedKinds);
            if (count >= 8) {
                EXPECT_TRUE(whole && fractional && notReal);
                // Integer division, so the least number of graphs is 1 for 8 exercises, 3 for 15
                // and 8 for 40.
                EXPECT_GE(kinds[3], count / 5);
            }
            if (count >= 15) {
                EXPECT_TRUE(surd);
            }
        }
    }
}

// Now and then an equation to solve comes halved, with decimal coefficients
// (0,5 x² - x - 4 = 0), its roots as pleasant as before.
TEST(WorksheetTest, SomeEquationsToSolveHaveDecimalCoefficients)
{
    int equations = 0, withDecimals = 0;
    for (const std::uint64_t seed : seeds) {
        for (const Exercise& exercise : generateWorksheet(maximumExercises, seed).exercises) {
            if (exercise.kind != ExerciseKind::SolveEquation)
                continue;
            ++equations;
            const Coefficients& equation = exercise.equation;
            // The condition adds 1 as soon as one coefficient is not whole, and 0 otherwise.
            withDecimals += !(isWhole(equation.a) && isWhole(equation.b) && isWhole(equation.c));
        }
    }
    // The share is judged over all seeds together, so a single sheet may fall outside it. Both
    // limits round down: 35 equations would allow 3 to 17.
    EXPECT_GE(withDecimals, equations / 10) << withDecimals << " of " << equations;
    EXPECT_LE(withDecimals, equations / 2) << withDecimals << " of " << equations;
}

// The graph a sheet shows is the graph window's picture of the equation: its
// automatic range must hold every point the student reads, on the half grid.
TEST(WorksheetTest, GraphsShowEveryPointToReadOnTheHalfGrid)
{
    for (const std::uint64_t seed : seeds) {
        for (const Exercise& exercise : generateWorksheet(maximumExercises, seed).exercises) {
            if (exercise.kind != ExerciseKind::ReadGraph)
                continue;
            // A fresh session for each exercise keeps one equation's range from carrying over to
            // the next. The steps follow a user's: start, type the three coefficients with a
            // decimal comma, compute, draw. The range is read only after that.
            session::Session session(NumberText(","));
            session.start();
            session.typeField(session::Field::A, NumberText(",").format(exercise.equation.a));
            session.typeField(session::Field::B, NumberText(",").format(exercise.equation.b));
            session.typeField(session::Field::C, NumberText(",").format(exercise.equation.c));
            session.computeFromCoefficients();
            session.drawGraph();
            const graph::Viewport& view = session.view();
            // The vertex goes through `pointText` and back, so the printed form of a point is
            // checked along with its position.
            std::vector<std::pair<long double, long double>> points{
                readPoint(pointText(exercise.vertexX, exercise.vertexY)), {0, readNumber(exercise.interceptY)}};
            // The root texts are read only when the parabola meets the x-axis; otherwise there are
            // no such points to show.
            if (exercise.realRoots) {
                points.emplace_back(readNumber(exercise.root1), 0);
                points.emplace_back(readNumber(exercise.root2), 0);
            }
            for (const auto& [x, y] : points) {
                SCOPED_TRACE(exercise.answer);
                // On a grid of halves, doubling gives a whole number: 2,5 becomes 5. The range
                // checks below are strict, so a point lying on the edge of the picture fails.
                EXPECT_TRUE(isWhole(2 * x) && isWhole(2 * y));
                EXPECT_GT(x, narrow(view.xmin));
                EXPECT_LT(x, narrow(view.xmax));
                EXPECT_GT(y, narrow(view.ymin));
                EXPECT_LT(y, narrow(view.ymax));
            }
        }
    }
}

}  // namespace
}  // namespace parabola::worksheet
