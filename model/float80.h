// The 80-bit extended format of the x87 in software: 64-bit significand with
// an explicit integer bit, 15-bit exponent biased by 16383, rounding to
// nearest with ties to even. For processors whose long double is something
// else; every result, infinities, NaNs and subnormals included, matches what
// the x87 gives. Knows nothing of the native long double.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>

// wasm32 passes and returns a struct through memory, where x86-64 and aarch64
// use two registers: there the hot operations are inlined into their callers
// outright, so that their operands stay in locals.
#if defined(__wasm__)
#define PARABOLA_FLOAT80_HOT __attribute__((always_inline)) inline
#else
#define PARABOLA_FLOAT80_HOT inline
#endif

namespace parabola {

namespace float80_detail {
// GCC and clang have it on x86-64 and aarch64; pedantic mode wants it marked.
__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

// A 128-bit product or quotient in two 64-bit halves. wasm32 and other 32-bit
// targets have 64-bit operations but run every 128-bit multiplication,
// division and variable shift through a runtime call; the hot paths below use
// only 64-bit ones there.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

#if defined(__x86_64__) || defined(__aarch64__)
constexpr bool nativeWideProduct = true;
#else
constexpr bool nativeWideProduct = false;
#endif

// a * b from four 32 x 32 -> 64 bit products.
constexpr Wide productByHalves(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t mask = 0xFFFFFFFF;
    const std::uint64_t lowLow = (a & mask) * (b & mask);
    const std::uint64_t lowHigh = (a & mask) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & mask);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);  // below 3 * 2^32
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & mask)};
}

PARABOLA_FLOAT80_HOT Wide product(std::uint64_t a, std::uint64_t b)
{
    if constexpr (nativeWideProduct) {
        const U128 wide = static_cast<U128>(a) * b;
        return {static_cast<std::uint64_t>(wide >> 64), static_cast<std::uint64_t>(wide)};
    } else {
        return productByHalves(a, b);
    }
}

// (high, low) / divisor with high < divisor and the top bit of the divisor
// set, so that the quotient fits 64 bits: two quotient digits of 32 bits, each
// estimated by a 64-bit division and corrected at most twice (long division
// with a normalised divisor, as Knuth's algorithm D does it).
constexpr std::uint64_t quotientByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                         std::uint64_t& remainder)
{
    constexpr std::uint64_t base = 1ull << 32;
    constexpr std::uint64_t mask = base - 1;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & mask;
    const auto digit = [&](std::uint64_t upper, std::uint64_t next) {
        // upper * 2^32 + next, upper < divisor, next < 2^32.
        std::uint64_t estimate = upper / divisorHigh;
        std::uint64_t rest = upper - estimate * divisorHigh;
        while (estimate >= base || estimate * divisorLow > ((rest << 32) | next)) {
            --estimate;
            rest += divisorHigh;
            if (rest >= base)
                break;
        }
        return estimate;
    };
    const std::uint64_t quotientHigh = digit(high, low >> 32);
    // What is left is below the divisor: the 64 bits wrap to it exactly.
    const std::uint64_t middle = ((high << 32) | (low >> 32)) - quotientHigh * divisor;
    const std::uint64_t quotientLow = digit(middle, low & mask);
    remainder = ((middle << 32) | (low & mask)) - quotientLow * divisor;
    return (quotientHigh << 32) | quotientLow;
}

// The reciprocal of a divisor with its top bit set: floor((2^128 - 1) /
// divisor) - 2^64, which quotientByReciprocal divides by with multiplications
// alone (Moeller and Granlund, "Improved division by invariant integers").
std::uint64_t reciprocalOf(std::uint64_t divisor);

