#include "worksheet.h"

#include "random.h"

#include "controls.h"
#include "engine.h"
#include "equation.h"
#include "graphstate.h"
#include "numbertext.h"
#include "surface.h"
#include "ticks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace parabola::worksheet {

namespace {

// The sheet is Czech: numbers with the decimal comma, as the main window
// writes them under a Czech locale.
const NumberText& czechNumbers()
{
    static const NumberText numbers(",");
    return numbers;
}

std::string text(double value) { return czechNumbers().format(Ext(value)); }

FieldTexts fieldTexts(const Coefficients& coefficients)
{
    return {text(coefficients.a), text(coefficients.b), text(coefficients.c)};
}

// The terms of a x² + b x + c without " = 0".
std::string polynomialText(const Coefficients& coefficients)
{
    std::string written;
    if (coefficients.a == 1)
        written = "x²";
    else if (coefficients.a == -1)
        written = "-x²";
    else
        written = text(coefficients.a) + " x²";
    if (coefficients.b != 0) {
        written += coefficients.b > 0 ? " + " : " - ";
        const double magnitude = std::fabs(coefficients.b);
        written += magnitude == 1 ? "x" : text(magnitude) + " x";
    }
    if (coefficients.c != 0) {
        written += coefficients.c > 0 ? " + " : " - ";
        written += text(std::fabs(coefficients.c));
    }
    return written;
}

bool isWhole(double value) { return value == std::floor(value); }
bool onHalfGrid(double value) { return isWhole(2 * value); }

// A surface that draws nothing: the engine only sets its viewport on it,
// which depends on the width and height alone through the pixel mapping.
class MeasuringSurface final : public graph::Surface {
public:
    int width() const override { return 400; }
    int height() const override { return 300; }
    graph::Size textExtent(const std::string& /*text*/) const override { return {}; }

protected:
    void paintRect(int, int, int, int) override {}
    void paintLine(graph::Point, graph::Point) override {}
    void paintEllipse(graph::Point, graph::Point) override {}
    void paintText(graph::Point, const std::string&, graph::Size) override {}
};

// Whether the graph window's automatic range labels every whole number on
// both axes: then the vertex and the intersections, all on the half grid,
// can be read off the tick marks (a tenth apart) between the labels.
bool readableGraph(const Coefficients& coefficients)
{
    EquationState state;
    fromcoefficients(state, czechNumbers(), fieldTexts(coefficients));
    graph::PointStore points;
    graph::ControlValues controls;
    MeasuringSurface surface;
    graph::GraphEngine engine(state, points, czechNumbers(), surface, controls);
    engine.souradurci();
    const graph::Viewport& view = engine.viewport();
    const RecentNumberTexts labels(czechNumbers());
    const graph::AxisPlan xPlan = graph::planAxis(graph::Axis::X, view.stepx, view.xmin, view.xmax, labels);
    const graph::AxisPlan yPlan = graph::planAxis(graph::Axis::Y, view.stepy, view.ymin, view.ymax, labels);
    const auto wholeLabels = [](const graph::AxisPlan& plan, Ext step) {
        return narrow(Ext(plan.labelInterval) * step) == 1;
    };
    return wholeLabels(xPlan, view.stepx) && wholeLabels(yPlan, view.stepy);
}

// The graphs a sheet draws from: vertex [p; q] with p whole, roots p ± k on
// the whole numbers or no real roots, every point to read on the half grid,
// and a range whose labels are the whole numbers. Found once, in a fixed order.
const std::vector<Coefficients>& graphCandidates()
{
    static const std::vector<Coefficients> candidates = [] {
        std::vector<Coefficients> found;
        for (const double a : {1.0, -1.0, 2.0, -2.0, 0.5, -0.5}) {
            for (int p = -3; p <= 3; ++p) {
                // Vertex heights: -a k² gives the roots p ± k; a positive
                // multiple of a keeps the curve off the x-axis.
                std::vector<double> heights;
                for (int k = 0; k <= 3; ++k)
                    heights.push_back(-a * k * k);
                for (int m = 1; m <= 3; ++m)
                    heights.push_back(a > 0 ? m : -m);
                for (const double q : heights) {
                    if (p == 0 && q == 0)
                        continue;  // the vertex in the origin: the window shows a fixed range
                    const Coefficients coefficients{a, -2 * a * p, a * p * p + q};
                    if (!onHalfGrid(coefficients.c) || !onHalfGrid(q))
                        continue;
                    if (readableGraph(coefficients))
                        found.push_back(coefficients);
                }
            }
        }
        return found;
    }();
    return candidates;
}

template <typename Value, std::size_t Size>
Value pick(SplitMix64& random, const Value (&values)[Size])
{
    return values[random.below(Size)];
}

Exercise equationFromRoots(SplitMix64& random)
{
    static const double leading[] = {1, 1, 1, -1, 2, -2, 3};
    for (;;) {
        double x1 = random.between(-7, 7);
        const double x2 = random.between(-7, 7);
        // A root in halves now and then; a then clears the fraction.
        if (random.below(3) == 0)
            x1 = random.between(-13, 13) / 2.0;
        const double a = random.below(2) == 0 && !isWhole(x1) ? 2 : pick(random, leading);
        if (x1 == x2)
            continue;
        const double b = -a * (x1 + x2), c = a * x1 * x2;
        if (!isWhole(b) || !isWhole(c) || std::fabs(c) > 60)
            continue;
        Exercise exercise;
        exercise.kind = ExerciseKind::EquationFromRoots;
        exercise.roots = isWhole(x1) ? RootKind::Integer : RootKind::Fractional;
        exercise.x1 = x1;
        exercise.x2 = x2;
        exercise.task = "Sestavte kvadratickou rovnici s kořeny x₁ = " + text(x1) + ", x₂ = " + text(x2)
                        + " a koeficientem a = " + text(a) + ".";
        // As the main window computes from the roots group.
        EquationState state;
        fromroots(state, czechNumbers(), {text(x1), text(x2), text(a)});
        exercise.equation = {state.a, state.b, state.c};
        exercise.answerEquation = equationText(exercise.equation);
        exercise.answer = exercise.answerEquation;
        return exercise;
    }
}

Coefficients integerRoots(SplitMix64& random)
{
    static const double leading[] = {1, 1, 1, 1, -1, 2, 3};
    for (;;) {
        const int r1 = random.between(-8, 8), r2 = random.between(-8, 8);
        const double a = pick(random, leading);
        const Coefficients coefficients{a, -a * (r1 + r2), a * r1 * r2};
        if ((r1 == 0 && r2 == 0) || std::fabs(coefficients.b) > 30 || std::fabs(coefficients.c) > 60)
            continue;
        return coefficients;
    }
}

// Roots in halves, quarters or fifths: their texts are short and exact
// ("0,5", "-0,75", "1,4"), as the model rounds roots to hundredths.
Coefficients fractionalRoots(SplitMix64& random)
{
    static const int denominators[] = {2, 4, 5};
    for (;;) {
        const int q1 = pick(random, denominators);
        const int p1 = random.between(-4 * q1, 4 * q1);
        if (p1 % q1 == 0)
            continue;
        const int q2 = random.below(2) == 0 ? 1 : pick(random, denominators);
        const int p2 = random.between(-5 * q2, 5 * q2);
        // (q1 x - p1)(q2 x - p2), without a common factor.
        int a = q1 * q2, b = -(q1 * p2 + q2 * p1), c = p1 * p2;
        const int common = std::gcd(a, std::gcd(b, c));
        a /= common;
        b /= common;
        c /= common;
        if (a > 20 || std::abs(b) > 40 || std::abs(c) > 40 || (p1 * q2 == p2 * q1))
            continue;
        return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)};
    }
}

