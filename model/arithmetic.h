// Checked 80-bit arithmetic. Every computation of the model and of the graph
// engine goes through `Ext`, an 80-bit number whose operations raise an
// `ArithmeticFault` on division by zero, an invalid operation or an overflow,
// so no infinity or NaN can reach a stored value. Underflow and inexact
// results stay silent. Knows nothing of windows or drawing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "float80.h"

#if !PARABOLA_SOFT_EXTENDED
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double is not the x87 80-bit format here: configure with -DPARABOLA_SOFT_EXTENDED=ON");
#endif

// wasm32 passes an Ext between functions through memory, where x86-64 and
// aarch64 use registers: the few functions that a picture calls for every
// column and tick are inlined into their callers there. Their definitions
// stay out of line for other callers.
// A build may define it empty, for a smaller program (the page's core does).
#ifndef PARABOLA_EXT_HOT
#if defined(__wasm__)
#define PARABOLA_EXT_HOT __attribute__((always_inline))
#else
#define PARABOLA_EXT_HOT
#endif
#endif

namespace parabola {

// The raw 80-bit number: the x87 long double where the processor has it, the
// software Float80 elsewhere (or when PARABOLA_SOFT_EXTENDED forces it), with
// bit-for-bit the same results. Its operations are unchecked.
#if PARABOLA_SOFT_EXTENDED
using Real = Float80;
inline bool isNan(Real value) { return value.isNan(); }
inline bool isInf(Real value) { return value.isInf(); }
inline Real absReal(Real value) { return abs(value); }
// Exact where long double holds 64 significand bits or more (x87, IEEE quad).
Real fromLongDouble(long double value);
long double toLongDouble(Real value);
#else
using Real = long double;
inline bool isNan(Real value) { return std::isnan(value); }
inline bool isInf(Real value) { return std::isinf(value); }
inline Real absReal(Real value) { return std::fabs(value); }
constexpr Real fromLongDouble(long double value) { return value; }
constexpr long double toLongDouble(Real value) { return value; }
#endif

// Whether a raw number is neither infinite nor NaN, in one test on the hot
// path of every checked operation: the software type looks at its exponent
// alone; the x87 compares the magnitude with the largest finite value, which
// a NaN fails as an infinity does.
inline bool isFiniteReal(Real value)
{
#if PARABOLA_SOFT_EXTENDED
    return value.isFinite();
#else
    return std::fabs(value) <= std::numeric_limits<long double>::max();
#endif
}

// The same bits as the software type, and back; where the x87 computes
// natively they are its memory format.
Float80 asFloat80(Real value);
Real fromFloat80(Float80 value);

// 10^n for n >= 0, correctly rounded; infinity beyond the 80-bit range. The
// software type computes it on either processor: the C library's powl is a
// last place off for some n.
Real rawPowerOfTen(int exponent);

enum class FaultKind { DivisionByZero, InvalidOperation, Overflow };

// The message is what the program's error box shows to the user.
class ArithmeticFault : public std::runtime_error {
public:
    explicit ArithmeticFault(FaultKind kind);
    FaultKind kind() const noexcept { return kind_; }

private:
    FaultKind kind_;
};

[[noreturn]] void raiseFault(FaultKind kind);

// The fault of a result that is not finite: a NaN is an invalid operation, an
// infinity an overflow.
[[noreturn]] void raiseNonFinite(Real result);

// An 80-bit value whose arithmetic is checked. Operands are finite by
// construction, so a non-finite result can only come from the operation itself.
class Ext {
public:
    constexpr Ext() = default;
#if PARABOLA_SOFT_EXTENDED
    Ext(Real value) : value_(value) {}                         // NOLINT: implicit on purpose
    Ext(long double value) : value_(fromLongDouble(value)) {}  // NOLINT
    Ext(double value) : value_(value) {}                       // NOLINT
    Ext(int value) : value_(value) {}                          // NOLINT
    Ext(std::int64_t value) : value_(value) {}                 // NOLINT
#else
    constexpr Ext(long double value) : value_(value) {}                             // NOLINT: implicit on purpose
    constexpr Ext(double value) : value_(value) {}                                  // NOLINT
    constexpr Ext(int value) : value_(value) {}                                     // NOLINT
    constexpr Ext(std::int64_t value) : value_(static_cast<long double>(value)) {}  // NOLINT
#endif