// (high, low) / divisor with high < divisor and the top bit of the divisor
// set, as quotientByHalves gives it, from the divisor's reciprocal: an
// estimate from one product, corrected at most twice.
PARABOLA_FLOAT80_HOT std::uint64_t quotientByReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                                       std::uint64_t reciprocal, std::uint64_t& remainder)
{
    const Wide estimate = product(reciprocal, high);
    const std::uint64_t estimateLow = estimate.low + low;
    std::uint64_t quotient = estimate.high + high + 1 + (estimateLow < low);
    std::uint64_t rest = low - quotient * divisor;
    if (rest > estimateLow) {
        --quotient;
        rest += divisor;
    }
    if (rest >= divisor) [[unlikely]] {
        ++quotient;
        rest -= divisor;
    }
    remainder = rest;
    return quotient;
}

}  // namespace float80_detail

class Float80Divisor;

class Float80 {
public:
    constexpr Float80() = default;  // +0

    static constexpr Float80 fromBits(std::uint16_t signAndExponent, std::uint64_t significand)
    {
        Float80 result;
        result.signAndExponent_ = signAndExponent;
        result.significand_ = significand;
        return result;
    }
    constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    Float80(double value);                                             // NOLINT: exact, implicit on purpose
    Float80(int value) : Float80(static_cast<std::int64_t>(value)) {}  // NOLINT
    Float80(std::int64_t value);                                       // NOLINT
    explicit operator double() const;

    friend PARABOLA_FLOAT80_HOT Float80 operator+(Float80 lhs, Float80 rhs) { return add(lhs, rhs, false); }
    friend PARABOLA_FLOAT80_HOT Float80 operator-(Float80 lhs, Float80 rhs) { return add(lhs, rhs, true); }
    friend Float80 operator*(Float80 lhs, Float80 rhs);
    friend Float80 operator/(Float80 lhs, Float80 rhs);
    friend Float80 operator/(Float80 lhs, const Float80Divisor& rhs);
    Float80 operator-() const { return fromBits(signAndExponent_ ^ 0x8000, significand_); }
    Float80& operator+=(Float80 rhs) { return *this = *this + rhs; }
    Float80& operator-=(Float80 rhs) { return *this = *this - rhs; }

    friend Float80 sqrt(Float80 value);
    friend Float80 abs(Float80 value) { return fromBits(value.signAndExponent_ & 0x7FFF, value.significand_); }
    friend Float80 trunc(Float80 value);  // toward zero
    friend Float80 rint(Float80 value);   // to the nearest integer, ties to even

    friend bool operator==(Float80 lhs, Float80 rhs) { return (lhs <=> rhs) == 0; }
    friend std::partial_ordering operator<=>(Float80 lhs, Float80 rhs);

    bool isNan() const { return exponent() == maxExponent && (significand_ << 1) != 0; }
    bool isInf() const { return exponent() == maxExponent && (significand_ << 1) == 0; }
    bool isFinite() const { return exponent() != maxExponent; }
    bool signBit() const { return (signAndExponent_ & 0x8000) != 0; }

    // Toward zero. Precondition: within (-2^63 - 1, 2^63).
    std::int64_t toInt64() const;

    // 10^n for n >= 0, correctly rounded; infinity beyond the range.
    static Float80 powerOfTen(int n);

    static constexpr int bias = 16383;
    static constexpr int maxExponent = 0x7FFF;
    static constexpr std::uint64_t integerBit = 1ull << 63;
    static constexpr std::uint64_t quietBit = 1ull << 62;

