// The working's notation, its exact reading of number texts, its size limit
// and faults, and its decimals against the main window's texts.
#include "working.h"

#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace parabola::working {
namespace {

// Reads and writes the decimal comma, as the main window's texts here do; the tests that run a
// working or a session share it.
const NumberText numbers(",");

// The first step of the title, or else the first whose title starts with it.
std::string stepText(const Working& working, const std::string& title)
{
    // The exact titles go first because one title can begin another: "Rovnice" must find the
    // equation and not a step such as the one sought by "Rovnice ze", even when that one comes
    // earlier.
    for (const Step& step : working.steps)
        if (step.title == title)
            return plainText(step.formula);
    for (const Step& step : working.steps)
        if (step.title.rfind(title, 0) == 0)
            return plainText(step.formula);
    // A missing step yields a text that matches no expected formula, so the failure message names
    // the title that was looked for.
    return "(no step " + title + ")";
}

// One step of one working, compared as plain text. Several rows may share the same input and look
// at different steps of it.
struct NotationRow {
    Group group;
    // The meaning follows the group: a, b, c for coefficients, but x₁, x₂, a for roots, so {"3",
    // "-2", "2"} in the roots group is 2(x − 3)(x + 2).
    FieldTexts texts;
    // With None the working has no solution step, so rows that ask for "Řešení" must give a sign.
    Inequality inequality;
    // A whole title or its beginning; "Desetinná" stands for "Desetinná čísla (hlavní okno)".
    const char* title;
    // Exact steps use the minus sign "−", whereas the decimals step repeats the main window's
    // texts and so has the hyphen, as in "x₂ = -0,28".
    const char* expected;
};

// Checked by hand against the way a Czech school writes the working.
const NotationRow notationRows[] = {
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::None, "Rovnice", "2x² − 3x − 1 = 0"},
    {Group::Coefficients,
     {"2", "-3", "-1"},
     Inequality::None,
     "Diskriminant",
     "D = b² − 4ac = (−3)² − 4 · 2 · (−1) = 9 + 8 = 17"},
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::None, "Odmocnina", "√D = √17"},
    {Group::Coefficients,
     {"2", "-3", "-1"},
     Inequality::None,
     "Kořeny",
     "x₁,₂ = (−b ± √D)/(2a) = (−(−3) ± √17)/(2 · 2) = (3 ± √17)/4"},
    {Group::Coefficients,
     {"2", "-3", "-1"},
     Inequality::None,
     "Desetinná",
     "D = 17; √D = 4,12; x₁ = 1,78; x₂ = -0,28; xᵥ = 0,75; yᵥ = -2,12"},
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::None, "Vrcholový tvar", "y = 2(x − 3/4)² − 17/8"},
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::None, "Rozklad", "y = 2(x − (3 + √17)/4)(x − (3 − √17)/4)"},
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::Greater, "Řešení", "x ∈ (−∞; (3 − √17)/4) ∪ ((3 + √17)/4; ∞)"},
    {Group::Coefficients,
     {"1", "-2", "-1"},
     Inequality::None,
     "Kořeny",
     "x₁,₂ = (−b ± √D)/(2a) = (−(−2) ± 2√2)/(2 · 1) = 1 ± √2"},
    {Group::Coefficients,
     {"1", "-5", "6"},
     Inequality::None,
     "Kořeny",
     "x₁,₂ = (−b ± √D)/(2a) = (−(−5) ± 1)/(2 · 1) = (5 ± 1)/2 ⇒ x₁ = 3; x₂ = 2"},
    {Group::Coefficients, {"1", "-5", "6"}, Inequality::Greater, "Řešení", "x ∈ (−∞; 2) ∪ (3; ∞)"},
    {Group::Coefficients, {"1", "-5", "6"}, Inequality::LessOrEqual, "Řešení", "x ∈ ⟨2; 3⟩"},
    {Group::Coefficients, {"-1", "5", "-6"}, Inequality::GreaterOrEqual, "Řešení", "x ∈ ⟨2; 3⟩"},
    {Group::Coefficients, {"1", "-4", "4"}, Inequality::LessOrEqual, "Řešení", "x ∈ {2}"},
    {Group::Coefficients, {"1", "-4", "4"}, Inequality::Less, "Řešení", "x ∈ ∅"},
    {Group::Coefficients, {"1", "-4", "4"}, Inequality::Greater, "Řešení", "x ∈ (−∞; 2) ∪ (2; ∞)"},
    {Group::Coefficients, {"1", "2", "5"}, Inequality::Greater, "Řešení", "x ∈ R"},
    {Group::Coefficients, {"1", "-4", "4"}, Inequality::None, "Rozklad", "y = (x − 2)²"},
    {Group::Coefficients, {"1", "0", "0"}, Inequality::None, "Rozklad", "y = x²"},
    {Group::Coefficients, {"1", "0", "-2"}, Inequality::None, "Rozklad", "y = (x − √2)(x + √2)"},
    {Group::Coefficients, {"1", "0", "-2"}, Inequality::GreaterOrEqual, "Řešení", "x ∈ (−∞; −√2⟩ ∪ ⟨√2; ∞)"},
    {Group::Coefficients, {"-1", "2", "3"}, Inequality::None, "Vrcholový tvar", "y = −(x − 1)² + 4"},
    {Group::Coefficients, {"1", "2", "5"}, Inequality::None, "Odmocnina", "D < 0: rovnice nemá v R řešení"},
    {Group::Coefficients, {"1", "2", "5"}, Inequality::None, "Komplexní", "x₁,₂ = (−2 ± 4i)/(2 · 1) = −1 ± 2i"},
    {Group::Coefficients, {"1", "2", "3"}, Inequality::None, "Komplexní", "x₁,₂ = (−2 ± 2i√2)/(2 · 1) = −1 ± i√2"},
    {Group::Coefficients,
     {"1", "2", "5"},
     Inequality::None,
     "Desetinná",
     "D < 0; x₁ = není v R; x₂ = není v R; xᵥ = -1; yᵥ = 4"},
    {Group::Coefficients,
     {"0,5", "1,5", "-0,25"},
     Inequality::None,
     "Diskriminant",
     "D = b² − 4ac = 1,5² − 4 · 0,5 · (−0,25) = 2,25 + 0,5 = 2,75"},
    {Group::Coefficients, {"0,5", "1,5", "-0,25"}, Inequality::None, "Odmocnina", "√D = √2,75 = √11/2"},
    {Group::Coefficients, {"0,5", "1,5", "-0,25"}, Inequality::None, "Vrchol", "xᵥ = −b/(2a) = −1,5/(2 · 0,5) = −3/2"},
    {Group::Coefficients, {"2", "-3", "-1"}, Inequality::None, "Kontrola", "x₁ + x₂ = −b/a = −(−3)/2 = 3/2"},
    {Group::Roots,
     {"3", "-2", "2"},
     Inequality::None,
     "Rovnice ze",
     "a(x − x₁)(x − x₂) = 2(x − 3)(x − (−2)) = 2(x² − (3 + (−2))x + 3 · (−2)) = 2(x² − x − 6) = 2x² − 2x − 12"},
    {Group::Roots, {"3", "-2", "2"}, Inequality::None, "Rozklad", "y = 2(x − 3)(x + 2)"},
    {Group::Roots, {"0,5", "0,5", "-4"}, Inequality::None, "Rovnice", "−4x² + 4x − 1 = 0"},
    {Group::Coefficients,
     {"1", "0", "-25"},
     Inequality::None,
     "Kořeny",
     "x₁,₂ = (−b ± √D)/(2a) = (−0 ± 10)/(2 · 1) = ±10/2 ⇒ x₁ = 5; x₂ = −5"},
    {Group::Coefficients,
     {"0,5", "-1", "0"},
     Inequality::None,
     "Kořeny",
     "x₁,₂ = (−b ± √D)/(2a) = (−(−1) ± 1)/(2 · 0,5) = 1 ± 1 ⇒ x₁ = 2; x₂ = 0"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the row type's
// namespace. Without it a failing row would be printed as raw bytes.
void PrintTo(const NotationRow& row, std::ostream* out)
{
    *out << row.texts[0] << " | " << row.texts[1] << " | " << row.texts[2] << " " << static_cast<int>(row.inequality)
         << ", " << row.title;
}

class Notation : public ::testing::TestWithParam<NotationRow> {};

// For 2, −3, −1 the discriminant is 9 + 8 = 17, which is no square, so the roots stay as (3 ±
// √17)/4; for 1, −5, 6 it is 1 and the step goes on to x₁ = 3 and x₂ = 2.
TEST_P(Notation, IsTheCzechSchoolsWay)
{
    const NotationRow& row = GetParam();
    const Working working = work(row.group, row.texts, numbers, row.inequality);
    EXPECT_EQ(stepText(working, row.title), row.expected);
}

INSTANTIATE_TEST_SUITE_P(HandChecked, Notation, ::testing::ValuesIn(notationRows));

// A front end that shows some steps (the worksheet's answers) finds them by
// their kind, in the order of the working.
TEST(Notation, StepsCarryTheirKinds)
{
    std::vector<StepKind> kinds;
    // The loop may run over a member of the temporary result because binding to a data member
    // keeps the whole object alive until the loop ends.
    for (const Step& step : work(Group::Coefficients, {"2", "-3", "-1"}, numbers, Inequality::Less).steps)
        kinds.push_back(step.kind);
    // The vertex and the check take two steps each, so a kind does not identify a single step. The
    // two inequality steps come last and are there because a sign was given.
    EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::Equation, StepKind::Discriminant, StepKind::RootOfDiscriminant,
                                            StepKind::Roots, StepKind::RootCount, StepKind::Decimals, StepKind::Vertex,
                                            StepKind::Vertex, StepKind::VertexForm, StepKind::Factored, StepKind::Check,
                                            StepKind::Check, StepKind::Inequality, StepKind::InequalitySolution}));
    // The vector is reused, so it is emptied before the next working; otherwise front() would
    // still show the first working's equation.
    kinds.clear();
    for (const Step& step : work(Group::Roots, {"3", "-2", "2"}, numbers).steps)
        kinds.push_back(step.kind);
    ASSERT_FALSE(kinds.empty());
    // A working from roots begins by multiplying out the product, before the equation it leads to.
    EXPECT_EQ(kinds.front(), StepKind::FromRoots);
    kinds.clear();
    for (const Step& step : work(Group::Coefficients, {"1", "1E-2000", "1"}, numbers).steps)
        kinds.push_back(step.kind);
    // When a coefficient is too long for exact arithmetic, the working shrinks to a notice and the
    // decimals.
    EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::NotExact, StepKind::Decimals}));
}

