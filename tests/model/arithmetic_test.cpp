/*
 * Checks how 80-bit arithmetic behaves at its limits: which operations raise an ArithmeticFault,
 * of what kind and with what message, and which results pass silently. A table of computations
 * goes through faultOf, which turns a caught fault into an optional kind, so a missing fault and a
 * wrong one fail the same comparison. The remaining tests pin rounding, truncation and the exact
 * point where narrowing to 64 bits overflows.
 */
#include "arithmetic.h"

#include "casename.h"
#include "extremes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

using namespace parabola;

namespace {

// Runs an operation and returns the kind of fault it raised, checking that
// the message is the Czech one the error box shows.
template <typename Operation>
std::optional<FaultKind> faultOf(Operation operation)
{
    try {
        operation();
    } catch (const ArithmeticFault& fault) {
        // The message checks do not stop the function, so the kind is still returned and a wrong
        // text and a wrong kind show up as separate failures.
        switch (fault.kind()) {
        case FaultKind::DivisionByZero:
            EXPECT_STREQ(fault.what(), "Dělení nulou");
            break;
        case FaultKind::InvalidOperation:
            EXPECT_STREQ(fault.what(), "Neplatná operace s reálným číslem");
            break;
        case FaultKind::Overflow:
            EXPECT_STREQ(fault.what(), "Přetečení reálného čísla");
            break;
        }
        return fault.kind();
    }
    // Reached only when nothing was thrown; an exception of another type passes through and fails
    // the test.
    return std::nullopt;
}

// One computation each, and the fault it raises; none for underflow, which
// the arithmetic lets through as zero or a denormal.
struct FaultCase {
    const char* name;
    std::function<void()> computation;
    std::optional<FaultKind> fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase; without it a failure would dump the raw bytes of the struct.
void PrintTo(const FaultCase& testCase, std::ostream* out) { *out << testCase.name; }

// The 80-bit format has a 64-bit significand, so 2^63 + 1 is held exactly and -9223372036854775809
// is really one below INT64_MIN instead of rounding onto it.
const FaultCase faultCases[] = {
    {"one_by_zero", [] { (void)(Ext(1) / Ext(0)); }, FaultKind::DivisionByZero},
    {"minus_one_by_minus_zero", [] { (void)(Ext(-1) / Ext(-0.0L)); }, FaultKind::DivisionByZero},
    {"zero_by_zero", [] { (void)(Ext(0) / Ext(0)); }, FaultKind::InvalidOperation},
    {"largest_times_two", [] { (void)(parabola::testsupport::largestExt() * Ext(2)); }, FaultKind::Overflow},
    {"largest_plus_largest", [] { (void)(parabola::testsupport::largestExt() + parabola::testsupport::largestExt()); },
     FaultKind::Overflow},
    {"minus_largest_minus_largest",
     [] { (void)(-parabola::testsupport::largestExt() - parabola::testsupport::largestExt()); }, FaultKind::Overflow},
    {"narrowing_beyond_double", [] { (void)narrow(Ext(1e309L)); }, FaultKind::Overflow},
    {"truncating_two_to_the_63", [] { (void)truncToInt64(Ext(9223372036854775808.0L)); }, FaultKind::InvalidOperation},
    {"truncating_below_minus_two_to_the_63", [] { (void)truncToInt64(Ext(-9223372036854775809.0L)); },
     FaultKind::InvalidOperation},
    {"truncating_infinity", [] { (void)truncToInt64(Ext(-std::numeric_limits<long double>::infinity())); },
     FaultKind::InvalidOperation},
    {"truncating_nan", [] { (void)truncToInt64(Ext(std::numeric_limits<long double>::quiet_NaN())); },
     FaultKind::InvalidOperation},
    {"prepared_divisor_one_by_zero", [] { (void)ExtDivisor(Ext(0)).divide(Ext(1)); }, FaultKind::DivisionByZero},
    {"prepared_divisor_zero_by_zero", [] { (void)ExtDivisor(Ext(-0.0L)).divide(Ext(0)); }, FaultKind::InvalidOperation},
    {"prepared_divisor_overflow", [] { (void)ExtDivisor(Ext(0.5L)).divide(parabola::testsupport::largestExt()); },
     FaultKind::Overflow},
    {"prepared_divisor_underflow", [] { (void)ExtDivisor(Ext(4)).divide(parabola::testsupport::smallestExt()); },
     std::nullopt},
    {"rounding_below_minus_two_to_the_63", [] { (void)roundToInt64(Ext(-9223372036854775809.0L)); },
     FaultKind::InvalidOperation},
    {"root_of_minus_one", [] { (void)sqrtExt(Ext(-1)); }, FaultKind::InvalidOperation},
    {"logarithm_of_zero", [] { (void)truncatedLog10(Ext(0)); }, FaultKind::InvalidOperation},
    {"ten_to_the_5000", [] { (void)powerOfTen(5000); }, FaultKind::Overflow},
    {"whole_number_test_beyond_64_bits", [] { (void)isWholeNumber(Ext(1e19L)); }, FaultKind::InvalidOperation},
    {"underflow_of_the_smallest_denormal", [] { (void)(parabola::testsupport::smallestExt() / Ext(4)); }, std::nullopt},
};

class CheckedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckedFault, RaisesItsKind) { EXPECT_EQ(faultOf(GetParam().computation), GetParam().fault); }

INSTANTIATE_TEST_SUITE_P(Table, CheckedFault, ::testing::ValuesIn(faultCases), parabola::testsupport::CaseName());

TEST(CheckedArithmetic, UnderflowAndInexactStaySilent)
{
    EXPECT_EQ(narrow(Ext(1e-400L)), 0.0);
    EXPECT_EQ(narrow(Ext(1) / Ext(3)), 1.0 / 3.0);
    EXPECT_EQ(truncToInt64(Ext(-9223372036854775808.0L)), INT64_MIN);
    EXPECT_EQ(truncToInt64(Ext(-2.9L)), -2);
    EXPECT_EQ(truncToInt64(Ext(-0.5L)), 0);
    EXPECT_EQ(truncToInt64(Ext(9223372036854775807.0L)), INT64_MAX);
    // Numbers just under 2^63 have a last place of 0.5 in 80 bits, so this value is exact and
    // drops its half toward zero, to -(2^63 - 1) and not to INT64_MIN.
    EXPECT_EQ(truncToInt64(Ext(-9223372036854775807.5L)), -INT64_MAX);
    // Halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(roundToInt64(Ext(2.5L)), 2);
    EXPECT_EQ(roundToInt64(Ext(3.5L)), 4);
    EXPECT_EQ(powerOfTen(-2), Ext(1) / Ext(100));
    EXPECT_TRUE(isWholeNumber(Ext(-12)));
    EXPECT_FALSE(isWholeNumber(Ext(2.5L)));
}

// Narrowing overflows exactly where rounding to 64 bits would give infinity:
// from the largest double plus half its last place upward.
TEST(CheckedArithmetic, NarrowingBoundary)
{
    // DBL_MAX has a last place of 2^971; this adds half of it, 2^970. The tie goes to the even
    // neighbour, 2^1024, which a double cannot hold.
    const Ext tie(0x1.fffffffffffff8p1023L);
    const Ext belowTie = tie - Ext(0x1p960);  // one 80-bit last place below
    EXPECT_EQ(narrow(belowTie), DBL_MAX);
    EXPECT_EQ(narrow(-belowTie), -DBL_MAX);
    EXPECT_EQ(narrow(Ext(DBL_MAX)), DBL_MAX);
    EXPECT_TRUE(fitsIn64Bits(belowTie));
    for (const Ext beyond : {tie, -tie, Ext(1e309L), Ext(-1e4000L), parabola::testsupport::largestExt()}) {
        // Halved because the ties themselves would turn into infinity when cast; the larger values
        // still print as infinity.
        SCOPED_TRACE(static_cast<double>(beyond.value() / 2));
        EXPECT_FALSE(fitsIn64Bits(beyond));
        EXPECT_EQ(faultOf([&] { return narrow(Ext(beyond)); }), FaultKind::Overflow);
    }
}

TEST(CheckedArithmetic, KeepsEightyBitIntermediates)
{
    // 1 + 2^-60 is lost in 64 bits but kept in 80.
    const Ext tiny(0x1p-60L);
    // The last place at 1 is 2^-52 in 64 bits but 2^-63 in 80; storing the sum as a double on the
    // way would make the difference 0.
    EXPECT_NE((Ext(1) + tiny) - Ext(1), Ext(0));
}

}  // namespace