    // Rounds m * 2^(exponent - bias - 127) to the format. The lowest bit of m
    // may hold a sticky bit for what lies below it.
    static Float80 round(bool negative, int exponent, float80_detail::U128 m);
    // The same for m = high * 2^64 + low.
    static Float80 roundWide(bool negative, int exponent, std::uint64_t high, std::uint64_t low);

private:
    int exponent() const { return signAndExponent_ & 0x7FFF; }
    // roundWide's last step, for high with its top bit set; and its rare
    // case of a result below the normal range.
    static Float80 roundNormalized(bool negative, int exponent, std::uint64_t high, std::uint64_t low);
    static Float80 roundSubnormal(bool negative, int exponent, std::uint64_t high, std::uint64_t low);
    static Float80 add(Float80 lhs, Float80 rhs, bool subtract);
    // The quotient with its 2-by-1 division of significands given: quotientOf(high,
    // low, divisor, remainder) for a divisor with its top bit set.
    template <typename QuotientOf>
    static Float80 divide(Float80 lhs, Float80 rhs, QuotientOf quotientOf);
    static Float80 addNonFinite(Float80 lhs, Float80 rhs, bool subtract);
    static Float80 nanResult(Float80 lhs, Float80 rhs);
    double narrowedRarely() const;  // zeros, subnormal results, overflow, infinities, NaNs
    static Float80 defaultNan() { return fromBits(0xFFFF, integerBit | quietBit); }
    static Float80 infinity(bool negative) { return fromBits((negative ? 0x8000 : 0) | maxExponent, integerBit); }
    static Float80 zero(bool negative) { return fromBits(negative ? 0x8000 : 0, 0); }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

// A divisor that divides many numbers: its significand's reciprocal, worked
// out once, turns each quotient's long division into multiplications. The
// quotients are operator/'s, bit for bit.
class Float80Divisor {
public:
    explicit Float80Divisor(Float80 value);
    Float80 value() const { return value_; }

private:
    friend Float80 operator/(Float80 lhs, const Float80Divisor& rhs);
    Float80 value_;
    std::uint64_t reciprocal_ = 0;  // of the significand shifted to its top bit
};

// 18 significant decimal digits of |x| (x finite, non-zero), correctly rounded
// with ties to even: value = d1.d2...d18 x 10^exponent, as "%.17Le" prints it.
struct DecimalDigits {
    char digits[18];
    int exponent;
};
DecimalDigits decimalDigits(Float80 x);

// log10(x) truncated toward zero for finite x > 0, as the x87 log10 of the C
// library gives it: near a power of ten its last-place rounding decides.
int truncatedLog10(Float80 x);

// The hot operations stay in the header so the compiler can inline them.

inline Float80 Float80::round(bool negative, int exponent, float80_detail::U128 m)
{
    return roundWide(negative, exponent, static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
}

PARABOLA_FLOAT80_HOT Float80 Float80::roundWide(bool negative, int exponent, std::uint64_t high, std::uint64_t low)
{
    if (high == 0) [[unlikely]] {
        if (low == 0)
            return zero(negative);
        high = low;
        low = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(high);
    high = (high << shift) | ((low >> 1) >> (63 - shift));
    low <<= shift;
    exponent -= shift;
    if (exponent <= 0) [[unlikely]]
        return roundSubnormal(negative, exponent, high, low);
    return roundNormalized(negative, exponent, high, low);
}

PARABOLA_FLOAT80_HOT Float80 Float80::roundNormalized(bool negative, int exponent, std::uint64_t high,
                                                      std::uint64_t low)
{
    // Branch-free rounding: its outcome is a coin toss on real data.
    constexpr std::uint64_t half = 1ull << 63;
    const std::uint64_t rounded = high + static_cast<std::uint64_t>((low > half) | ((low == half) & (high & 1)));
    if (rounded < high) [[unlikely]] {
        high = integerBit;  // the carry went out of the top
        ++exponent;
    } else {
        high = rounded;
    }
    // A subnormal rounded up to the integer bit is the smallest normal.
    exponent |= static_cast<int>(high >> 63) & (exponent == 0);
    if (exponent >= maxExponent) [[unlikely]]
        return infinity(negative);
    return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), high);
}

PARABOLA_FLOAT80_HOT Float80 Float80::add(Float80 lhs, Float80 rhs, bool subtract)
{
    if (lhs.exponent() == maxExponent || rhs.exponent() == maxExponent) [[unlikely]]
        return addNonFinite(lhs, rhs, subtract);
    const bool rhsNegative = rhs.signBit() != subtract;
    // A zero term, as a parabola without a linear or a constant term has in
    // every column, leaves a normal other term as it is; two zeros give -0
    // only when both are negative. A subnormal goes the long way.
    const bool lhsZero = lhs.exponent() == 0 && lhs.significand_ == 0;
    const bool rhsZero = rhs.exponent() == 0 && rhs.significand_ == 0;
    if (lhsZero | rhsZero) [[unlikely]] {
        if (lhsZero && rhsZero)
            return zero(lhs.signBit() && rhsNegative);
        const Float80 other = lhsZero ? fromBits(rhs.signAndExponent_ ^ (subtract ? 0x8000 : 0), rhs.significand_) : lhs;
        if (other.exponent() != 0 && (other.significand_ >> 63) != 0)
            return other;
    }
    // A subnormal has the scale of exponent 1.
    const int lhsExponent = lhs.exponent() | (lhs.exponent() == 0);
    const int rhsExponent = rhs.exponent() | (rhs.exponent() == 0);
    // Masks instead of branches: which operand is larger and whether the
    // signs agree are coin tosses on real data.
    const bool swap =
        (lhsExponent < rhsExponent) | ((lhsExponent == rhsExponent) & (lhs.significand_ < rhs.significand_));
    const std::uint64_t swapMask = 0 - static_cast<std::uint64_t>(swap);
    const std::uint64_t largerSignificand = lhs.significand_ ^ ((lhs.significand_ ^ rhs.significand_) & swapMask);
    const std::uint64_t smallerSignificand = rhs.significand_ ^ ((lhs.significand_ ^ rhs.significand_) & swapMask);
    const int exponentMask = -static_cast<int>(swap);
    const int largerExponent = lhsExponent ^ ((lhsExponent ^ rhsExponent) & exponentMask);
    const int gap = largerExponent - (rhsExponent ^ ((lhsExponent ^ rhsExponent) & exponentMask));
    const bool negative = lhs.signBit() ^ ((lhs.signBit() ^ rhsNegative) & swap);
    // The smaller significand moved to the larger one's scale: its integer
    // part, and the 64 bits below as a fraction word. Up to 63 places apart
    // nothing falls off; farther apart a sticky bit at the bottom of the
    // fraction word stands for what did, far below the rounding position.
    std::uint64_t smallerHigh;
    std::uint64_t smallerLow;
    if (gap < 64) [[likely]] {
        smallerHigh = smallerSignificand >> gap;
        smallerLow = (smallerSignificand << 1) << (63 - gap);
    } else {
        const int down = gap < 128 ? gap - 64 : 64;  // 0 to 64
        smallerHigh = 0;
        smallerLow = down < 64 ? smallerSignificand >> down : 0;
        smallerLow |= (down == 0 ? 0 : down < 64 ? smallerSignificand << (64 - down) : smallerSignificand) != 0;
    }
    std::uint64_t high;
    std::uint64_t low;
    int resultExponent = largerExponent;
    if (lhs.signBit() == rhsNegative) {
        high = largerSignificand + smallerHigh;
        low = smallerLow;
        if (high < largerSignificand) {
            // The carry out of the top: one place down, keeping the sticky bit.
            low = (high << 63) | (low >> 1) | (low & 1);
            high = (high >> 1) | integerBit;
            ++resultExponent;
        }
        // A sum of one sign is normalised already unless both operands are
        // subnormal: no search for the leading bit, no shift.
        if (high >> 63) [[likely]]
            return roundNormalized(negative, resultExponent, high, low);
    } else {
        low = 0 - smallerLow;
        high = largerSignificand - smallerHigh - (smallerLow != 0);
        if ((high | low) == 0) [[unlikely]]
            return zero(false);  // x - x is +0 when rounding to nearest
    }
    return roundWide(negative, resultExponent, high, low);
}

PARABOLA_FLOAT80_HOT Float80 operator*(Float80 lhs, Float80 rhs)
{
    const bool negative = lhs.signBit() != rhs.signBit();
    if (lhs.exponent() == Float80::maxExponent || rhs.exponent() == Float80::maxExponent) [[unlikely]] {
        if (lhs.isNan() || rhs.isNan())
            return Float80::nanResult(lhs, rhs);
        if (lhs.significand_ == 0 || rhs.significand_ == 0)
            return Float80::defaultNan();  // 0 x inf
        return Float80::infinity(negative);
    }
    if (lhs.significand_ == 0 || rhs.significand_ == 0)
        return Float80::zero(negative);
    const int exponent =
        (lhs.exponent() ? lhs.exponent() : 1) + (rhs.exponent() ? rhs.exponent() : 1) - Float80::bias + 1;
    const float80_detail::Wide wide = float80_detail::product(lhs.significand_, rhs.significand_);
    return Float80::roundWide(negative, exponent, wide.high, wide.low);
}

namespace float80_detail {

// The quotient of (high, low) by a divisor with its top bit set that keeps it
// below 2^64. The runtime's 128-bit division takes the single hardware
// division for it on the x86; a double estimate refined by the exact
// remainder was slower there.
PARABOLA_FLOAT80_HOT std::uint64_t divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                          std::uint64_t& remainder)
{
#if defined(__x86_64__)
    const U128 numerator = (static_cast<U128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(numerator / divisor);
    remainder = static_cast<std::uint64_t>(numerator - static_cast<U128>(quotient) * divisor);
    return quotient;
#else
    return quotientByHalves(high, low, divisor, remainder);
#endif
}

}  // namespace float80_detail

template <typename QuotientOf>
PARABOLA_FLOAT80_HOT Float80 Float80::divide(Float80 lhs, Float80 rhs, QuotientOf quotientOf)
{
    const bool negative = lhs.signBit() != rhs.signBit();
    if (lhs.exponent() == Float80::maxExponent || rhs.exponent() == Float80::maxExponent) [[unlikely]] {
        if (lhs.isNan() || rhs.isNan())
            return Float80::nanResult(lhs, rhs);
        if (lhs.isInf())
            return rhs.isInf() ? Float80::defaultNan() : Float80::infinity(negative);
        return Float80::zero(negative);
    }
    if (rhs.significand_ == 0)
        return lhs.significand_ == 0 ? Float80::defaultNan() : Float80::infinity(negative);
    if (lhs.significand_ == 0)
        return Float80::zero(negative);
    std::uint64_t dividend = lhs.significand_;
    std::uint64_t divisor = rhs.significand_;
    int exponent = (lhs.exponent() ? lhs.exponent() : 1) - (rhs.exponent() ? rhs.exponent() : 1);
    const int dividendShift = std::countl_zero(dividend);
    const int divisorShift = std::countl_zero(divisor);
    dividend <<= dividendShift;
    divisor <<= divisorShift;
    exponent += divisorShift - dividendShift + Float80::bias;
    // The numerator, dividend * 2^(63 + smaller), is chosen so that the
    // quotient has exactly 64 bits.
    const bool smaller = dividend < divisor;
    const std::uint64_t numeratorHigh = dividend >> (1 - smaller);
    const std::uint64_t numeratorLow = smaller ? 0 : dividend << 63;
    exponent -= smaller;
    std::uint64_t remainder;
    const std::uint64_t quotient = quotientOf(numeratorHigh, numeratorLow, divisor, remainder);
    // Below the quotient only the place of the remainder against half the
    // divisor matters for the rounding.
    const std::uint64_t rest = divisor - remainder;
    const std::uint64_t below =
        (static_cast<std::uint64_t>(remainder >= rest) << 63) | (remainder != rest && remainder != 0);
    return Float80::roundWide(negative, exponent, quotient, below);
}

PARABOLA_FLOAT80_HOT Float80 operator/(Float80 lhs, Float80 rhs)
{
    return Float80::divide(lhs, rhs, float80_detail::divide);
}

inline Float80Divisor::Float80Divisor(Float80 value) : value_(value)
{
    if (value.significand() != 0)
        reciprocal_ = float80_detail::reciprocalOf(value.significand() << std::countl_zero(value.significand()));
}

PARABOLA_FLOAT80_HOT Float80 operator/(Float80 lhs, const Float80Divisor& rhs)
{
    // divide() normalises the divisor's significand as the constructor did.
    const std::uint64_t reciprocal = rhs.reciprocal_;
    return Float80::divide(
        lhs, rhs.value_, [reciprocal](std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder) {
            return float80_detail::quotientByReciprocal(high, low, divisor, reciprocal, remainder);
        });
}

PARABOLA_FLOAT80_HOT std::partial_ordering operator<=>(Float80 lhs, Float80 rhs)
{
    if (lhs.isNan() || rhs.isNan()) [[unlikely]]
        return std::partial_ordering::unordered;
    // Exponent and significand order the magnitudes; of two signs the
    // negative value is the smaller, unless both are zeros: -0 == +0.
    const auto magnitudes = [](Float80 smaller, Float80 larger) {
        return smaller.exponent() != larger.exponent() ? smaller.exponent() <=> larger.exponent()
                                                       : smaller.significand_ <=> larger.significand_;
    };
    if (lhs.signBit() == rhs.signBit())
        return lhs.signBit() ? magnitudes(rhs, lhs) : magnitudes(lhs, rhs);
    if ((lhs.significand_ | rhs.significand_) == 0 && (lhs.exponent() | rhs.exponent()) == 0)
        return std::partial_ordering::equivalent;
    return lhs.signBit() ? std::partial_ordering::less : std::partial_ordering::greater;
}
inline Float80::Float80(std::int64_t value)
{
    if (value == 0)
        return;
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    signAndExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (bias + 63 - shift));
}

