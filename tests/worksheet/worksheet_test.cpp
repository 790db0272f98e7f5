#include "random.h"
#include "worksheet.h"

#include "recordingsurface.h"
#include "session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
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
    const std::size_t comma = text.find(',');
    return comma == std::string::npos || text.size() - comma - 1 <= 2;
}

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
        if (text.compare(at, 3, " + ") == 0 || text.compare(at, 3, " - ") == 0) {
            sign = text[at + 1] == '-' ? -1 : 1;
            at += 3;
        }
        std::size_t end = text.find(" + ", at);
        end = std::min(end, text.find(" - ", at));
        std::string term = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
        if (!term.empty() && term.front() == '-') {
            sign = -sign;
            term.erase(0, 1);
        }
        const auto coefficient = [&](std::size_t variableLength) {
            const std::string number = term.substr(0, term.size() - variableLength);
            return sign * (number.empty() ? 1 : readNumber(number.substr(0, number.size() - 1)));
        };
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

Polynomial readEquation(const std::string& text)
{
    const std::string tail = " = 0";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    return readPolynomial(text.substr(0, text.size() - tail.size()));
}

void expectSamePolynomial(const Polynomial& read, const Coefficients& expected, const std::string& text)
{
    EXPECT_EQ(read.a, expected.a) << text;
    EXPECT_EQ(read.b, expected.b) << text;
    EXPECT_EQ(read.c, expected.c) << text;
}

// The real roots of a x² + b x + c, largest first, in long double.
std::vector<long double> rootsOf(const Coefficients& equation)
{
    const long double a = equation.a, b = equation.b, c = equation.c;
    const long double d = b * b - 4 * a * c;
    if (d < 0)
        return {};
    const long double root = std::sqrt(d);
    const long double first = (-b + root) / (2 * a), second = (-b - root) / (2 * a);
    return {std::max(first, second), std::min(first, second)};
}

std::vector<long double> readRoots(const Exercise& exercise)
{
    std::vector<long double> roots{readNumber(exercise.root1), readNumber(exercise.root2)};
    if (roots[0] < roots[1])
        std::swap(roots[0], roots[1]);
    return roots;
}

void expectNear(long double read, long double expected, const std::string& what)
{
    EXPECT_NEAR(static_cast<double>(read), static_cast<double>(expected), 1e-12)
        << what << ": read " << static_cast<double>(read) << ", expected " << static_cast<double>(expected);
}

bool isWhole(long double value) { return value == std::floor(value); }

// "[x; y]" read back.
std::pair<long double, long double> readPoint(const std::string& text)
{
    const std::size_t separator = text.find("; ");
    EXPECT_TRUE(text.front() == '[' && text.back() == ']' && separator != std::string::npos) << text;
    return {readNumber(text.substr(1, separator - 1)),
            readNumber(text.substr(separator + 2, text.size() - separator - 3))};
}

constexpr std::uint64_t seeds[] = {0, 1, 2, 7, 42, 2026, 0xffffffffffffffffu, 0x9e3779b97f4a7c15u};

TEST(RandomTest, SplitMix64GivesTheReferenceSequence)
{
    // The first outputs of the published SplitMix64 from seed 0: the same
    // numbers on every platform are what makes a seed name one sheet.
    SplitMix64 random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(random.next(), 0x06c45d188009454fu);
}