TEST(Notation, RendersTheSameStepsInEveryFormat)
{
    // One working is rendered several times, so a difference between formats can come from the
    // renderer alone.
    const Working working = work(Group::Coefficients, {"2", "-3", "-1"}, numbers, Inequality::GreaterOrEqual);
    const std::string latexText = render(working, Format::Latex);
    // The braces around the comma keep LaTeX from setting a space after it, as it would after
    // punctuation.
    EXPECT_NE(latexText.find("x_{1{,}2} = \\frac{-b \\pm \\sqrt{D}}{2a}"), std::string::npos) << latexText;
    // For "≥" the interval is closed at the root, hence the angle bracket there and a round one at
    // infinity.
    EXPECT_NE(latexText.find("(-\\infty;\\,\\frac{3 - \\sqrt{17}}{4}\\rangle"), std::string::npos) << latexText;
    const std::string mathmlText = render(working, Format::Mathml);
    EXPECT_NE(
        mathmlText.find(
            "<mfrac><mrow><mn>3</mn><mo form=\"infix\">±</mo><msqrt><mn>17</mn></msqrt></mrow><mn>4</mn></mfrac>"),
        std::string::npos)
        << mathmlText;
    const std::string spokenText = render(working, Format::Spoken);
    EXPECT_NE(spokenText.find("Diskriminant: D rovná se b na druhou minus 4 a c"), std::string::npos) << spokenText;
    EXPECT_NE(spokenText.find("odmocnina z 17"), std::string::npos) << spokenText;
    // One line (or row) a step in every format.
    std::size_t lines = 0;
    // Adds one for each newline, so the last step must end with a newline too for the count to
    // equal the number of steps.
    for (char ch : render(working, Format::Spoken))
        lines += ch == '\n';
    EXPECT_EQ(lines, working.steps.size());
}