Coefficients notRealRoots(SplitMix64& random)
{
    static const int leading[] = {1, 1, 2, -1, 3};
    const int a = pick(random, leading);
    const int b = random.between(-6, 6);
    // The smallest |c| with b² - 4 a c < 0, and a little more.
    const int least = b * b / (4 * std::abs(a)) + 1;
    const int c = (least + random.between(0, 5)) * (a > 0 ? 1 : -1);
    return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)};
}

// Roots p/2 and r: (2 x - p)(x - r), with p odd, now and then negated.
Coefficients halfRoots(SplitMix64& random)
{
    const int p = 2 * random.between(-4, 4) + 1;
    const int r = random.between(-5, 5);
    const int sign = random.below(3) == 0 ? -1 : 1;
    return {2.0 * sign, -sign * (2.0 * r + p), static_cast<double>(sign * p * r)};
}

// b² - 4ac positive and not a square: roots with a square root in them,
// which the working then judges (pleasantSurd).
Coefficients surdRoots(SplitMix64& random)
{
    static const int leading[] = {1, 1, 1, -1, 2};
    for (;;) {
        const int a = pick(random, leading);
        const int b = random.between(-8, 8), c = random.between(-9, 9);
        const int discriminant = b * b - 4 * a * c;
        if (discriminant <= 0)
            continue;
        const int whole = static_cast<int>(std::lround(std::sqrt(discriminant)));
        if (whole * whole == discriminant)
            continue;
        return {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)};
    }
}

