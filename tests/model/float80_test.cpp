#include "float80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace parabola;

namespace {

constexpr bool nativeIsX87 = std::numeric_limits<long double>::digits == 64;

// The ten bytes of an x87 value: significand, then sign and exponent.
long double toNative(Float80 value)
{
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.significand();
    const std::uint16_t signAndExponent = value.signAndExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

Float80 fromNative(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return Float80::fromBits(signAndExponent, significand);
}

bool sameBits(Float80 lhs, Float80 rhs)
{
    return lhs.signAndExponent() == rhs.signAndExponent() && lhs.significand() == rhs.significand();
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string hex(Float80 value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", value.signAndExponent(),
                  static_cast<unsigned long long>(value.significand()));
    return text;
}

// Consecutive positive finite values have consecutive ordinals.
using float80_detail::U128;

U128 ordinalOf(long double value)
{
    const Float80 bits = fromNative(value);
    const int exponent = bits.signAndExponent() & 0x7FFF;
    return exponent ? (static_cast<U128>(exponent) << 63) + (bits.significand() & ~Float80::integerBit)
                    : static_cast<U128>(bits.significand());
}

long double fromOrdinal(U128 ordinal)
{
    const auto exponent = static_cast<std::uint16_t>(ordinal >> 63);
    const auto low = static_cast<std::uint64_t>(ordinal) & ~Float80::integerBit;
    return toNative(Float80::fromBits(exponent, exponent ? low | Float80::integerBit : low));
}

// --- Operands ------------------------------------------------------------------

using Rng = std::mt19937_64;

int uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// A canonical encoding: the integer bit is set exactly when the exponent is not 0.
Float80 encoded(Rng& rng, int exponent, std::uint64_t significand)
{
    const std::uint16_t sign = (rng() & 1) ? 0x8000 : 0;
    significand = exponent == 0 ? significand >> 1 : significand | Float80::integerBit;
    return Float80::fromBits(static_cast<std::uint16_t>(sign | exponent), significand);
}

// Significands with few bits set, so that products and sums land on ties.
std::uint64_t shortSignificand(Rng& rng) { return rng() & ~((1ull << uniform(rng, 1, 40)) - 1); }

const Float80 edgeValues[] = {
    Float80(0),
    -Float80(0),
    Float80(1),
    Float80(-1),
    Float80::fromBits(0x7FFF, Float80::integerBit),                              // infinity
    Float80::fromBits(0xFFFF, Float80::integerBit),                              // -infinity
    Float80::fromBits(0xFFFF, Float80::integerBit | Float80::quietBit),          // the default NaN
    Float80::fromBits(0x7FFF, Float80::integerBit | Float80::quietBit),          // it, positive
    Float80::fromBits(0x7FFF, Float80::integerBit | Float80::quietBit | 0x123),  // quiet, with a payload
    Float80::fromBits(0x7FFF, Float80::integerBit | 0x123),                      // signalling, the same payload
    Float80::fromBits(0xFFFF, Float80::integerBit | 0x123),                      // and negative
    Float80::fromBits(0x7FFE, ~0ull),                                            // largest finite
    Float80::fromBits(0x0000, 1),                                                // smallest subnormal
    Float80::fromBits(0x0000, Float80::integerBit - 1),                          // largest subnormal
    Float80::fromBits(0x0001, Float80::integerBit),                              // smallest normal
};

// Random significand and sign with the exponent drawn from [low, high]; one
// draw after the other, so that every compiler makes the same sample.
Float80 drawn(Rng& rng, int low, int high, bool fewBits = false)
{
    const int exponent = uniform(rng, low, high);
    const std::uint64_t significand = fewBits ? shortSignificand(rng) : rng();
    return encoded(rng, exponent, significand);
}

// One value of each family the arithmetic treats differently.
Float80 operand(Rng& rng)
{
    switch (uniform(rng, 0, 7)) {
    case 0:  // anywhere in the range
        return drawn(rng, 0, 0x7FFE);
    case 1:  // near overflow
        return drawn(rng, 0x7FFE - 70, 0x7FFE);
    case 2:  // subnormal or just above
        return drawn(rng, 0, 70);
    case 3:  // short significands
        return drawn(rng, Float80::bias - 80, Float80::bias + 80, true);
    case 4:
        return edgeValues[uniform(rng, 0, std::size(edgeValues) - 1)];
    case 5:  // NaNs with random payloads, quiet or signalling
        return encoded(rng, 0x7FFF, (rng() | 1) >> uniform(rng, 0, 1));
    default:  // moderate magnitudes, as a graph has them
        return drawn(rng, Float80::bias - 80, Float80::bias + 80);
    }
}

// Two operands, often related: exponent gaps, exact ties, cancellation.
std::pair<Float80, Float80> operands(Rng& rng)
{
    const Float80 first = operand(rng);
    const int exponent = first.signAndExponent() & 0x7FFF;
    if (exponent == 0x7FFF || exponent == 0)
        return {first, operand(rng)};
    switch (uniform(rng, 0, 4)) {
    case 0: {  // exponent gap 0..130
        const int other = exponent - uniform(rng, 0, 130);
        return {first, encoded(rng, other < 0 ? 0 : other, uniform(rng, 0, 1) ? rng() : shortSignificand(rng))};
    }
    case 1: {  // the second is half a last place of the first, give or take a sticky bit
        const int other = exponent - 64 - uniform(rng, 0, 2);
        const std::uint64_t low = uniform(rng, 0, 1) ? 0 : rng() >> uniform(rng, 1, 63);
        return {first, encoded(rng, other < 1 ? 1 : other, Float80::integerBit | low)};
    }
    case 2: {  // cancellation: the same value give or take a few last places
        const std::uint64_t significand = first.significand() + (rng() >> uniform(rng, 40, 63));
        return {first, Float80::fromBits(first.signAndExponent() ^ 0x8000,
                                         significand < Float80::integerBit ? first.significand() : significand)};
    }
    default:
        return {first, operand(rng)};
    }
}

// --- The kinds of operations checked against the x87 --------------------------

// Returns the operands and both results when they differ, nothing otherwise.
using Check = std::string (*)(Rng&);

std::string differs(const char* what, std::initializer_list<Float80> inputs, Float80 soft, Float80 native)
{
    if (sameBits(soft, native))
        return {};
    std::ostringstream text;
    text << what << "(";
    for (const Float80 input : inputs)
        text << hex(input) << " ";
    text << ") = " << hex(soft) << ", the x87 gives " << hex(native);
    return text.str();
}

template <typename Soft, typename Native>
std::string binary(Rng& rng, const char* what, Soft soft, Native native)
{
    const auto [lhs, rhs] = operands(rng);
    return differs(what, {lhs, rhs}, soft(lhs, rhs), fromNative(native(toNative(lhs), toNative(rhs))));
}

template <typename Soft, typename Native>
std::string unary(Rng& rng, const char* what, Soft soft, Native native)
{
    const Float80 value = operand(rng);
    return differs(what, {value}, soft(value), fromNative(native(toNative(value))));
}

std::string compared(Rng& rng)
{
    auto [lhs, rhs] = operands(rng);
    if (uniform(rng, 0, 3) == 0)
        rhs = lhs;
    const long double a = toNative(lhs);
    const long double b = toNative(rhs);
    const bool agree = (lhs == rhs) == (a == b) && (lhs < rhs) == (a < b) && (lhs <= rhs) == (a <= b)
                       && (lhs > rhs) == (a > b) && (lhs >= rhs) == (a >= b) && (lhs != rhs) == (a != b);
    return agree ? std::string() : "compare(" + hex(lhs) + " " + hex(rhs) + ")";
}

// Doubles: random bits, and the narrowing boundaries (half a last place at
// the top, halves of the smallest subnormal).
std::string narrowed(Rng& rng)
{
    Float80 value = operand(rng);
    switch (uniform(rng, 0, 3)) {
    case 0: {
        const int exponent =
            uniform(rng, 0, 1) ? uniform(rng, 16383 + 1000, 16383 + 1025) : uniform(rng, 16383 - 1140, 16383 - 1000);
        value = encoded(rng, exponent, uniform(rng, 0, 1) ? shortSignificand(rng) : rng());
        break;
    }
    case 1: {
        const Float80 boundaries[] = {
            Float80::fromBits(0x43FE, 0xFFFFFFFFFFFFFC00),   // largest double plus half a last place
            Float80::fromBits(0x43FE, 0xFFFFFFFFFFFFFBFF),   // just below it
            Float80::fromBits(0x3BCC, Float80::integerBit),  // half the smallest subnormal double
            Float80::fromBits(0x3BCC, Float80::integerBit | 1),
            Float80::fromBits(0x3BCD, 0xC000000000000000),  // one and a half of it
            Float80::fromBits(0x3BCB, ~0ull),
        };
        value = boundaries[uniform(rng, 0, std::size(boundaries) - 1)];
        if (rng() & 1)
            value = -value;
        break;
    }
    default:
        break;
    }
    const double soft = static_cast<double>(value);
    const auto native = static_cast<double>(toNative(value));
    if (bitsOf(soft) == bitsOf(native))
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "double(%s) = %016llx, the x87 gives %016llx", hex(value).c_str(),
                  static_cast<unsigned long long>(bitsOf(soft)), static_cast<unsigned long long>(bitsOf(native)));
    return text;
}

std::string widened(Rng& rng)
{
    std::uint64_t bits = rng();
    if (uniform(rng, 0, 1))  // subnormal, infinite or NaN
        bits = (bits & 0x800FFFFFFFFFFFFFull) | (uniform(rng, 0, 1) ? 0 : 0x7FF0000000000000ull);
    const int shift = uniform(rng, 0, 1) ? uniform(rng, 0, 63) : 0;
    const double value = doubleOf(bits >> shift);
    return differs("from double", {}, Float80(value), fromNative(static_cast<long double>(value)));
}

std::string fromInteger(Rng& rng)
{
    const std::int64_t edges[] = {0,
                                  1,
                                  -1,
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::min() + 1};
    const std::int64_t value = uniform(rng, 0, 7) == 0 ? edges[uniform(rng, 0, std::size(edges) - 1)]
                                                       : static_cast<std::int64_t>(rng()) >> uniform(rng, 0, 63);
    const Float80 soft(value);
    const Float80 native = fromNative(static_cast<long double>(value));
    if (!sameBits(soft, native))
        return "from int64 " + std::to_string(value) + " = " + hex(soft) + ", the x87 gives " + hex(native);
    if (soft.toInt64() != value)
        return "toInt64 of " + hex(soft) + " is not " + std::to_string(value);
    return {};
}

std::string decimal(Rng& rng)
{
    Float80 value = abs(operand(rng));
    if (uniform(rng, 0, 3) == 0) {
        // Exact ties in the 18th digit: k + 1/2 and 10 k + 5 with 18-digit k.
        const auto k = static_cast<std::int64_t>(
            std::uniform_int_distribution<std::uint64_t>(100000000000000000, 999999999999999999)(rng));
        value = rng() & 1 ? Float80(k) + Float80(0.5) : Float80(k) * Float80(10) + Float80(5);  // both exact
    }
    if (!value.isFinite() || value == Float80(0))
        return {};
    const DecimalDigits soft = decimalDigits(value);
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.17Le", toNative(value));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%c.%.17se%+03d", soft.digits[0], soft.digits + 1, soft.exponent);
    if (std::strcmp(printed, expected) == 0)
        return {};
    return "digits of " + hex(value) + ": " + expected + ", printf gives " + printed;
}

