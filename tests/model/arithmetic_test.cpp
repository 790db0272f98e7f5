#include "arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>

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
    return std::nullopt;
}

TEST(CheckedArithmetic, FaultsByKind)
{
    const Ext huge(LDBL_MAX);
    EXPECT_EQ(faultOf([] { return Ext(1) / Ext(0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { return Ext(-1) / Ext(-0.0L); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { return Ext(0) / Ext(0); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([&] { return huge * Ext(2); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([&] { return huge + huge; }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([&] { return -huge - huge; }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { return narrow(Ext(1e309L)); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { return truncToInt64(Ext(9223372036854775808.0L)); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { return roundToInt64(Ext(-9223372036854775809.0L)); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { return sqrtExt(Ext(-1)); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { return log10Ext(Ext(0)); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { return powerOfTen(5000); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { return isWholeNumber(Ext(1e19L)); }), FaultKind::InvalidOperation);
}

TEST(CheckedArithmetic, UnderflowAndInexactStaySilent)
{
    EXPECT_EQ(faultOf([] { return Ext(LDBL_TRUE_MIN) / Ext(4); }), std::nullopt);
    EXPECT_EQ(narrow(Ext(1e-400L)), 0.0);
    EXPECT_EQ(narrow(Ext(1) / Ext(3)), 1.0 / 3.0);
    EXPECT_EQ(truncToInt64(Ext(-9223372036854775808.0L)), INT64_MIN);
    EXPECT_EQ(truncToInt64(Ext(-2.9L)), -2);
    EXPECT_EQ(roundToInt64(Ext(2.5L)), 2);
    EXPECT_EQ(roundToInt64(Ext(3.5L)), 4);
    EXPECT_EQ(powerOfTen(-2).value(), 1.0L / 100.0L);
    EXPECT_TRUE(isWholeNumber(Ext(-12)));
    EXPECT_FALSE(isWholeNumber(Ext(2.5L)));
}

// Narrowing overflows exactly where rounding to 64 bits would give infinity:
// from the largest double plus half its last place upward.
TEST(CheckedArithmetic, NarrowingBoundary)
{
    const long double tie = 0x1.fffffffffffff8p1023L;
    const long double belowTie = std::nextafter(tie, 0.0L);
    EXPECT_EQ(narrow(Ext(belowTie)), DBL_MAX);
    EXPECT_EQ(narrow(Ext(-belowTie)), -DBL_MAX);
    EXPECT_EQ(narrow(Ext(static_cast<long double>(DBL_MAX))), DBL_MAX);
    EXPECT_TRUE(fitsIn64Bits(belowTie));
    for (const long double beyond : {tie, -tie, 1e309L, -1e4000L, LDBL_MAX}) {
        SCOPED_TRACE(static_cast<double>(beyond / 2));
        EXPECT_FALSE(fitsIn64Bits(beyond));
        EXPECT_EQ(faultOf([&] { return narrow(Ext(beyond)); }), FaultKind::Overflow);
    }
}

TEST(CheckedArithmetic, KeepsEightyBitIntermediates)
{
    // 1 + 2^-60 is lost in 64 bits but kept in 80.
    const Ext tiny(0x1p-60L);
    EXPECT_NE((Ext(1) + tiny) - Ext(1), Ext(0));
}

}  // namespace