// Now and then the same equation halved, so that a class meets decimal
// coefficients (0,5 x² - x - 4 = 0) with the same pleasant roots. Halves
// keep the discriminant a multiple of a quarter: short in the model's text.
Coefficients withDecimals(SplitMix64& random, const Coefficients& coefficients)
{
    if (random.below(4) != 0)
        return coefficients;
    return {coefficients.a / 2, coefficients.b / 2, coefficients.c / 2};
}

// A simple surd a pupil can work with: (p ± k√m)/q with q of 1 or 2, m at
// most 13 and small p and k.
bool pleasantSurd(const std::optional<working::QuadraticNumber>& root)
{
    if (!root)
        return false;
    using boost::multiprecision::denominator;
    using boost::multiprecision::numerator;
    return denominator(root->rational) <= 2 && denominator(root->coefficient) <= 2 && root->radicand <= 13
           && abs(numerator(root->rational)) <= 12 && abs(numerator(root->coefficient)) <= 8;
}

// Characters, not bytes: the working's signs take three bytes each.
std::size_t characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; }));
}

// The steps an answer page shows, each no longer than two lines of its
// answer column.
constexpr working::StepKind answerSteps[] = {working::StepKind::Discriminant, working::StepKind::RootOfDiscriminant,
                                             working::StepKind::Roots};
constexpr std::size_t longestStep = 80;

// The working's steps for the answer page; nothing when one of them is
// beyond the working's size limit or too long to read.
std::optional<std::vector<working::Step>> answerWorking(const working::Working& worked)
{
    if (!worked.exact.computed)
        return std::nullopt;
    std::vector<working::Step> shown;
    for (const working::Step& step : worked.steps) {
        if (std::find(std::begin(answerSteps), std::end(answerSteps), step.kind) == std::end(answerSteps))
            continue;
        const std::string written = working::plainText(step.formula);
        if (written.find(working::tooLongText) != std::string::npos || characters(written) > longestStep)
            return std::nullopt;
        shown.push_back(step);
    }
    return shown;
}

// The root texts of an answer: "x₁ = 3; x₂ = -2", or that there are none in R.
std::string rootsAnswer(const Exercise& exercise)
{
    if (!exercise.realRoots)
        return exercise.root1;
    return "x₁ = " + exercise.root1 + "; x₂ = " + exercise.root2;
}

// The main window's results for the polynomial: its root texts and its two
// labels of the discriminant, "D =" and "25", or "D < " and "0".
void modelResults(Exercise& exercise)
{
    EquationState state;
    const CoefficientsResult result = fromcoefficients(state, czechNumbers(), fieldTexts(exercise.equation));
    exercise.realRoots = result.realRoots;
    exercise.root1 = result.root1;
    exercise.root2 = result.root2;
    const std::string relation = discriminantRelation(state);
    exercise.discriminant =
        (relation.back() == ' ' ? relation : relation + " ") + discriminantValue(state, czechNumbers());
}

// Nothing when the working would not be short and readable for a pupil.
std::optional<Exercise> solveEquation(const Coefficients& coefficients, RootKind kind)
{
    Exercise exercise;
    exercise.kind = ExerciseKind::SolveEquation;
    exercise.roots = kind;
    exercise.equation = coefficients;
    exercise.task = "Řešte v R rovnici " + equationText(coefficients) + ".";
    const working::Working worked =
        working::work(working::Group::Coefficients, fieldTexts(coefficients), czechNumbers());
    std::optional<std::vector<working::Step>> steps = answerWorking(worked);
    if (!steps || (kind == RootKind::Surd && !(pleasantSurd(worked.exact.x1) && pleasantSurd(worked.exact.x2))))
        return std::nullopt;
    exercise.working = std::move(*steps);
    modelResults(exercise);
    exercise.answer = exercise.discriminant + "; " + rootsAnswer(exercise);
    return exercise;
}