// A number text with the verdict expected from the exact reader.
struct ReadingRow {
    const char* text;
    // Separates a text that is no number at all from one that is a number but too long to be
    // worked with exactly; the two must not be mixed up, as the model may still read the second
    // kind.
    Reading reading;
    // Compared when the reading is Number; in the other rows the 0 is a filler.
    Rational value;
};

// The size limit applies to the value and not to the exponent as written: 0,1E-399 is 1/10^400 and
// is accepted, while 1E-401 is too long. The exponent of twenty nines would not fit a 64-bit
// integer and must still come out as too long. A lone comma reads as 0, but a lone sign is
// unreadable.
const ReadingRow readingRows[] = {
    {"1,5", Reading::Number, Rational(3, 2)},
    {"1.5", Reading::Number, Rational(3, 2)},
    {"  -2,5E-3 ", Reading::Number, Rational(-1, 400)},
    {"+7e2", Reading::Number, Rational(700)},
    {",5", Reading::Number, Rational(1, 2)},
    {"5,", Reading::Number, Rational(5)},
    {",", Reading::Number, Rational(0)},
    {"-0", Reading::Number, Rational(0)},
    {"0,000", Reading::Number, Rational(0)},
    {"1000000000000000000000000", Reading::Number, Rational(Integer("1000000000000000000000000"))},
    {"0,1E-399", Reading::Number, Rational(Integer(1), Integer("1" + std::string(400, '0')))},
    {"1E401", Reading::TooLong, 0},
    {"1E-401", Reading::TooLong, 0},
    {"1E99999999999999999999", Reading::TooLong, 0},
    {"1234567890123456789012345678901234567890123456789012345678901", Reading::TooLong, 0},
    {"abc", Reading::Unreadable, 0},
    {"", Reading::Unreadable, 0},
    {"-", Reading::Unreadable, 0},
    {"1E", Reading::Unreadable, 0},
    {"1,2,3", Reading::Unreadable, 0},
    {"1 2", Reading::Unreadable, 0},
    {"0x10", Reading::Unreadable, 0},
};