// A positive value near 10^n for any n in range, or anywhere.
Float80 nearPowerOfTen(Rng& rng)
{
    if (uniform(rng, 0, 3) == 0)
        return abs(drawn(rng, 0, 0x7FFE));
    const int n = uniform(rng, -4950, 4932);
    const Float80 power = fromNative(std::strtold(("1e" + std::to_string(n)).c_str(), nullptr));
    // Up to 2^16 places away on either side: the rounding of the logarithm
    // reaches some 18000 at the top of the range.
    const auto places = static_cast<std::int64_t>(rng() >> uniform(rng, 48, 63));
    const U128 nearest = ordinalOf(toNative(power));
    const U128 ordinal = rng() & 1                             ? nearest + static_cast<U128>(places)
                         : nearest > static_cast<U128>(places) ? nearest - static_cast<U128>(places)
                                                               : 1;
    return fromNative(fromOrdinal(ordinal));
}

std::string logarithm(Rng& rng)
{
    const Float80 value = nearPowerOfTen(rng);
    if (!(value > Float80(0)) || !value.isFinite())
        return {};
    const int soft = truncatedLog10(value);
    const auto native = static_cast<int>(std::trunc(std::log10(toNative(value))));
    if (soft == native)
        return {};
    return "truncatedLog10(" + hex(value) + ") = " + std::to_string(soft) + ", glibc gives " + std::to_string(native);
}