// Two roots, whole or in halves, mostly; now and then one double root or
// none in R, where the answer is a single point, all of R or nothing.
std::optional<Exercise> solveInequality(SplitMix64& random)
{
    static const working::Inequality signs[] = {working::Inequality::Greater, working::Inequality::GreaterOrEqual,
                                                working::Inequality::Less, working::Inequality::LessOrEqual};
    Exercise exercise;
    exercise.kind = ExerciseKind::SolveInequality;
    exercise.inequality = pick(random, signs);
    switch (random.below(8)) {
    case 0:
        exercise.roots = RootKind::NotReal;
        exercise.equation = notRealRoots(random);
        break;
    case 1: {
        static const int leading[] = {1, 1, -1, 2};
        const int a = pick(random, leading), root = random.between(-5, 5);
        exercise.roots = RootKind::Integer;
        exercise.equation = {static_cast<double>(a), -2.0 * a * root, static_cast<double>(a * root * root)};
        break;
    }
    case 2:
    case 3:
        exercise.roots = RootKind::Fractional;
        exercise.equation = halfRoots(random);
        break;
    default:
        exercise.roots = RootKind::Integer;
        exercise.equation = integerRoots(random);
        break;
    }
    exercise.task = "Řešte v R nerovnici " + inequalityText(exercise.equation, exercise.inequality) + ".";
    const working::Working worked =
        working::work(working::Group::Coefficients, fieldTexts(exercise.equation), czechNumbers(), exercise.inequality);
    std::optional<std::vector<working::Step>> steps = answerWorking(worked);
    const auto solution = std::find_if(worked.steps.begin(), worked.steps.end(), [](const working::Step& step) {
        return step.kind == working::StepKind::InequalitySolution;
    });
    if (!steps || solution == worked.steps.end() || solution->formula.kind != working::Formula::Kind::Row)
        return std::nullopt;  // the set too long for its interval notation
    exercise.working = std::move(*steps);
    modelResults(exercise);
    exercise.answer = working::plainText(solution->formula);
    return exercise;
}

Exercise readGraph(const Coefficients& coefficients)
{
    Exercise exercise;
    exercise.kind = ExerciseKind::ReadGraph;
    exercise.equation = coefficients;
    modelResults(exercise);
    exercise.roots = exercise.realRoots ? RootKind::Integer : RootKind::NotReal;
    exercise.discriminant.clear();
    exercise.task = graphTask;
    EquationState state;
    fromcoefficients(state, czechNumbers(), fieldTexts(coefficients));
    exercise.vertexX = czechNumbers().format(Ext(state.xv));
    exercise.vertexY = czechNumbers().format(Ext(state.yv));
    exercise.interceptY = czechNumbers().format(Ext(state.c));
    std::string onX = "žádný";
    if (exercise.realRoots) {
        onX = pointText(exercise.root1, "0");
        if (exercise.root2 != exercise.root1)
            onX += ", " + pointText(exercise.root2, "0");
    }
    exercise.answer = functionText(coefficients) + ": V = " + pointText(exercise.vertexX, exercise.vertexY)
                      + "; s osou x: " + onX + "; s osou y: " + pointText("0", exercise.interceptY);
    return exercise;
}

template <typename Item>
void shuffle(SplitMix64& random, std::vector<Item>& items)
{
    for (std::size_t index = items.size(); index > 1; --index)
        std::swap(items[index - 1], items[random.below(index)]);
}

}  // namespace

std::string pointText(const std::string& x, const std::string& y) { return "[" + x + "; " + y + "]"; }

std::string equationText(const Coefficients& coefficients) { return polynomialText(coefficients) + " = 0"; }

std::string functionText(const Coefficients& coefficients) { return "y = " + polynomialText(coefficients); }

std::string inequalityText(const Coefficients& coefficients, working::Inequality inequality)
{
    return polynomialText(coefficients) + " " + working::inequalitySign(inequality) + " 0";
}

const char* sectionHeading(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::EquationFromRoots:
        return "A  Rovnice z kořenů";
    case ExerciseKind::SolveEquation:
        return "B  Řešení rovnic";
    case ExerciseKind::SolveInequality:
        return "C  Kvadratické nerovnice";
    case ExerciseKind::ReadGraph:
        return "D  Graf kvadratické funkce";
    }
    return "";
}