TEST(RandomTest, DrawsStayInRangeAndReachBothEnds)
{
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
    for (const int count : {std::numeric_limits<int>::min(), -2, 0, 1, 41, 1000}) {
        try {
            generateWorksheet(count, 1);
            ADD_FAILURE() << count << " exercises were accepted";
        } catch (const std::invalid_argument& error) {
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
                EXPECT_EQ(answer.b, -answer.a * (x1 + x2));
                EXPECT_EQ(answer.c, answer.a * x1 * x2);
                EXPECT_NE(exercise.task.find("a = " + std::to_string(static_cast<int>(answer.a)) + "."),
                          std::string::npos);
                EXPECT_EQ(exercise.answer, exercise.answerEquation);
                break;
            }
            case ExerciseKind::SolveEquation: {
                const std::string lead = "Řešte v R rovnici ";
                ASSERT_EQ(exercise.task.rfind(lead, 0), 0u);
                const std::string given = exercise.task.substr(lead.size(), exercise.task.size() - lead.size() - 1);
                expectSamePolynomial(readEquation(given), equation, given);
                const long double d =
                    static_cast<long double>(equation.b) * equation.b - 4.0L * equation.a * equation.c;
                const std::vector<long double> roots = rootsOf(equation);
                if (roots.empty()) {
                    EXPECT_EQ(exercise.discriminant, "D < 0");
                    EXPECT_EQ(exercise.answer, "D < 0; není v R");
                    break;
                }
                EXPECT_EQ(exercise.discriminant, "D = " + std::to_string(static_cast<long long>(d)));
                EXPECT_TRUE(shortAndExact(exercise.root1) && shortAndExact(exercise.root2));
                const std::vector<long double> read = readRoots(exercise);
                expectNear(read[0], roots[0], "x1");
                expectNear(read[1], roots[1], "x2");
                break;
            }
            case ExerciseKind::ReadGraph: {
                EXPECT_EQ(exercise.task, graphTask);
                const std::string function = exercise.answer.substr(0, exercise.answer.find(": "));
                ASSERT_EQ(function.rfind("y = ", 0), 0u);
                expectSamePolynomial(readPolynomial(function.substr(4)), equation, function);
                const long double a = equation.a, b = equation.b, c = equation.c;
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
    EXPECT_EQ(sheets.size(), std::size(seeds));
    // One sheet pinned: the x86 long double, the software 80-bit type and
    // arm64 must all give it, or a seed names different sheets on different
    // machines.
    const Worksheet pinned = generateWorksheet(3, 2026);
    ASSERT_EQ(pinned.exercises.size(), 3u);
    EXPECT_EQ(pinned.exercises[0].task + " " + pinned.exercises[0].answer,
              "Sestavte kvadratickou rovnici s kořeny x₁ = -6, x₂ = 4 a koeficientem a = -1. -x² - 2 x + 24 = 0");
    EXPECT_EQ(pinned.exercises[1].task + " " + pinned.exercises[1].answer,
              "Řešte v R rovnici -x² - 5 x + 24 = 0. D = 121; x₁ = -8; x₂ = 3");
    EXPECT_EQ(pinned.exercises[2].answer, "y = 0,5 x² - 2 x + 2: V = [2; 0]; s osou x: [2; 0]; s osou y: [0; 2]");
}

struct MixCase {
    int count;
    int fromRoots, toSolve, graphs;
};

// Grouped as a class works: from roots, then solving, then graphs; every
// kind from three exercises up; among eight or more, roots that are whole,
// fractional and not real; never the same exercise twice.
TEST(WorksheetTest, SheetsMixTheKindsAsAClassWorksThroughThem)
{
    for (const int count : {2, 3, 4, 8, 15, 40}) {
        for (const std::uint64_t seed : seeds) {
            const Worksheet sheet = generateWorksheet(count, seed);
            SCOPED_TRACE("count " + std::to_string(count) + ", seed " + std::to_string(seed));
            std::vector<int> kinds(3);
            std::set<std::string> tasks;
            bool whole = false, fractional = false, notReal = false;
            ExerciseKind previous = ExerciseKind::EquationFromRoots;
            for (const Exercise& exercise : sheet.exercises) {
                EXPECT_GE(exercise.kind, previous) << "kinds out of their order";
                previous = exercise.kind;
                ++kinds[static_cast<std::size_t>(exercise.kind)];
                if (exercise.kind != ExerciseKind::ReadGraph) {
                    EXPECT_TRUE(tasks.insert(exercise.task).second) << "twice: " << exercise.task;
                }
                if (exercise.kind != ExerciseKind::SolveEquation)
                    continue;
                const std::vector<long double> roots = rootsOf(exercise.equation);
                notReal |= roots.empty();
                if (!roots.empty()) {
                    whole |= isWhole(roots[0]) && isWhole(roots[1]);
                    fractional |= !isWhole(roots[0]) || !isWhole(roots[1]);
                }
            }
            const int expectedKinds = count >= 3 ? 3 : 2;
            EXPECT_EQ(static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](int n) { return n > 0; })),
                      expectedKinds);
            if (count >= 8) {
                EXPECT_TRUE(whole && fractional && notReal);
                EXPECT_GE(kinds[2], count / 5);
            }
        }
    }
}

// The graph a sheet shows is the graph window's picture of the equation: its
// automatic range must hold every point the student reads, on the half grid.
TEST(WorksheetTest, GraphsShowEveryPointToReadOnTheHalfGrid)
{
    for (const std::uint64_t seed : seeds) {
        for (const Exercise& exercise : generateWorksheet(maximumExercises, seed).exercises) {
            if (exercise.kind != ExerciseKind::ReadGraph)
                continue;
            session::Session session(NumberText(","));
            session.start();
            session.typeField(session::Field::A, NumberText(",").format(exercise.equation.a));
            session.typeField(session::Field::B, NumberText(",").format(exercise.equation.b));
            session.typeField(session::Field::C, NumberText(",").format(exercise.equation.c));
            session.computeFromCoefficients();
            session.drawGraph();
            const graph::Viewport& view = session.view();
            std::vector<std::pair<long double, long double>> points{
                readPoint(pointText(exercise.vertexX, exercise.vertexY)), {0, readNumber(exercise.interceptY)}};
            if (exercise.realRoots) {
                points.emplace_back(readNumber(exercise.root1), 0);
                points.emplace_back(readNumber(exercise.root2), 0);
            }
            for (const auto& [x, y] : points) {
                SCOPED_TRACE(exercise.answer);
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
