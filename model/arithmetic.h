// Checked 80-bit arithmetic. Every computation of the model and of the graph
// engine goes through `Ext`, a long double whose operations raise an
// `ArithmeticFault` on division by zero, an invalid operation or an overflow,
// so no infinity or NaN can reach a stored value. Underflow and inexact
// results stay silent. Knows nothing of windows or drawing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Parabola needs the 80-bit x87 extended long double (64-bit significand)");

namespace parabola {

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

// An 80-bit value whose arithmetic is checked. Operands are finite by
// construction, so a non-finite result can only come from the operation itself.
class Ext {
public:
    constexpr Ext() = default;
    constexpr Ext(long double value) : value_(value) {}                             // NOLINT: implicit on purpose
    constexpr Ext(double value) : value_(value) {}                                  // NOLINT
    constexpr Ext(int value) : value_(value) {}                                     // NOLINT
    constexpr Ext(std::int64_t value) : value_(static_cast<long double>(value)) {}  // NOLINT

    constexpr long double value() const { return value_; }

    friend Ext operator+(Ext lhs, Ext rhs) { return checked(lhs.value_ + rhs.value_); }
    friend Ext operator-(Ext lhs, Ext rhs) { return checked(lhs.value_ - rhs.value_); }
    friend Ext operator*(Ext lhs, Ext rhs) { return checked(lhs.value_ * rhs.value_); }
    friend Ext operator/(Ext lhs, Ext rhs)
    {
        if (rhs.value_ == 0)
            raiseFault(lhs.value_ == 0 || std::isnan(lhs.value_) ? FaultKind::InvalidOperation
                                                                 : FaultKind::DivisionByZero);
        return checked(lhs.value_ / rhs.value_);
    }
    Ext operator-() const { return Ext(-value_); }
    Ext& operator+=(Ext rhs) { return *this = *this + rhs; }
    Ext& operator-=(Ext rhs) { return *this = *this - rhs; }

    friend bool operator==(Ext lhs, Ext rhs) { return lhs.value_ == rhs.value_; }
    friend auto operator<=>(Ext lhs, Ext rhs) { return lhs.value_ <=> rhs.value_; }

private:
    static Ext checked(long double result)
    {
        if (std::isnan(result))
            raiseFault(FaultKind::InvalidOperation);
        if (std::isinf(result))
            raiseFault(FaultKind::Overflow);
        return Ext(result);
    }

    long double value_ = 0;
};

// Narrowing to a 64-bit field: rounds to nearest, ties to even; a value beyond
// the 64-bit range is an overflow.
double narrow(Ext value);

// Whether an 80-bit value narrows to a finite 64-bit one. The range is
// checked before converting: converting a value beyond it is undefined in C++.
bool fitsIn64Bits(long double value);

// Truncation toward zero into a signed 64-bit integer; out of range is invalid.
std::int64_t truncToInt64(Ext value);

// Rounding to the nearest integer, ties to even, into a signed 64-bit integer;
// out of range is invalid.
std::int64_t roundToInt64(Ext value);

// The run-time helpers the program needs, all in 80 bits.
Ext sqrtExt(Ext value);        // negative argument: invalid operation
Ext log10Ext(Ext value);       // zero or negative argument: invalid operation
Ext powerOfTen(int exponent);  // 10^n; a negative power is 1 / 10^-n
inline Ext absExt(Ext value) { return Ext(std::fabs(value.value())); }
inline Ext minExt(Ext lhs, Ext rhs) { return rhs < lhs ? rhs : lhs; }
inline Ext maxExt(Ext lhs, Ext rhs) { return rhs > lhs ? rhs : lhs; }

// Whether a is a whole number: a minus a truncated toward zero is 0. The
// truncation goes through a 64-bit integer, so |a| >= 2^63 is invalid.
bool isWholeNumber(Ext value);

}  // namespace parabola