inline Float80::Float80(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (exponent == 0x7FF) {
        // A signalling NaN comes in quieted, like the load does it.
        significand_ = integerBit | (fraction ? quietBit : 0) | (fraction << 11);
        signAndExponent_ = sign | maxExponent;
    } else if (exponent != 0) {
        significand_ = integerBit | (fraction << 11);
        signAndExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + bias));
    } else if (fraction != 0) {
        const int shift = std::countl_zero(fraction);
        significand_ = fraction << shift;
        signAndExponent_ = static_cast<std::uint16_t>(sign | (bias + 63 - shift - 1074));
    } else {
        signAndExponent_ = sign;
    }
}

inline Float80::operator double() const
{
    const int exponentAsDouble = exponent() - bias + 1023;
    if (exponentAsDouble < 1 || exponentAsDouble >= 0x7FF) [[unlikely]]
        return narrowedRarely();
    // A normal double from a normal value: drop 11 bits, rounding to even.
    std::uint64_t kept = significand_ >> 11;
    const std::uint64_t rest = significand_ & 0x7FF;
    kept += static_cast<std::uint64_t>((rest > 0x400) | ((rest == 0x400) & (kept & 1)));
    // A carry out of the significand moves into the exponent field, up to infinity.
    std::uint64_t bits = (static_cast<std::uint64_t>(exponentAsDouble - 1) << 52) + kept;
    bits = bits < (0x7FFull << 52) ? bits : 0x7FFull << 52;
    bits |= static_cast<std::uint64_t>(signBit()) << 63;
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

PARABOLA_FLOAT80_HOT Float80 trunc(Float80 value)
{
    if (value.isNan()) [[unlikely]]
        return Float80::fromBits(value.signAndExponent_, value.significand_ | Float80::quietBit);
    const int exponent = value.exponent();
    if (exponent >= Float80::bias + 63 || value.significand_ == 0)
        return value;
    if (exponent < Float80::bias)
        return Float80::zero(value.signBit());
    const int fractionBits = 63 - (exponent - Float80::bias);
    return Float80::fromBits(value.signAndExponent_, value.significand_ & ~((1ull << fractionBits) - 1));
}

inline std::int64_t Float80::toInt64() const
{
    if (significand_ == 0 || exponent() < bias)
        return 0;
    const int shift = 63 - (exponent() - bias);
    const std::uint64_t magnitude = shift >= 64 ? 0 : significand_ >> shift;
    return signBit() ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace parabola
