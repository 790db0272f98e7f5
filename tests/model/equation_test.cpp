/*
 * Checks the quadratic equation model from typed text to displayed text. The input fields are
 * settled into valid texts and numbers, fromcoefficients or fromroots derives the rest of an
 * EquationState from them, and the text functions turn that state into what the windows show. The
 * state is filled step by step and not rolled back on a fault, so several tests solve an ordinary
 * equation first and then check which of its values survive a second computation.
 */
#include "equation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace parabola;

namespace {

const NumberText czech(",");

TEST(RoundHundredths, Table)
{
    struct Case {
        double value, rounded;
    };
    // The rows fit a quotient by the 64-bit 0.01, rounded to a whole number. The 64-bit 0.005 is
    // exactly half of the 64-bit 0.01, so its quotient is exactly 0.5 and goes to the even 0. For
    // 0.125 the divisor, stored slightly too large, pushes the quotient below the tie.
    const Case cases[] = {
        {0.125, 0.12},                                                   // q lies just below 12.5
        {0.135, 0.14},   {0.005, 0},                                     // an exact tie, to even
        {-0.125, -0.12}, {2.675, 2.67}, {12.345, 12.35}, {0.015, 0.01},  // the 64-bit 0.015 lies below it
        {1e16, 1e16},    {-0.001, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        const double rounded = roundhundredths(testCase.value);
        EXPECT_EQ(rounded, testCase.rounded);
        // -0.0 compares equal to 0, so the sign needs its own check; -0.001 is the row that could
        // yield a negative zero.
        EXPECT_FALSE(std::signbit(rounded) && rounded == 0) << "a zero result is a positive zero";
    }
    // 1e17 is 1e19 hundredths, beyond the 64-bit integer limit of about 9.22e18; the 1e16 row
    // gives 1e18 and still fits.
    EXPECT_THROW(roundhundredths(1e17), ArithmeticFault);
}

TEST(NormalizeField, Table)
{
    struct Case {
        const char* text;
        // Chooses the fallback: 1 for the leading coefficient, which must not be zero, and 0 for
        // the others.
        bool leading;
        // A usable text is kept as typed, even 1E-400, whose 64-bit value is 0; only a rejected
        // one is replaced by the fallback.
        const char* settled;
        double value;
    };
    // Values round to infinity from about 1.79769313486231580794E308 upward. The text with the
    // digits ending in 158 lies below that and narrows to DBL_MAX; the one ending in 159 lies
    // above it and is refused.
    const Case cases[] = {
        {"abc", true, "1", 1},
        {"0", true, "1", 1},
        {"x", false, "0", 0},
        {"", false, "0", 0},
        {"", true, "1", 1},
        {"1E3", false, "1E3", 1000},
        {"   ", false, "0", 0},
        {"1,50", false, "1,50", 1.5},
        {"1E400", false, "0", 0},  // too large for 64 bits
        // just below and just above where 64 bits round to infinity
        {"1,7976931348623158E308", false, "1,7976931348623158E308", DBL_MAX},
        {"-1,7976931348623159E308", false, "0", 0},
        {"1E-400", false, "1E-400", 0},
        // a zero leading coefficient by value is treated like "0"
        {"0,0", true, "1", 1},
        {"00", true, "1", 1},
        {" 0", true, "1", 1},
        {"-0", true, "1", 1},
        {",", true, "1", 1},
        {"1E-400", true, "1", 1},
        {"0", false, "0", 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const SettledField field = normalizefield(czech, testCase.text, testCase.leading);
        EXPECT_EQ(field.text, testCase.settled);
        EXPECT_EQ(field.value, testCase.value);
    }
}

TEST(TextPieces, Table)
{
    struct Case {
        double a, b, c;
        const char *texta, *signb, *textb, *signc, *coefficient, *tail;
    };
    // A magnitude of 1 leaves its text empty, and the signs of b and c are kept apart from the
    // magnitudes. The uneven spaces are part of the expected output. The last row requires a plus
    // for a negative zero b, although its sign bit is set.
    const Case cases[] = {
        {1, -5, 6, "", "-", "5", "+", " x", " - 5 x + 6 = 0"},
        {2, 4, 5, "2", "+", "4", "+", "2 x", " + 4 x + 5 = 0"},
        {-1, -1, -5, "-", "", "-", "-", "- x", "  - x - 5 = 0"},
        {-4, 5, 1.5, "-4", "+", "5", "+", "-4 x", " + 5 x + 1,5 = 0"},
        {0.5, 3, -2, "0,5", "+", "3", "-", "0,5 x", " + 3 x - 2 = 0"},
        {1, 1, 0, "", "+", "", "+", " x", " +  x + 0 = 0"},
        {1, 0, -4, "", "+", "0", "-", " x", " + 0 x - 4 = 0"},
        {1, -0.0, -4, "", "+", "0", "-", " x", " + 0 x - 4 = 0"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.a << ", " << testCase.b << ", " << testCase.c);
        EquationState state;
        state.a = testCase.a;
        state.b = testCase.b;
        state.c = testCase.c;
        textpieces(state, czech);
        EXPECT_EQ(state.texta, testCase.texta);
        EXPECT_EQ(state.signb, testCase.signb);
        EXPECT_EQ(state.textb, testCase.textb);
        EXPECT_EQ(state.signc, testCase.signc);
        EXPECT_EQ(coefficientText(state), testCase.coefficient);
        EXPECT_EQ(tailText(state, czech), testCase.tail);
    }
}

// What the windows show after one computation.
struct Shown {
    FieldTexts fields;
    std::string relation, value, sign, radical, xv, yv, coefficient, tail, root1, root2;
};

Shown shownAfter(const EquationState& state, const FieldTexts& fields, const std::string& root1,
                 const std::string& root2)
{
    const ResultTexts texts = resultTexts(state, czech);
    // The values are assigned by position, so they must follow the member order of Shown; as
    // nearly all are strings, a swapped pair would still compile.
    return {fields,        texts.relation, texts.discriminantValue, texts.radicalSign, texts.radicalText,
            texts.vertexX, texts.vertexY,  texts.coefficient,       texts.tail,        root1,
            root2};
}

void expectShown(const Shown& actual, const Shown& expected)
{
    EXPECT_EQ(actual.fields, expected.fields);
    EXPECT_EQ(actual.relation, expected.relation);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.sign, expected.sign);
    EXPECT_EQ(actual.radical, expected.radical);
    EXPECT_EQ(actual.xv, expected.xv);
    EXPECT_EQ(actual.yv, expected.yv);
    EXPECT_EQ(actual.coefficient, expected.coefficient);
    EXPECT_EQ(actual.tail, expected.tail);
    EXPECT_EQ(actual.root1, expected.root1);
    EXPECT_EQ(actual.root2, expected.root2);
}

struct GroupCase {
    const char* name;
    bool fromRoots;
    // The order depends on fromRoots: a, b, c for coefficients, but the two roots and then a for
    // roots.
    FieldTexts input;
    Shown shown;
};

// The vertex is rounded to hundredths, and y follows the rounded x. For 1000, -10, 0 the exact
// vertex is (0.005, -0.025); x rounds to 0 and y, taken there, is 0. For roots 1.5 and -0.25 with
// a = -4, b = 4 * 1.25 = 5, c = 1.5 and D = 25 + 24 = 49. A negative D hides the radical, but
// entered roots are still shown.
const GroupCase groupCases[] = {
    {"solve 1 -5 6",
     false,
     {"1", "-5", "6"},
     {{"1", "-5", "6"}, "D =", "1", "√", "D = 1", "2,5", "-0,25", " x", " - 5 x + 6 = 0", "3", "2"}},
    {"solve 2 4 5 not real",
     false,
     {"2", "4", "5"},
     {{"2", "4", "5"}, "D < ", "0", "", "", "-1", "3", "2 x", " + 4 x + 5 = 0", "není v R", "není v R"}},
    {"roots 3 -2",
     true,
     {"3", "-2", "1"},
     {{"3", "-2", "1"}, "D =", "25", "√", "D = 5", "0,5", "-6,25", " x", "  - x - 6 = 0", "3", "-2"}},
    {"roots 2 -2 give a negative zero b",
     true,
     {"2", "-2", "1"},
     {{"2", "-2", "1"}, "D =", "16", "√", "D = 4", "0", "-4", " x", " + 0 x - 4 = 0", "2", "-2"}},
    // 80-bit intermediates: in 64 bits D would be exactly 0.
    {"double root 0.1",
     true,
     {"0,1", "0,1", "1"},
     {{"0,1", "0,1", "1"}, "D < ", "0", "", "", "0,1", "0", " x", " - 0,2 x + 0,01 = 0", "0,1", "0,1"}},
    {"solve 1 -0.2 0.01",
     false,
     {"1", "-0,2", "0,01"},
     {{"1", "-0,2", "0,01"},
      "D =",
      "3,60836035530332E-18",
      "√",
      "D = 0",
      "0,1",
      "0",
      " x",
      " - 0,2 x + 0,01 = 0",
      "0,1",
      "0,1"}},
    {"vertex tie of 1000 -10 0",
     false,
     {"1000", "-10", "0"},
     {{"1000", "-10", "0"}, "D =", "100", "√", "D = 10", "0", "0", "1000 x", " - 10 x + 0 = 0", "0,01", "0"}},
    {"roots 1.5 -0.25 a -4",
     true,
     {"1,5", "-0,25", "-4"},
     {{"1,5", "-0,25", "-4"}, "D =", "49", "√", "D = 7", "0,62", "3,06", "-4 x", " + 5 x + 1,5 = 0", "1,5", "-0,25"}},
    {"solve empty fields",
     false,
     {"", "", ""},
     {{"1", "0", "0"}, "D =", "0", "√", "D = 0", "0", "0", " x", " + 0 x + 0 = 0", "0", "0"}},
    {"roots from empty fields",
     true,
     {"", "", ""},
     {{"0", "0", "1"}, "D =", "0", "√", "D = 0", "0", "0", " x", " + 0 x + 0 = 0", "0", "0"}},
    {"unreadable fields take defaults",
     false,
     {"abc", "x", ""},
     {{"1", "0", "0"}, "D =", "0", "√", "D = 0", "0", "0", " x", " + 0 x + 0 = 0", "0", "0"}},
    {"root texts are the parsed roots",
     true,
     {"1,50", "1E3", "0,0"},
     {{"1,50", "1E3", "1"},
      "D =",
      "997002,25",
      "√",
      "D = 998,5",
      "500,75",
      "-249250,56",
      " x",
      " - 1001,5 x + 1500 = 0",
      "1,5",
      "1000"}},
};

void PrintTo(const GroupCase& testCase, std::ostream* out) { *out << testCase.name; }

class GroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupTest, ShowsTheResults)
{
    const GroupCase& testCase = GetParam();
    EquationState state;
    if (testCase.fromRoots) {
        const RootsResult result = fromroots(state, czech, testCase.input);
        expectShown(shownAfter(state, result.fields, result.root1, result.root2), testCase.shown);
    } else {
        const CoefficientsResult result = fromcoefficients(state, czech, testCase.input);
        expectShown(shownAfter(state, result.fields, result.root1, result.root2), testCase.shown);
        EXPECT_EQ(result.realRoots, state.D >= 0);
    }
}

// No name generator is passed, so the tests are numbered by table position and PrintTo is what
// identifies a failing case.
INSTANTIATE_TEST_SUITE_P(Cases, GroupTest, testing::ValuesIn(groupCases));

TEST(Equation, DoubleRootDiscriminantIsSlightlyNegative)
{
    EquationState state;
    fromroots(state, czech, {"0,1", "0,1", "1"});
    EXPECT_EQ(state.b, -0.2);
    // The product narrows to the 64-bit value just above 0.01, about 0.01 + 1.94e-18, so 4c is
    // about 0.04 + 7.77e-18. The square of b is about 0.04 + 4.44e-18, which leaves D near
    // -3.33e-18.
    EXPECT_GT(state.c, 0.01);
    EXPECT_LT(state.D, -3.3e-18);
    EXPECT_GT(state.D, -3.4e-18);
}

TEST(Equation, NotRealKeepsRootsAndSquareRoot)
{
    EquationState state;
    fromcoefficients(state, czech, {"1", "-5", "6"});
    fromcoefficients(state, czech, {"2", "4", "5"});
    // 16 - 40 = -24. With no real root the roots and the square root are not written, so they
    // still belong to the previous equation and D has to be checked before they are used.
    EXPECT_EQ(state.D, -24);
    EXPECT_EQ(state.x1, 3);
    EXPECT_EQ(state.x2, 2);
    EXPECT_EQ(state.sqrtD, 1);
}

TEST(Equation, NegativeZeroBFromOppositeRoots)
{
    EquationState state;
    fromroots(state, czech, {"2", "-2", "1"});
    // The roots add up to 0 and negating that gives -0.0, which this comparison cannot tell from
    // 0.
    EXPECT_EQ(state.b, 0);
    EXPECT_TRUE(std::signbit(state.b));
    EXPECT_EQ(state.c, -4);
}

// Records the order of the steps and what was stored when each ran.
class StepLog : public EquationSteps {
public:
    // Keeps a reference, so the state must outlive the log and each step sees the values stored at
    // that moment.
    explicit StepLog(const EquationState& state) : state_(state) {}
    std::vector<std::string> steps;
    void fieldsSettled(const FieldTexts&) override { steps.push_back("fields"); }
    void coefficientsReady() override { steps.push_back("coefficients"); }
    void discriminantReady() override { steps.push_back("discriminant"); }
    void vertexXReady() override { steps.push_back("xv"); }
    void vertexYReady() override { steps.push_back("yv"); }
    // Records both pieces to show that textb still holds its old content when texta is ready.
    void leadingTextReady() override { steps.push_back("texta=" + state_.texta + ",textb=" + state_.textb); }
    void textPiecesReady() override { steps.push_back("textb=" + state_.textb); }

private:
    const EquationState& state_;
};

TEST(Equation, StepsRunInOrder)
{
    EquationState state;
    StepLog log(state);
    fromroots(state, czech, {"3", "-2", "2"}, &log);
    const std::vector<std::string> expected{"fields", "coefficients",   "discriminant", "xv",
                                            "yv",     "texta=2,textb=", "textb=2"};
    EXPECT_EQ(log.steps, expected);
}

// A fault ends the operation: the fields stored before it keep their new
// values, the later ones their old ones.
TEST(Equation, FaultsKeepWhatWasStoredBefore)
{
    struct Case {
        const char* name;
        bool fromRoots;
        FieldTexts input;
        FaultKind kind;
        std::vector<std::string> stepsBeforeFault;
    };
    // In turn, by magnitude: b squared is 1e400; b is 2e310; b fits at 2e200 but c is 1e400; y is
    // 2.5e17, or 2.5e19 hundredths; x is 5e17, or 5e19 hundredths. The rows solved from
    // coefficients list no coefficients step, since fromcoefficients does not report one.
    const Case cases[] = {
        {"discriminant beyond 64 bits", false, {"1", "1E200", "1"}, FaultKind::Overflow, {"fields"}},
        {"b beyond 64 bits", true, {"1E300", "1E300", "1E10"}, FaultKind::Overflow, {"fields"}},
        {"c beyond 64 bits", true, {"1E200", "1E200", "1"}, FaultKind::Overflow, {"fields"}},
        {"vertex y too large to round",
         false,
         {"1", "1E9", "0"},
         FaultKind::InvalidOperation,
         {"fields", "discriminant", "xv"}},
        {"vertex x too large to round",
         false,
         {"1E-10", "1E8", "0"},
         FaultKind::InvalidOperation,
         {"fields", "discriminant"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EquationState state;
        fromcoefficients(state, czech, {"1", "-5", "6"});
        const EquationState before = state;
        StepLog log(state);
        try {
            if (testCase.fromRoots)
                fromroots(state, czech, testCase.input, &log);
            else
                fromcoefficients(state, czech, testCase.input, &log);
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), testCase.kind);
        }
        EXPECT_EQ(log.steps, testCase.stepsBeforeFault);
        // The texts come last: they keep the previous equation's pieces.
        EXPECT_EQ(state.texta, before.texta);
        EXPECT_EQ(state.signb, before.signb);
        EXPECT_EQ(state.textb, before.textb);
        if (testCase.fromRoots) {
            // the roots are stored before b and c
            EXPECT_EQ(state.x1, narrow(*czech.parse(testCase.input[0])));
        } else {
            // Both vertex cases have a positive discriminant, yet the old roots remain: roots are
            // stored only after the vertex is complete.
            EXPECT_EQ(state.x1, before.x1);
            EXPECT_EQ(state.x2, before.x2);
        }
    }
}

TEST(Equation, FaultAfterTheDiscriminantStoresItAndNotTheVertex)
{
    EquationState state;
    fromcoefficients(state, czech, {"1", "-5", "6"});
    EXPECT_THROW(fromcoefficients(state, czech, {"1", "1E9", "0"}), ArithmeticFault);
    EXPECT_EQ(state.a, 1);
    EXPECT_EQ(state.b, 1e9);
    EXPECT_EQ(state.D, 1e18);
    EXPECT_EQ(state.sqrtD, 1e9);
    EXPECT_EQ(state.xv, -5e8);  // stored before yv faulted
    // Still the vertex of the first equation, 6 - 25 / 4, so after a fault the state mixes two
    // equations.
    EXPECT_EQ(state.yv, -0.25);
}

TEST(Equation, ZeroLeadingCoefficientNeverReachesTheState)
{
    // 1E-400 is not zero in 80 bits but becomes zero in 64, so testing the value before narrowing
    // would let it through.
    for (const char* zero : {"0", "0,0", "00", " 0", "-0", ",", "1E-400"}) {
        SCOPED_TRACE(zero);
        EquationState fromCoefficients;
        const CoefficientsResult solved = fromcoefficients(fromCoefficients, czech, {zero, "3", "1"});
        EXPECT_EQ(solved.fields[0], "1");
        EXPECT_EQ(fromCoefficients.a, 1);
        EquationState fromRoots;
        const RootsResult generated = fromroots(fromRoots, czech, {"1", "2", zero});
        EXPECT_EQ(generated.fields[2], "1");
        EXPECT_EQ(fromRoots.a, 1);
        EXPECT_EQ(fromRoots.b, -3);
    }
}

}  // namespace