struct OperationKind {
    const char* name;
    int samples;
    Check check;
};

const OperationKind operationKinds[] = {
    {"add", 200000, [](Rng& rng) { return binary(rng, "+", std::plus<Float80>(), std::plus<long double>()); }},
    {"subtract", 200000, [](Rng& rng) { return binary(rng, "-", std::minus<Float80>(), std::minus<long double>()); }},
    {"multiply", 150000,
     [](Rng& rng) { return binary(rng, "*", std::multiplies<Float80>(), std::multiplies<long double>()); }},
    {"divide", 150000, [](Rng& rng) { return binary(rng, "/", std::divides<Float80>(), std::divides<long double>()); }},
    {"sqrt", 60000,
     [](Rng& rng) {
         return unary(
             rng, "sqrt", [](Float80 x) { return sqrt(x); }, [](long double x) { return std::sqrt(x); });
     }},
    {"trunc", 30000,
     [](Rng& rng) {
         return unary(
             rng, "trunc", [](Float80 x) { return trunc(x); }, [](long double x) { return std::trunc(x); });
     }},
    {"rint", 30000,
     [](Rng& rng) {
         return unary(
             rng, "rint", [](Float80 x) { return rint(x); }, [](long double x) { return std::rint(x); });
     }},
    {"negate", 10000,
     [](Rng& rng) {
         return unary(
             rng, "-", [](Float80 x) { return -x; }, [](long double x) { return -x; });
     }},
    {"compare", 100000, compared},
    {"to double", 60000, narrowed},
    {"from double", 60000, widened},
    {"from int64", 30000, fromInteger},
    {"decimal digits", 20000, decimal},
    {"truncated log10", 20000, logarithm},
};