// Shows the text in quotes, so that blanks and the empty text are visible in a failure message.
void PrintTo(const ReadingRow& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class ExactReadingTable : public ::testing::TestWithParam<ReadingRow> {};

TEST_P(ExactReadingTable, ReadsTheProgramsGrammarExactly)
{
    const ReadingRow& row = GetParam();
    const ExactReading reading = readExact(row.text);
    EXPECT_EQ(reading.reading, row.reading);
    // The value means something after a successful reading alone, so rejected texts are checked by
    // their verdict.
    if (row.reading == Reading::Number) {
        EXPECT_EQ(reading.value, row.value) << reading.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ExactReadingTable, ::testing::ValuesIn(readingRows));

// The exact reader accepts what the model's reader accepts, with either separator.
TEST(ExactReading, AcceptsWhatTheModelAccepts)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing text
    // turns up again on the next run.
    std::mt19937 random(30);
    const std::string alphabet = "0123456789,.eE+- ";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths run from 0 to 8. Such short texts over a small alphabet often come close to
        // valid numbers, which tests the grammar better than long noise would.
        const int length = static_cast<int>(random() % 9);
        for (int index = 0; index < length; ++index)
            text += alphabet[random() % alphabet.size()];
        const ExactReading reading = readExact(text);
        // The model's reader is set up for the comma, while the exact one takes both separators,
        // so points are changed for the model's copy; "1.2,3" becomes "1,2,3" and has to be
        // refused by both.
        std::string withComma = text;
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        const bool modelReads = numbers.parse(withComma).has_value();
        // Texts that are too long are left out because the two readers may rightly differ there:
        // the model reads 1E-2000, which the exact reader turns down.
        if (reading.reading != Reading::TooLong) {
            EXPECT_EQ(reading.reading == Reading::Number, modelReads) << '"' << text << '"';
        }
    }
}

