/*
 * Checks how readNumber turns a typed text into an outcome, a text for the program's fields and an
 * optional value, with limits that depend on the role of the number. One table drives a
 * parameterised test under a decimal comma. Separate tests cover a decimal point as the separator
 * and the messages refusalMessage builds from an outcome and the typed text.
 */
#include "numberreading.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <string>

using parabola::NumberReading;
using parabola::NumberRole;
using parabola::NumberText;
using Outcome = parabola::NumberReading::Outcome;

namespace {

struct ReadingCase {
    const char* name;
    const char* typed;
    NumberRole role;
    Outcome outcome;
    // Empty in the refused rows, so the test also checks that a refusal hands back no text.
    const char* text;  // as the program's fields take it, under a decimal comma
};

constexpr auto coefficient = NumberRole::Coefficient;
constexpr auto leading = NumberRole::LeadingCoefficient;
constexpr auto value = NumberRole::Value;

// The role decides at the limits: "1e400" is a Number as a Value but OutOfRange as a Coefficient,
// and "1e-400" counts as a zero leading coefficient although 80 bits can hold it.
const ReadingCase readingCases[] = {
    {"integer", "6", coefficient, Outcome::Number, "6"},
    {"decimal comma", "1,5", leading, Outcome::Number, "1,5"},
    {"decimal point", "1.5", leading, Outcome::Number, "1,5"},
    {"blanks and sign kept", " -5 ", coefficient, Outcome::Number, " -5 "},
    {"exponent", "2,5E-3", coefficient, Outcome::Number, "2,5E-3"},
    {"lone mark reads as zero", ",", coefficient, Outcome::Number, ","},
    {"word", "abc", coefficient, Outcome::NotANumber, ""},
    {"empty", "", coefficient, Outcome::NotANumber, ""},
    {"lone sign", "-", coefficient, Outcome::NotANumber, ""},
    {"two marks", "1,5,2", coefficient, Outcome::NotANumber, ""},
    {"trailing letter", "3x", value, Outcome::NotANumber, ""},
    {"exponent without digits", "1e", coefficient, Outcome::NotANumber, ""},
    {"beyond 80 bits", "1e5000", value, Outcome::OutOfRange, ""},
    {"beyond 64 bits, fine as a value", "1e400", value, Outcome::Number, "1e400"},
    {"beyond 64 bits as a coefficient", "1e400", coefficient, Outcome::OutOfRange, ""},
    {"zero a", "0", leading, Outcome::ZeroLeading, ""},
    {"negative zero a", "-0,0", leading, Outcome::ZeroLeading, ""},
    {"a too small for 64 bits", "1e-400", leading, Outcome::ZeroLeading, ""},
    {"zero b", "0", coefficient, Outcome::Number, "0"},
};

class ReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, TakesOnlyWhatTheWindowsWouldKeep)
{
    const ReadingCase& row = GetParam();
    const NumberReading reading = readNumber(NumberText(","), row.typed, row.role);
    EXPECT_EQ(reading.outcome, row.outcome);
    EXPECT_EQ(reading.text, row.text);
    EXPECT_EQ(reading.value.has_value(), row.outcome == Outcome::Number);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingTest, testing::ValuesIn(readingCases), parabola::testsupport::CaseName());

TEST(ReadingTest, ReadsEitherMarkUnderAPointLocale)
{
    const NumberReading reading = readNumber(NumberText("."), "-2,25", NumberRole::Coefficient);
    // ASSERT ends the test here, because the value below is dereferenced and exists only for a
    // Number.
    ASSERT_TRUE(reading.isNumber());
    EXPECT_EQ(reading.text, "-2.25");
    // -2.25 has an exact binary form, so comparing for equality needs no tolerance.
    EXPECT_EQ(*reading.value, parabola::Ext(-2.25L));
}

TEST(ReadingTest, RefusalNamesTheTextAsTyped)
{
    EXPECT_EQ(refusalMessage(Outcome::NotANumber, "1.5x"), "„1.5x“ není číslo");
    EXPECT_EQ(refusalMessage(Outcome::OutOfRange, "1e5000"), "„1e5000“ je mimo rozsah čísel");
    EXPECT_EQ(refusalMessage(Outcome::ZeroLeading, "0"), "„0“: parabola potřebuje a ≠ 0");
    EXPECT_EQ(refusalMessage(Outcome::Number, "1"), "");
}

}  // namespace