TEST(Float80Test, AgreesWithX87BitForBit)
{
    if (!nativeIsX87)
        GTEST_SKIP() << "no x87 long double to compare with; the hand-picked cases still run";
    Rng rng(20261217);
    for (const OperationKind& kind : operationKinds) {
        int mismatches = 0;
        for (int i = 0; i < kind.samples && mismatches < 5; ++i) {
            const std::string mismatch = kind.check(rng);
            if (!mismatch.empty()) {
                ADD_FAILURE() << kind.name << ": " << mismatch;
                ++mismatches;
            }
        }
    }
}

// The 128-bit product and quotient from 64-bit halves, which wasm32 computes
// with, against the compiler's 128-bit arithmetic: at the edges of the
// operands (where a quotient digit needs its corrections) and at random.
TEST(Float80Test, ProductAndQuotientByHalvesAreExact)
{
    const std::uint64_t edges[] = {0,
                                   1,
                                   0xFFFFFFFF,
                                   1ull << 32,
                                   Float80::integerBit,
                                   Float80::integerBit | 1,
                                   Float80::integerBit | 0xFFFFFFFF,
                                   0x80000000FFFFFFFF,
                                   0xFFFFFFFF00000000,
                                   0xFFFFFFFF80000000,
                                   ~0ull - 1,
                                   ~0ull};
    Rng rng(7);
    std::vector<std::uint64_t> operands(std::begin(edges), std::end(edges));
    for (int i = 0; i < 3000; ++i)
        operands.push_back(rng() >> (rng() & 1 ? 0 : uniform(rng, 0, 63)));
    const auto check = [](std::uint64_t a, std::uint64_t b, std::uint64_t c) {
        const float80_detail::Wide product = float80_detail::productByHalves(a, b);
        const U128 expected = static_cast<U128>(a) * b;
        ASSERT_EQ(product.high, static_cast<std::uint64_t>(expected >> 64)) << a << " * " << b;
        ASSERT_EQ(product.low, static_cast<std::uint64_t>(expected)) << a << " * " << b;
        // The quotient of (high, low) by a divisor with its top bit set that keeps it below 2^64.
        const std::uint64_t divisor = b | Float80::integerBit;
        const std::uint64_t high = a % divisor;
        const U128 numerator = (static_cast<U128>(high) << 64) | c;
        std::uint64_t remainder = 0;
        const std::uint64_t quotient = float80_detail::quotientByHalves(high, c, divisor, remainder);
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(numerator / divisor)) << high << ":" << c << " / " << divisor;
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(numerator % divisor)) << high << ":" << c << " / " << divisor;
        const std::uint64_t reciprocal = float80_detail::reciprocalOf(divisor);
        ASSERT_EQ(float80_detail::quotientByReciprocal(high, c, divisor, reciprocal, remainder),
                  static_cast<std::uint64_t>(numerator / divisor))
            << high << ":" << c << " / " << divisor << " by its reciprocal";
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(numerator % divisor))
            << high << ":" << c << " / " << divisor << " by its reciprocal";
    };
    for (const std::uint64_t a : edges)
        for (const std::uint64_t b : edges)
            for (const std::uint64_t c : edges) {
                check(a, b, c);
                check(b - 1, b, c);  // the largest numerator for the divisor
            }
    for (std::size_t i = 0; i + 2 < operands.size(); ++i)
        check(operands[i], operands[i + 1], operands[i + 2]);
}

