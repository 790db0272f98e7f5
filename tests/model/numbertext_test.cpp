/*
 * Checks NumberText in both directions: format writes a number with up to fifteen significant
 * digits, and parse reads a text into an optional 80-bit value. Tables fix the expected results
 * for notation, rounding and refused texts. RecentNumberTexts is compared with the plain formatter
 * over more values than it has slots. A last test sends random 64-bit values through format, parse
 * and format again and expects the same text.
 */
#include "numbertext.h"

#include "casename.h"
#include "extremes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using parabola::Ext;
using parabola::narrow;
using parabola::NumberText;
using parabola::RecentNumberTexts;

namespace {

const NumberText czech(",");

struct FormatCase {
    const char* name;
    // Held in 80 bits, so the rows that cast a double test its 64-bit error: the double nearest
    // 0.1 is about 0.1000000000000000056 and must still be written "0,1".
    Ext value;
    const char* text;
};

// Fixed notation for 0.d1d2... x 10^E with -3 <= E <= 15, exponent notation
// outside; 15 significant digits.
const FormatCase formatCases[] = {
    {"zero", 0.0L, "0"},
    {"negative zero", -0.0L, "0"},
    {"one", 1.0L, "1"},
    {"fraction", 2.5L, "2,5"},
    {"negative fraction", -0.25L, "-0,25"},
    {"ten thousandth is fixed (E=-3)", 0.0001L, "0,0001"},
    {"fixed just below E=-3 boundary", 0.000999L, "0,000999"},
    {"hundred thousandth is exponent (E=-4)", 0.00001L, "1E-5"},
    {"exponent with fraction", 1.5e-7L, "1,5E-7"},
    {"negative exponent form", -2.25e-9L, "-2,25E-9"},
    {"largest fixed (E=15)", 999999999999999.0L, "999999999999999"},
    {"ten to fifteen is exponent (E=16)", 1e15L, "1E15"},
    {"big exponent", 1.2345e300L, "1,2345E300"},
    {"sixteen digits round to fifteen", 1234567890123456.0L, "1,23456789012346E15"},
    {"fifteen nines carry to one", 0.9999999999999999L, "1"},
    {"fifteen nines carry across notation", 999999999999999.6L, "1E15"},
    {"fifteen nines carry in a fraction", 9.999999999999996L, "10"},
    {"sixteenth digit below five stays", 1.000000000000004L, "1"},
    {"sixteenth digit five rounds up", 1.000000000000005L, "1,00000000000001"},
    {"64-bit 0.1", static_cast<long double>(0.1), "0,1"},
    {"64-bit 0.01 neighbour", 0.010000000000000002L, "0,01"},
    {"discriminant of 1, -0.2, 0.01", 3.60836035530332e-18L, "3,60836035530332E-18"},
    {"smallest 64-bit subnormal", static_cast<long double>(4.9406564584124654e-324), "4,94065645841247E-324"},
    {"80-bit subnormal", parabola::testsupport::smallestExt(), "3,64519953188247E-4951"},
    {"largest 64-bit", static_cast<long double>(DBL_MAX), "1,79769313486232E308"},
};

// GoogleTest finds this by the argument's namespace and prints the row's name instead of its raw
// bytes.
void PrintTo(const FormatCase& testCase, std::ostream* out) { *out << testCase.name; }

class FormatTest : public testing::TestWithParam<FormatCase> {};

// Rounding comes before the choice of notation: 999999999999999.6 lies in the fixed range, but
// fifteen digits carry it to 10^15, so the expected text is "1E15".
TEST_P(FormatTest, WritesTheNumberText) { EXPECT_EQ(czech.format(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, FormatTest, testing::ValuesIn(formatCases), parabola::testsupport::CaseName());

TEST(Format, UsesTheGivenSeparator)
{
    EXPECT_EQ(NumberText(".").format(-1.5e-7L), "-1.5E-7");
    // This separator takes more than one byte in UTF-8, so it has to be handled as a string and
    // not as a single char.
    EXPECT_EQ(NumberText("٫").format(2.5L), "2٫5");
}

// Remembering gives the formatter's texts: also for values that share a
// remembered slot (more values than slots), on a second pass in the other
// order, and for the values it never remembers.
TEST(RecentTexts, AreTheFormattersTexts)
{
    const RecentNumberTexts recent(czech);
    std::vector<Ext> values;
    for (int index = 1; index <= 10000; ++index)
        values.push_back(Ext(index) * Ext(0.1L));
    for (Ext value :
         {Ext(0.0L), Ext(-0.0L), Ext(std::numeric_limits<long double>::infinity()),
          Ext(-std::numeric_limits<long double>::infinity()), Ext(std::numeric_limits<long double>::quiet_NaN()),
          parabola::testsupport::smallestExt(), -parabola::testsupport::largestExt()})
        values.push_back(value);
    for (int pass = 0; pass < 2; ++pass) {
        // Texts are compared, not values, so the NaN entry can be checked although NaN is unequal
        // to itself.
        for (Ext value : values)
            ASSERT_EQ(recent.format(value), czech.format(value)) << czech.format(value);
        std::reverse(values.begin(), values.end());
    }
    // -0 and +0 are equal values with other bits: both write "0".
    EXPECT_EQ(recent.format(-0.0L), "0");
}

struct ParseCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the 0 in the refused rows is a filler.
    long double value;
};

// Blanks around a number are accepted, but a tab or a newline is not. Underflow and overflow
// differ: "1e-99999" succeeds as 0, while "1e99999" fails. "1.5" fails because parse takes only
// its own separator, whereas readNumber accepts either mark.
const ParseCase parseCases[] = {
    {"1E3", true, 1000},       {"1e3", true, 1000},  {"  -2,5  ", true, -2.5L},
    {"+7", true, 7},           {"1,50", true, 1.5L}, {",", true, 0},
    {",5", true, 0.5L},        {"5,", true, 5},      {"-0", true, -0.0L},
    {"1,5E-7", true, 1.5e-7L}, {"2e+2", true, 200},  {"1E-400", true, 1e-400L},
    {"1e-99999", true, 0},     {"00012", true, 12},  {"", false, 0},
    {"   ", false, 0},         {"-", false, 0},      {"+", false, 0},
    {"--1", false, 0},         {"+-1", false, 0},    {"1,2,3", false, 0},
    {"1.5", false, 0},         {"1 000", false, 0},  {"nan", false, 0},
    {"inf", false, 0},         {"-INF", false, 0},   {"1e", false, 0},
    {"1e+", false, 0},         {"e5", false, 0},     {"1e99999", false, 0},
    {"1E5000", false, 0},      {"0x10", false, 0},   {"\t1", false, 0},
    {"1\n", false, 0},         {"ěščř", false, 0},   {"1ž", false, 0},
    {"abc", false, 0},         {"x", false, 0},
};

TEST(Parse, TableOfTexts)
{
    for (const ParseCase& testCase : parseCases) {
        SCOPED_TRACE(testCase.text);
        const auto parsed = czech.parse(testCase.text);
        // ASSERT stops the whole table at a mismatch, so that an empty optional is never
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), testCase.ok);
        if (testCase.ok) {
            EXPECT_EQ(*parsed, testCase.value);
            // -0.0 equals 0.0, so only the sign bit shows that "-0" kept its sign.
            EXPECT_EQ(std::signbit(parsed->value()), std::signbit(testCase.value));
        }
    }
}