TEST(SizeLimit, LongExactFormsGiveWayToTheDecimals)
{
    // The coefficients themselves are within the exact range; it is the formula for the roots that
    // grows too long to show, so that step alone is checked for the replacement text.
    const Working working =
        work(Group::Coefficients, {"123456789012345", "987654321098765", "1"}, numbers, Inequality::Greater);
    EXPECT_EQ(stepText(working, "Kořeny"), std::string("x₁,₂ = ") + tooLongText);
    // x₁ is about −c/b, close to −1E-15, and is shown as 0; x₂ is about −8,00000007 and is shown
    // as −8. These are the main window's rounded texts and not exact values.
    EXPECT_EQ(stepText(working, "Desetinná"),
              "D = 9,75461057985062E29; √D = 987654321098765; x₁ = 0; x₂ = -8; xᵥ = -4; yᵥ = -1,97530866019754E15");
    // size() counts bytes, and signs such as "−" or "√" take three of them in UTF-8, so the bound
    // is stricter than 400 characters.
    for (const Step& step : working.steps)
        EXPECT_LT(plainText(step.formula).size(), 400U) << plainText(step.formula);
}

TEST(SizeLimit, NumbersBeyondTheExactRangeKeepOnlyTheDecimals)
{
    // The model reads 1E-2000 (it underflows to 0 when stored); its exact
    // form has 2,000 digits.
    const Working working = work(Group::Coefficients, {"1", "1E-2000", "1"}, numbers);
    EXPECT_FALSE(working.exact.computed);
    // An assertion rather than an expectation, because the next line reads the second step and
    // must not run if there are fewer.
    ASSERT_EQ(working.steps.size(), 2U);
    EXPECT_EQ(working.steps[1].title, "Desetinná čísla (hlavní okno)");
}

TEST(Fault, TheModelsFaultIsReportedAndTheExactStepsGoOn)
{
    // b² = 1E400 lies beyond the 64-bit range the model stores D in.
    const Working working = work(Group::Coefficients, {"1", "1E200", "1"}, numbers);
    // The fault carries the bare message without a full stop; that is added for the error box.
    EXPECT_EQ(working.fault, "Přetečení reálného čísla");
    EXPECT_EQ(stepText(working, "Desetinná"), "Přetečení reálného čísla");
    // The exact discriminant is 10^400 − 4. The final −4 would vanish in any floating-point format
    // of usual size, so the equality shows that the exact part does not rest on the model's
    // numbers.
    EXPECT_EQ(working.exact.discriminant, Rational(Integer("1" + std::string(400, '0')) - 4));
}

TEST(Fields, UnreadableTextsSettleAsInTheMainWindow)
{
    // The unreadable "abc" settles to a = 1 instead of ending the working; the zero b then drops
    // out of the equation, leaving x² − 4 = 0.
    const Working working = work(Group::Coefficients, {"abc", "0", "-4"}, numbers);
    EXPECT_EQ(working.exact.a, 1);
    EXPECT_EQ(stepText(working, "Rovnice"), "x² − 4 = 0");
}