    // The raw number, for the few places that must see an unchecked result.
    constexpr Real raw() const { return value_; }
    // As a long double: the same number where that is an 80-bit or wider type.
    long double value() const { return toLongDouble(value_); }

    friend Ext operator+(Ext lhs, Ext rhs) { return checked(lhs.value_ + rhs.value_); }
    friend Ext operator-(Ext lhs, Ext rhs) { return checked(lhs.value_ - rhs.value_); }
    friend Ext operator*(Ext lhs, Ext rhs) { return checked(lhs.value_ * rhs.value_); }
    friend Ext operator/(Ext lhs, Ext rhs)
    {
        if (rhs.value_ == Real(0))
            raiseFault(lhs.value_ == Real(0) || isNan(lhs.value_) ? FaultKind::InvalidOperation
                                                                  : FaultKind::DivisionByZero);
        return checked(lhs.value_ / rhs.value_);
    }
    Ext operator-() const { return Ext(-value_); }
    Ext& operator+=(Ext rhs) { return *this = *this + rhs; }
    Ext& operator-=(Ext rhs) { return *this = *this - rhs; }

    friend bool operator==(Ext lhs, Ext rhs) { return lhs.value_ == rhs.value_; }
    friend auto operator<=>(Ext lhs, Ext rhs) { return lhs.value_ <=> rhs.value_; }

private:
    friend class ExtDivisor;

    static Ext checked(Real result)
    {
        if (!isFiniteReal(result)) [[unlikely]]
            raiseNonFinite(result);
        return Ext(result);
    }

    Real value_ = 0;
};

// A divisor that divides many numbers, as a picture's scale divides every
// column: the quotients and faults of Ext's operator/, bit for bit. The
// software type works out its reciprocal once, for quicker quotients.
class ExtDivisor {
public:
#if PARABOLA_SOFT_EXTENDED
    explicit ExtDivisor(Ext divisor)
        : divisor_(divisor.raw()), faultsAlone_(!isFiniteReal(divisor.raw()) || divisor.raw() == Real(0))
    {
    }

    Ext divide(Ext dividend) const
    {
        // A zero divisor faults by the dividend, as operator/ tells.
        if (faultsAlone_) [[unlikely]]
            return dividend / Ext(divisor_.value());
        return Ext::checked(dividend.raw() / divisor_);
    }

private:
    Float80Divisor divisor_;
    bool faultsAlone_;
#else
    explicit ExtDivisor(Ext divisor) : divisor_(divisor) {}

    Ext divide(Ext dividend) const { return dividend / divisor_; }

private:
    Ext divisor_;
#endif
};

// Whether a value is a number of the 80-bit range: neither infinite nor NaN
// (an Ext made from such a long double is the only way to hold one).
inline bool isFinite(Ext value) { return isFiniteReal(value.raw()); }

// Narrowing to a 64-bit field: rounds to nearest, ties to even; a value beyond
// the 64-bit range is an overflow.
double narrow(Ext value);

// Whether an 80-bit value narrows to a finite 64-bit one. The range is
// checked before converting: converting a value beyond it is undefined in C++.
bool fitsIn64Bits(Ext value);

// Truncation toward zero into a signed 64-bit integer; out of range is invalid.
std::int64_t truncToInt64(Ext value);

// Rounding to the nearest integer, ties to even, into a signed 64-bit integer;
// out of range is invalid.
std::int64_t roundToInt64(Ext value);

// The run-time helpers the program needs, all in 80 bits.
Ext sqrtExt(Ext value);  // negative argument: invalid operation
// log10 of the value truncated toward zero, with the C library's rounding of
// log10 near a power of ten; zero or negative argument: invalid operation.
int truncatedLog10(Ext value);
Ext powerOfTen(int exponent);  // 10^n; a negative power is 1 / 10^-n
inline Ext absExt(Ext value) { return Ext(absReal(value.raw())); }
inline Ext minExt(Ext lhs, Ext rhs) { return rhs < lhs ? rhs : lhs; }
inline Ext maxExt(Ext lhs, Ext rhs) { return rhs > lhs ? rhs : lhs; }

// Whether a is a whole number: a minus a truncated toward zero is 0. The
// truncation goes through a 64-bit integer, so |a| >= 2^63 is invalid.
bool isWholeNumber(Ext value);

}  // namespace parabola