// A divisor prepared once gives operator/'s quotient bit for bit, for every
// kind of operand (zeros, infinities, NaNs, subnormals, quotients that
// overflow or underflow) and on every processor.
TEST(Float80Test, PreparedDivisorGivesTheSameQuotients)
{
    Rng rng(32);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        const auto [dividend, divisor] = operands(rng);
        const Float80 expected = dividend / divisor;
        const Float80 prepared = dividend / Float80Divisor(divisor);
        if (!sameBits(prepared, expected)) {
            ADD_FAILURE() << hex(dividend) << " / " << hex(divisor) << " = " << hex(expected) << ", prepared "
                          << hex(prepared);
            ++mismatches;
        }
    }
}

// A zero term takes a short way through the sum: the signs of zero sums and
// the other term unchanged, subnormal or not.
TEST(Float80Test, SumsWithAZeroTerm)
{
    const Float80 zero(0), minusZero = -Float80(0), subnormal = Float80::fromBits(0, 0x123);
    const Float80 value(2.5), minusValue(-2.5);
    struct Sum {
        const char* name;
        Float80 result, expected;
    };
    const Sum sums[] = {
        {"0 + 0", zero + zero, zero},
        {"-0 + -0", minusZero + minusZero, minusZero},
        {"-0 + 0", minusZero + zero, zero},
        {"0 + -0", zero + minusZero, zero},
        {"-0 - 0", minusZero - zero, minusZero},
        {"0 - 0", zero - zero, zero},
        {"-0 - -0", minusZero - minusZero, zero},
        {"x + 0", value + zero, value},
        {"x - -0", value - minusZero, value},
        {"0 + x", zero + value, value},
        {"-0 - x", minusZero - value, minusValue},
        {"0 - -x", zero - minusValue, value},
        {"subnormal + 0", subnormal + zero, subnormal},
        {"0 - subnormal", zero - subnormal, -subnormal},
    };
    for (const Sum& sum : sums)
        EXPECT_TRUE(sameBits(sum.result, sum.expected))
            << sum.name << " = " << hex(sum.result) << ", expected " << hex(sum.expected);
}

