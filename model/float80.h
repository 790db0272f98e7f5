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

namespace parabola {

namespace float80_detail {
// GCC and clang have it on x86-64 and aarch64; pedantic mode wants it marked.
__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;
}  // namespace float80_detail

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

    friend Float80 operator+(Float80 lhs, Float80 rhs) { return add(lhs, rhs, false); }
    friend Float80 operator-(Float80 lhs, Float80 rhs) { return add(lhs, rhs, true); }
    friend Float80 operator*(Float80 lhs, Float80 rhs);
    friend Float80 operator/(Float80 lhs, Float80 rhs);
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

    // Precondition: integral and within [-2^63, 2^63).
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

private:
    int exponent() const { return signAndExponent_ & 0x7FFF; }
    static Float80 add(Float80 lhs, Float80 rhs, bool subtract);
    static Float80 addNonFinite(Float80 lhs, Float80 rhs, bool subtract);
    static Float80 nanResult(Float80 lhs, Float80 rhs);
    double narrowedRarely() const;  // zeros, subnormal results, overflow, infinities, NaNs
    static Float80 defaultNan() { return fromBits(0xFFFF, integerBit | quietBit); }
    static Float80 infinity(bool negative) { return fromBits((negative ? 0x8000 : 0) | maxExponent, integerBit); }
    static Float80 zero(bool negative) { return fromBits(negative ? 0x8000 : 0, 0); }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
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
    using float80_detail::U128;
    if (m == 0)
        return zero(negative);
    const auto top = static_cast<std::uint64_t>(m >> 64);
    const int shift = top ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= shift;
    exponent -= shift;
    if (exponent <= 0) [[unlikely]] {
        // The x87 denormalizes first and rounds once, at the subnormal precision.
        const int down = 1 - exponent;
        m = down >= 128 ? 1 : (m >> down) | ((m << (128 - down)) != 0);
        exponent = 0;
    }
    // Branch-free rounding: its outcome is a coin toss on real data.
    std::uint64_t high = static_cast<std::uint64_t>(m >> 64);
    const auto low = static_cast<std::uint64_t>(m);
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

inline Float80 Float80::add(Float80 lhs, Float80 rhs, bool subtract)
{
    using float80_detail::U128;
    if (lhs.exponent() == maxExponent || rhs.exponent() == maxExponent) [[unlikely]]
        return addNonFinite(lhs, rhs, subtract);
    const bool rhsNegative = rhs.signBit() != subtract;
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
    // 63 bits below the significands leave room for the carry and keep the
    // sticky bit far below the rounding position.
    const U128 larger = static_cast<U128>(largerSignificand) << 63;
    U128 smaller = static_cast<U128>(smallerSignificand) << 63;
    if (gap < 64) [[likely]] {
        smaller >>= gap;  // nothing falls off
    } else {
        const int shift = gap < 127 ? gap : 127;
        smaller = (smaller >> shift) | ((smaller & ((static_cast<U128>(1) << shift) - 1)) != 0);
    }
    const bool sameSign = lhs.signBit() == rhsNegative;
    const U128 negate = 0 - static_cast<U128>(!sameSign);
    const U128 sum = larger + ((smaller ^ negate) - negate);
    if (sum == 0) [[unlikely]]
        return zero(sameSign && negative);  // x - x is +0 when rounding to nearest; -0 + -0 is -0
    return round(negative, largerExponent + 1, sum);
}

inline Float80 operator*(Float80 lhs, Float80 rhs)
{
    const bool negative = lhs.signBit() != rhs.signBit();
    if (lhs.exponent() == Float80::maxExponent || rhs.exponent() == Float80::maxExponent) {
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
    return Float80::round(negative, exponent, static_cast<float80_detail::U128>(lhs.significand_) * rhs.significand_);
}

namespace float80_detail {

// The quotient of a 128-bit numerator by a divisor that keeps it below 2^64.
// The runtime's 128-bit division takes the single hardware division for it
// on the x86; a double estimate refined by the exact remainder was slower.
inline std::uint64_t divide(U128 numerator, std::uint64_t divisor, std::uint64_t& remainder)
{
    const auto quotient = static_cast<std::uint64_t>(numerator / divisor);
    remainder = static_cast<std::uint64_t>(numerator - static_cast<U128>(quotient) * divisor);
    return quotient;
}

}  // namespace float80_detail

inline Float80 operator/(Float80 lhs, Float80 rhs)
{
    const bool negative = lhs.signBit() != rhs.signBit();
    if (lhs.exponent() == Float80::maxExponent || rhs.exponent() == Float80::maxExponent) {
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
    // The numerator is chosen so that the quotient has exactly 64 bits.
    const bool smaller = dividend < divisor;
    const float80_detail::U128 numerator = static_cast<float80_detail::U128>(dividend) << (63 + smaller);
    exponent -= smaller;
    std::uint64_t remainder;
    const std::uint64_t quotient = float80_detail::divide(numerator, divisor, remainder);
    // Below the quotient only the place of the remainder against half the
    // divisor matters for the rounding.
    const std::uint64_t rest = divisor - remainder;
    const std::uint64_t below =
        (static_cast<std::uint64_t>(remainder >= rest) << 63) | (remainder != rest && remainder != 0);
    return Float80::round(negative, exponent, (static_cast<float80_detail::U128>(quotient) << 64) | below);
}

inline std::partial_ordering operator<=>(Float80 lhs, Float80 rhs)
{
    if (lhs.isNan() || rhs.isNan()) [[unlikely]]
        return std::partial_ordering::unordered;
    // The magnitude with the sign applied orders all other values, -0 == +0.
    const auto key = [](Float80 value) {
        const auto magnitude = static_cast<float80_detail::I128>(
            (static_cast<float80_detail::U128>(value.exponent()) << 64) | value.significand_);
        const auto negative = -static_cast<float80_detail::I128>(value.signBit());
        return (magnitude ^ negative) - negative;  // no branch on the sign
    };
    return key(lhs) <=> key(rhs);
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

inline std::int64_t Float80::toInt64() const
{
    if (significand_ == 0 || exponent() < bias)
        return 0;
    const int shift = 63 - (exponent() - bias);
    const std::uint64_t magnitude = shift >= 64 ? 0 : significand_ >> shift;
    return signBit() ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace parabola
