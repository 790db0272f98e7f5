#include "arithmetic.h"

namespace parabola {

namespace {

const char* faultMessage(FaultKind kind)
{
    switch (kind) {
    case FaultKind::DivisionByZero:
        return "Dělení nulou";
    case FaultKind::InvalidOperation:
        return "Neplatná operace s reálným číslem";
    case FaultKind::Overflow:
        return "Přetečení reálného čísla";
    }
    return "Chyba výpočtu";
}

// The smallest magnitude that rounds to infinity in 64 bits: the largest
// double plus half its last place, a tie that rounds to the even infinity.
constexpr long double narrowingOverflow = 0x1.fffffffffffff8p1023L;

// 2^63 exactly; every long double in [-2^63, 2^63) fits in an int64.
constexpr long double twoTo63 = 9223372036854775808.0L;

std::int64_t toInt64(long double integral)
{
    if (!(integral >= -twoTo63 && integral < twoTo63))
        raiseFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(integral);
}

}  // namespace

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(faultMessage(kind)), kind_(kind) {}

void raiseFault(FaultKind kind) { throw ArithmeticFault(kind); }

bool fitsIn64Bits(long double value) { return std::fabs(value) < narrowingOverflow; }

double narrow(Ext value)
{
    if (!fitsIn64Bits(value.value()))
        raiseFault(FaultKind::Overflow);
    return static_cast<double>(value.value());
}

std::int64_t truncToInt64(Ext value) { return toInt64(std::trunc(value.value())); }

// rintl rounds in the current mode, which the program never changes from
// round-to-nearest-even.
std::int64_t roundToInt64(Ext value) { return toInt64(std::rint(value.value())); }

Ext sqrtExt(Ext value)
{
    if (value.value() < 0)
        raiseFault(FaultKind::InvalidOperation);
    return Ext(std::sqrt(value.value()));
}

Ext log10Ext(Ext value)
{
    if (!(value.value() > 0))
        raiseFault(FaultKind::InvalidOperation);
    return Ext(std::log10(value.value()));
}

Ext powerOfTen(int exponent)
{
    if (exponent < 0)
        return Ext(1) / powerOfTen(-exponent);
    const long double power = std::pow(10.0L, static_cast<long double>(exponent));
    if (std::isinf(power))
        raiseFault(FaultKind::Overflow);
    return Ext(power);
}

bool isWholeNumber(Ext value) { return value - Ext(truncToInt64(value)) == Ext(0); }

}  // namespace parabola