TEST(Parse, ControlCharactersAndEmbeddedNulFail)
{
    // The length 3 keeps the NUL inside the string; without it the text would end as "1", a valid
    // number. The literal is split because "\02" would be read as one octal escape.
    const std::string withNul("1\0"
                              "2",
                              3);
    EXPECT_FALSE(czech.parse(withNul));
    EXPECT_FALSE(czech.parse("\x01\x7f"));
    EXPECT_FALSE(czech.parse("\xff\xfe"));
}

TEST(Parse, LongTextsEndInLinearTime)
{
    const std::string ones(100000, '1');
    // The 1 stands at decimal place 100001, far below the smallest 80-bit value, so the text reads
    // as zero and is not refused.
    const std::string zerosThenOne = "0," + std::string(100000, '0') + "1";
    const std::string blanks(100000, ' ');
    const std::string exponent = "1e" + std::string(100000, '9');
    const std::string negativeExponent = "1e-" + std::string(100000, '9');
    // Linear: the binary's ctest timeout stops a quadratic scan of these.
    EXPECT_FALSE(czech.parse(ones));  // beyond the 80-bit range
    EXPECT_EQ(czech.parse(zerosThenOne), 0.0L);
    EXPECT_FALSE(czech.parse(blanks));
    EXPECT_FALSE(czech.parse(exponent));
    EXPECT_EQ(czech.parse(negativeExponent), 0.0L);
    EXPECT_FALSE(czech.parse(std::string(100000, ',')));
}

// Any 64-bit value written as number text reads back to a value that writes
// the same text again.
TEST(RoundTrip, RandomDoublesOfEveryMagnitude)
{
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    while (checked < 200000) {
        double value;
        const std::uint64_t pattern = bits(random);
        // Copying raw bits spreads the values over all exponents, subnormals included; a uniform
        // range of doubles would hardly reach the small magnitudes.
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value))
            continue;
        // Counted after the finite check, so skipped infinities and NaNs do not reduce the 200000
        // values tested.
        ++checked;
        const std::string text = czech.format(value);
        const auto parsed = czech.parse(text);
        ASSERT_TRUE(parsed) << text;
        char full[64];
        // Seventeen significant digits identify a double exactly, while the fifteen in text may be
        // shared by several doubles.
        std::snprintf(full, sizeof full, "%.17g", value);
        // The texts are compared because fifteen digits cannot restore every double. The next
        // check repeats this after narrowing to 64 bits, which must not change the text either.
        ASSERT_EQ(czech.format(*parsed), text) << "value " << full;
        ASSERT_EQ(czech.format(narrow(*parsed)), text) << "value " << full;
    }
}

}  // namespace