// The decimals of the working are the main window's texts, for the seeded
// kind of cases the wasm comparison uses: both groups, short and long
// numbers, texts at the notation's switches and texts that are no number.
TEST(Decimals, EqualTheMainWindowsTexts)
{
    // Chosen around changes of notation and limits: 1E-4 against 1E-5, 1E15 against 1E16, numbers
    // with more digits than the window shows, extreme exponents, and texts that are no number.
    const char* const edgeTexts[] = {"0",
                                     "-0",
                                     "1",
                                     "-1",
                                     "2,5",
                                     "0,001",
                                     "1E-4",
                                     "1E-5",
                                     "1E15",
                                     "1E16",
                                     "1E19",
                                     "-1E19",
                                     "1E300",
                                     "-1E-300",
                                     "",
                                     "abc",
                                     ",5",
                                     "5,",
                                     "0,1",
                                     "99999999999999999999",
                                     "123456789012345678"};
    std::mt19937 random(2026);
    // About one text in three comes from the table above; the rest are made up of digits, with an
    // optional sign and comma.
    auto randomText = [&]() -> std::string {
        if (random() % 3 == 0)
            return edgeTexts[random() % std::size(edgeTexts)];
        std::string text = random() % 2 ? "-" : "";
        // Short numbers of one to three digits are the more frequent case, and the others have up
        // to 18.
        const unsigned digits = 1 + random() % (random() % 3 ? 3 : 18);
        for (unsigned index = 0; index < digits; ++index)
            text += static_cast<char>('0' + random() % 10);
        // The comma always falls between two digits: for "-123" the position is 3 or 2, giving
        // "-12,3" or "-1,23". Requiring more than one digit also keeps the remainder from dividing
        // by zero.
        if (random() % 2 && digits > 1)
            text.insert(text.size() - 1 - random() % (digits - 1), ",");
        return text;
    };
    // One session serves all rounds, as one window would, so the three fields of the group are
    // typed anew before each computation.
    session::Session session(numbers);
    session.start();
    int faults = 0;
    for (int round = 0; round < 600; ++round) {
        const bool fromRoots = round % 2 == 0;
        const FieldTexts texts{randomText(), randomText(), randomText()};
        // Stepping from the first field relies on the enumerators of a group standing next to each
        // other in the order of FieldTexts; reordering them would type values into the wrong
        // fields.
        const auto first = fromRoots ? session::Field::RootX1 : session::Field::A;
        for (int index = 0; index < 3; ++index)
            session.typeField(static_cast<session::Field>(static_cast<int>(first) + index), texts[index]);
        const session::Effects effects = fromRoots ? session.computeFromRoots() : session.computeFromCoefficients();
        const Working working = work(fromRoots ? Group::Roots : Group::Coefficients, texts, numbers);
        const session::MainWindowState& shown = session.state().main;
        // The session does not throw on a fault but returns a Report effect, so the effects are
        // searched for one.
        const bool faulted = std::any_of(effects.begin(), effects.end(), [](const session::Effect& effect) {
            return effect.kind == session::Effect::Kind::Report;
        });
        SCOPED_TRACE(texts[0] + " | " + texts[1] + " | " + texts[2]);
        if (faulted) {
            ++faults;
            // The working keeps the bare message and the session the finished box text, so the
            // first is passed through errorBoxText before comparing. The report is expected to be
            // the last effect.
            EXPECT_EQ(session::errorBoxText(working.fault), effects.back().message);
            // After a fault the comparison ends with the message; the result texts are compared
            // for rounds that were computed to the end.
            continue;
        }
        EXPECT_EQ(working.discriminantText, shown.discriminantValue);
        // The window's text carries the prefix "D = " and the working's does not. An empty text
        // stays empty, without a lone prefix.
        EXPECT_EQ(working.rootOfDiscriminantText.empty() ? "" : "D = " + working.rootOfDiscriminantText,
                  shown.radicalText);
        EXPECT_EQ(working.root1Text, shown.root1);
        EXPECT_EQ(working.root2Text, shown.root2);
        EXPECT_EQ(working.vertexXText, shown.vertexX);
        EXPECT_EQ(working.vertexYText, shown.vertexY);
    }
    // Guards the test itself: if the random texts stopped causing faults, the branch above would
    // pass without having compared a single message.
    EXPECT_GT(faults, 0);  // the faults' messages were compared too
}

}  // namespace
}  // namespace parabola::working