// Where the C library's log10l stops truncating to J next to 10^J, found on
// the x87 for every power in range, and the values on both sides of it and of
// the power itself.
TEST(Float80Test, TruncatedLog10AgreesAroundEveryPowerOfTen)
{
    if (!nativeIsX87)
        GTEST_SKIP() << "no x87 log10l to compare with";
    const auto library = [](long double x) { return static_cast<int>(std::trunc(std::log10(x))); };
    int mismatches = 0;
    for (int power = -4950; power <= 4932 && mismatches < 5; ++power) {
        if (power == 0)
            continue;
        const U128 nearest = ordinalOf(std::strtold(("1e" + std::to_string(power)).c_str(), nullptr));
        // Into the reach: below 10^J for J > 0, above it for J < 0.
        const auto at = [&](std::int64_t places) {
            return fromOrdinal(power > 0 ? nearest - static_cast<U128>(places) : nearest + static_cast<U128>(places));
        };
        // A few places on the other side of the power, short of zero.
        std::int64_t reached = power > 0 || nearest > 4 ? -4 : 1 - static_cast<std::int64_t>(nearest);
        std::int64_t beyond = 1 << 16;
        ASSERT_EQ(library(at(reached)), power);
        ASSERT_NE(library(at(beyond)), power);
        while (beyond - reached > 1) {
            const std::int64_t middle = (reached + beyond) / 2;
            (library(at(middle)) == power ? reached : beyond) = middle;
        }
        for (const std::int64_t places :
             std::initializer_list<std::int64_t>{reached - 1, reached, beyond, beyond + 1, -2, -1, 0, 1, 2}) {
            const long double x = at(places);
            if (x > 0 && truncatedLog10(fromNative(x)) != library(x)) {
                ADD_FAILURE() << "truncatedLog10(" << hex(fromNative(x)) << ") = " << truncatedLog10(fromNative(x))
                              << ", glibc gives " << library(x);
                ++mismatches;
            }
        }
    }
}

// The exact decimal value of a whole number.
std::string exactInteger(long double value)
{
    std::vector<char> text(5000);
    std::snprintf(text.data(), text.size(), "%.0Lf", value);
    return text.data();
}