std::string givenText(const Exercise& exercise)
{
    const NumberText& numbers = czechNumbers();
    switch (exercise.kind) {
    case ExerciseKind::EquationFromRoots:
        return "x₁ = " + numbers.format(exercise.x1) + ", x₂ = " + numbers.format(exercise.x2)
               + ", a = " + numbers.format(exercise.equation.a);
    case ExerciseKind::SolveEquation:
        return equationText(exercise.equation);
    case ExerciseKind::SolveInequality:
        return inequalityText(exercise.equation, exercise.inequality);
    case ExerciseKind::ReadGraph:
        return functionText(exercise.equation);
    }
    return "";
}

std::string exerciseCountError(int count)
{
    return "počet úloh musí být " + std::to_string(minimumExercises) + " až " + std::to_string(maximumExercises)
           + ", ne " + std::to_string(count);
}

Worksheet generateWorksheet(int count, std::uint64_t seed)
{
    if (count < minimumExercises || count > maximumExercises)
        throw std::invalid_argument(exerciseCountError(count));
    SplitMix64 random(seed);
    // About three in ten from roots, a quarter graphs, one in seven
    // inequalities, the rest equations to solve; of those, about three in ten
    // with fractional roots, one in five with surds and one in five with
    // none in R.
    const int graphs = count >= 3 ? std::max(1, (count + 2) / 4) : 0;
    const int inequalities = count >= 4 ? std::max(1, (count + 3) / 7) : 0;
    const int fromRoots = std::max(1, (3 * count + 5) / 10);
    const int toSolve = count - graphs - inequalities - fromRoots;
    const int notReal = toSolve >= 3 ? std::max(1, toSolve / 5) : 0;
    const int fractional = toSolve >= 2 ? std::max(1, 3 * toSolve / 10) : 0;
    const int surd = toSolve >= 4 ? std::max(1, toSolve / 5) : 0;

    Worksheet sheet;
    sheet.seed = seed;
    std::set<std::string> tasks;
    // The same exercise twice on one sheet is drawn again.
    const auto fresh = [&](const Exercise& exercise) {
        return exercise.kind == ExerciseKind::ReadGraph || tasks.insert(exercise.task).second;
    };

    for (int index = 0; index < fromRoots;) {
        Exercise exercise = equationFromRoots(random);
        if (fresh(exercise)) {
            sheet.exercises.push_back(std::move(exercise));
            ++index;
        }
    }

    std::vector<Exercise> solving;
    while (static_cast<int>(solving.size()) < toSolve) {
        const int index = static_cast<int>(solving.size());
        const RootKind kind = index < notReal                       ? RootKind::NotReal
                              : index < notReal + fractional        ? RootKind::Fractional
                              : index < notReal + fractional + surd ? RootKind::Surd
                                                                    : RootKind::Integer;
        const Coefficients coefficients = kind == RootKind::NotReal      ? notRealRoots(random)
                                          : kind == RootKind::Fractional ? fractionalRoots(random)
                                          : kind == RootKind::Surd       ? surdRoots(random)
                                                                         : integerRoots(random);
        std::optional<Exercise> exercise = solveEquation(withDecimals(random, coefficients), kind);
        if (exercise && fresh(*exercise))
            solving.push_back(std::move(*exercise));
    }
    shuffle(random, solving);
    // The first of them has whole roots: a warm-up.
    for (std::size_t index = 0; index < solving.size(); ++index) {
        if (solving[index].roots == RootKind::Integer) {
            std::rotate(solving.begin(), solving.begin() + static_cast<std::ptrdiff_t>(index),
                        solving.begin() + static_cast<std::ptrdiff_t>(index) + 1);
            break;
        }
    }
    for (Exercise& exercise : solving)
        sheet.exercises.push_back(std::move(exercise));

    for (int index = 0; index < inequalities;) {
        std::optional<Exercise> exercise = solveInequality(random);
        if (exercise && fresh(*exercise)) {
            sheet.exercises.push_back(std::move(*exercise));
            ++index;
        }
    }

    std::vector<Coefficients> shown;
    const std::vector<Coefficients>& candidates = graphCandidates();
    while (static_cast<int>(shown.size()) < graphs) {
        const Coefficients& coefficients = candidates[random.below(candidates.size())];
        if (std::find(shown.begin(), shown.end(), coefficients) != shown.end())
            continue;
        shown.push_back(coefficients);
        sheet.exercises.push_back(readGraph(coefficients));
    }
    return sheet;
}

}  // namespace parabola::worksheet