// |value - 10^n| in decimal, for the digits of a whole number next to 10^n.
std::string distanceFromPowerOfTen(std::string digits, int n)
{
    if (static_cast<int>(digits.size()) == n + 1) {
        digits.erase(0, 1);  // at or above 10^n: what follows the leading 1
    } else {
        // Below: 10^n - value = (10^n - 1 - value) + 1.
        for (char& digit : digits)
            digit = static_cast<char>('9' - digit + '0');
        std::size_t i = digits.size();
        while (i-- > 0 && digits[i] == '9')
            digits[i] = '0';
        if (i < digits.size())
            ++digits[i];
        else
            digits.insert(0, "1");
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

bool decimalLess(const std::string& lhs, const std::string& rhs)
{
    return lhs.size() != rhs.size() ? lhs.size() < rhs.size() : lhs < rhs;
}

// 10^n must be the nearest value; where glibc's powl is not, the exact
// distances printed by printf decide, and the n are listed.
TEST(Float80Test, PowersOfTenAreCorrectlyRounded)
{
    if (!nativeIsX87)
        GTEST_SKIP() << "no x87 powl to compare with";
    std::string misroundedByLibrary;
    int misroundings = 0;
    for (int n = 0; n <= 4933; ++n) {
        const Float80 soft = Float80::powerOfTen(n);
        const Float80 library = fromNative(std::pow(10.0L, static_cast<long double>(n)));
        if (sameBits(soft, library))
            continue;
        ASSERT_EQ(soft.signAndExponent(), library.signAndExponent()) << "10^" << n;
        ASSERT_EQ(std::max(soft.significand(), library.significand())
                      - std::min(soft.significand(), library.significand()),
                  1u)
            << "10^" << n << " = " << hex(soft) << ", powl gives " << hex(library);
        const std::string softDistance = distanceFromPowerOfTen(exactInteger(toNative(soft)), n);
        const std::string libraryDistance = distanceFromPowerOfTen(exactInteger(toNative(library)), n);
        EXPECT_TRUE(decimalLess(softDistance, libraryDistance))
            << "10^" << n << " = " << hex(soft) << " is not nearer than powl's " << hex(library);
        misroundedByLibrary += " " + std::to_string(n);
        ++misroundings;
    }
    std::printf("powl(10, n) is not correctly rounded for %d n:%s\n", misroundings, misroundedByLibrary.c_str());
}

// Results the x87 gave (from x87): they prove the type where there is none.
struct KnownResult {
    const char* name;
    Float80 (*compute)();
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

const Float80 smallestSubnormal = Float80::fromBits(0x0000, 1);
const Float80 smallestNormal = Float80::fromBits(0x0001, Float80::integerBit);
const Float80 largestFinite = Float80::fromBits(0x7FFE, ~0ull);
const Float80 twoToMinus64 = Float80::fromBits(0x3FBF, Float80::integerBit);

const KnownResult knownResults[] = {
    {"one_third", [] { return Float80(1) / Float80(3); }, 0x3FFD, 0xAAAAAAAAAAAAAAAB},
    {"sqrt_two", [] { return sqrt(Float80(2)); }, 0x3FFF, 0xB504F333F9DE6484},
    {"far_sum_tie_to_even", [] { return Float80(1) + twoToMinus64; }, 0x3FFF, 0x8000000000000000},
    {"far_sum_tie_to_even_up", [] { return Float80(1) + twoToMinus64 * Float80(2) + twoToMinus64; }, 0x3FFF,
     0x8000000000000002},
    {"tie_just_below_one", [] { return Float80(1) - twoToMinus64 / Float80(2); }, 0x3FFF, 0x8000000000000000},
    {"far_sum_sticky_up", [] { return Float80(1) + Float80::fromBits(0x3FBF, 0x8000000000000001); }, 0x3FFF,
     0x8000000000000001},
    {"far_difference_sticky", [] { return Float80(1) - Float80::fromBits(0x3FBE, 0x8000000000000001); }, 0x3FFE,
     0xFFFFFFFFFFFFFFFF},
    {"gap_130_sum",
     [] { return Float80::fromBits(0x3FFF, 0x8000000000000001) + Float80::fromBits(0x3F7D, 0xC000000000000000); },
     0x3FFF, 0x8000000000000001},
    {"nan_tie_takes_positive",
     [] { return Float80::fromBits(0xFFFF, 0xC000000000000000) + Float80::fromBits(0x7FFF, 0xC000000000000000); },
     0x7FFF, 0xC000000000000000},
    {"signalling_nan_quieted", [] { return Float80::fromBits(0x7FFF, 0x8000000000000001) * Float80(1); }, 0x7FFF,
     0xC000000000000001},
    {"subnormal_sum", [] { return smallestSubnormal + smallestSubnormal; }, 0x0000, 2},
    {"subnormals_to_normal", [] { return Float80::fromBits(0x0000, 0x7FFFFFFFFFFFFFFF) + smallestSubnormal; }, 0x0001,
     0x8000000000000000},
    {"largest_plus_half_place", [] { return largestFinite + Float80::fromBits(0x7FBE, Float80::integerBit); }, 0x7FFF,
     0x8000000000000000},
    {"largest_plus_below_half", [] { return largestFinite + Float80::fromBits(0x7FBD, ~0ull); }, 0x7FFE,
     0xFFFFFFFFFFFFFFFF},
    {"tenth_from_double", [] { return Float80(0.1); }, 0x3FFB, 0xCCCCCCCCCCCCD000},
    {"ten_to_27", [] { return Float80::powerOfTen(27); }, 0x4058, 0xCECB8F27F4200F3A},
    {"ten_to_28", [] { return Float80::powerOfTen(28); }, 0x405C, 0x813F3978F8940984},
    {"largest_times_two", [] { return largestFinite * Float80(2); }, 0x7FFF, 0x8000000000000000},
    {"largest_sqrt", [] { return sqrt(largestFinite); }, 0x5FFE, 0xFFFFFFFFFFFFFFFF},
    {"smallest_subnormal_halved", [] { return smallestSubnormal / Float80(2); }, 0x0000, 0},
    {"three_smallest_halved", [] { return smallestSubnormal * Float80(3) / Float80(2); }, 0x0000, 2},
    {"smallest_normal_halved", [] { return smallestNormal / Float80(2); }, 0x0000, 0x4000000000000000},
    {"smallest_normal_by_three", [] { return smallestNormal / Float80(3); }, 0x0000, 0x2AAAAAAAAAAAAAAB},
    {"zero_by_zero", [] { return Float80(0) / Float80(0); }, 0xFFFF, 0xC000000000000000},
    {"sqrt_minus_zero", [] { return sqrt(-Float80(0)); }, 0x8000, 0},
    {"rint_two_and_half", [] { return rint(Float80(2.5)); }, 0x4000, 0x8000000000000000},
    {"rint_minus_half", [] { return rint(Float80(-0.5)); }, 0x8000, 0},
    {"trunc_minus_2_7", [] { return trunc(Float80(-2.7)); }, 0xC000, 0x8000000000000000},
};

TEST(Float80Test, KnownResultsFromX87)
{
    for (const KnownResult& known : knownResults) {
        const Float80 result = known.compute();
        EXPECT_EQ(hex(result), hex(Float80::fromBits(known.signAndExponent, known.significand))) << known.name;
    }
}

// Narrowing to double at its boundaries (from x87).
struct KnownNarrowing {
    const char* name;
    Float80 value;
    std::uint64_t doubleBits;
};

const KnownNarrowing knownNarrowings[] = {
    {"largest_double_plus_half_place", Float80::fromBits(0x43FE, 0xFFFFFFFFFFFFFC00), 0x7FF0000000000000},
    {"half_smallest_subnormal", Float80::fromBits(0x3BCC, Float80::integerBit), 0},
    {"above_half_smallest_subnormal", Float80::fromBits(0x3BCC, Float80::integerBit | 1), 1},
    {"one_third", Float80::fromBits(0x3FFD, 0xAAAAAAAAAAAAAAAB), 0x3FD5555555555555},
};

TEST(Float80Test, KnownNarrowingsFromX87)
{
    for (const KnownNarrowing& known : knownNarrowings)
        EXPECT_EQ(bitsOf(static_cast<double>(known.value)), known.doubleBits) << known.name;
}

// Digits as "%.17Le" prints them and log10l truncates, for values as parsing
// gives them (from x87 and glibc).
struct KnownDecimal {
    const char* name;
    Float80 value;
    const char* digits;
    int exponent;
    int truncatedLog10;
};

const KnownDecimal knownDecimals[] = {
    {"tenth", Float80::fromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD), "100000000000000000", -1, -1},
    {"three_tenths", Float80::fromBits(0x3FFD, 0x999999999999999A), "300000000000000000", -1, 0},
    {"ten_to_27", Float80::fromBits(0x4058, 0xCECB8F27F4200F3A), "100000000000000000", 27, 27},
    {"tie_in_the_last_digit", Float80::fromBits(0x4037, 0xDB4DA5D31879A740), "123456789012345678", 17, 17},
    {"deep_subnormal", Float80::fromBits(0x0000, 7), "255163967231773222", -4950, -4949},
    {"largest", Float80::fromBits(0x7FFE, ~0ull), "118973149535723177", 4932, 4932},
    {"smallest_subnormal", Float80::fromBits(0x0000, 1), "364519953188247460", -4951, -4950},
    // The last value below 10^4932 whose log10l rounds up to 4932, where the
    // exact logarithm would truncate to 4931, and the value below it.
    {"reach_below_ten_to_4932", Float80::fromBits(0x7FFE, 0xD72CB2A95C7EBCE1), "999999999999999044", 4931, 4932},
    {"beyond_reach_below_ten_to_4932", Float80::fromBits(0x7FFE, 0xD72CB2A95C7EBCE0), "999999999999999044", 4931, 4931},
};

TEST(Float80Test, KnownDecimalsFromX87)
{
    for (const KnownDecimal& known : knownDecimals) {
        const DecimalDigits decimal = decimalDigits(known.value);
        EXPECT_EQ(std::string(decimal.digits, 18), known.digits) << known.name;
        EXPECT_EQ(decimal.exponent, known.exponent) << known.name;
        EXPECT_EQ(truncatedLog10(known.value), known.truncatedLog10) << known.name;
    }
}

}  // namespace
