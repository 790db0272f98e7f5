#include "arithmetic.h"

#include <cstring>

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
// The sum is exact in 80 bits.
const Real narrowingOverflow = Real(std::numeric_limits<double>::max()) + Real(0x1p+970);

// 2^63 exactly; every number in [-2^63, 2^63) fits in an int64.
const Real twoTo63 = Real(0x1p+63);

std::int64_t toInt64(Real integral)
{
    if (!(integral >= -twoTo63 && integral < twoTo63))
        raiseFault(FaultKind::InvalidOperation);
#if PARABOLA_SOFT_EXTENDED
    return integral.toInt64();
#else
    return static_cast<std::int64_t>(integral);
#endif
}

}  // namespace

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(faultMessage(kind)), kind_(kind) {}

void raiseFault(FaultKind kind) { throw ArithmeticFault(kind); }

void raiseNonFinite(Real result) { raiseFault(isNan(result) ? FaultKind::InvalidOperation : FaultKind::Overflow); }

bool fitsIn64Bits(Ext value) { return absReal(value.raw()) < narrowingOverflow; }

double narrow(Ext value)
{
    if (!fitsIn64Bits(value))
        raiseFault(FaultKind::Overflow);
    return static_cast<double>(value.raw());
}

#if PARABOLA_SOFT_EXTENDED

// Both directions go through the significand as a 128-bit integer, which
// holds every bit of an x87 or an IEEE quad long double.
Real fromLongDouble(long double value)
{
    if (std::isnan(value))
        return Float80::fromBits(0xFFFF, Float80::integerBit | Float80::quietBit);
    const bool negative = std::signbit(value);
    if (std::isinf(value))
        return Float80::fromBits(negative ? 0xFFFF : 0x7FFF, Float80::integerBit);
    if (value == 0)
        return negative ? -Float80() : Float80();
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    const long double scaled = std::ldexp(fraction, 64);
    const long double high = std::floor(scaled);
    const long double low = std::ldexp(scaled - high, 64);
    const auto significand =
        (static_cast<float80_detail::U128>(static_cast<std::uint64_t>(high)) << 64) | static_cast<std::uint64_t>(low);
    // significand * 2^(exponent - 128), which round() takes as a biased
    // exponent with 127 places below the binary point.
    return Float80::round(negative, exponent - 1 + Float80::bias, significand);
}

long double toLongDouble(Real value)
{
    if (value.isNan())
        return std::numeric_limits<long double>::quiet_NaN();
    const long double sign = value.signBit() ? -1.0L : 1.0L;
    if (value.isInf())
        return sign * std::numeric_limits<long double>::infinity();
    const int biased = value.signAndExponent() & 0x7FFF;
    const int exponent = (biased == 0 ? 1 : biased) - Float80::bias - 63;
    return sign * std::ldexp(static_cast<long double>(value.significand()), exponent);
}

Float80 asFloat80(Real value) { return value; }
Real fromFloat80(Float80 value) { return value; }

Real rawPowerOfTen(int exponent) { return Float80::powerOfTen(exponent); }

// toInt64 drops the fraction itself, so the exponent alone tells the range:
// below 2^63 every magnitude truncates into it, and of the numbers at 2^63
// only -2^63 fits. NaN and infinity have the top exponent.
PARABOLA_EXT_HOT std::int64_t truncToInt64(Ext value)
{
    const Real raw = value.raw();
    if ((raw.signAndExponent() & 0x7FFF) >= Float80::bias + 63 && raw != -twoTo63) [[unlikely]]
        raiseFault(FaultKind::InvalidOperation);
    return raw.toInt64();
}

std::int64_t roundToInt64(Ext value) { return toInt64(rint(value.raw())); }

Ext sqrtExt(Ext value)
{
    if (value.raw() < Real(0))
        raiseFault(FaultKind::InvalidOperation);
    return Ext(sqrt(value.raw()));
}

#else

// The x87 format in memory: the 64 significand bits, then the sign and
// exponent word.
Float80 asFloat80(Real value)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
    return Float80::fromBits(signAndExponent, significand);
}

Real fromFloat80(Float80 bits)
{
    Real value = 0;
    const std::uint64_t significand = bits.significand();
    const std::uint16_t signAndExponent = bits.signAndExponent();
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
}

Real rawPowerOfTen(int exponent) { return fromFloat80(Float80::powerOfTen(exponent)); }

std::int64_t truncToInt64(Ext value) { return toInt64(std::trunc(value.raw())); }

// rintl rounds in the current mode, which the program never changes from
// round-to-nearest-even.
std::int64_t roundToInt64(Ext value) { return toInt64(std::rint(value.raw())); }

Ext sqrtExt(Ext value)
{
    if (value.raw() < 0)
        raiseFault(FaultKind::InvalidOperation);
    return Ext(std::sqrt(value.raw()));
}

#endif

// Through the software type on either processor, which reproduces the x87
// log10 of the C library exactly and the same everywhere.
int truncatedLog10(Ext value)
{
    if (!(value.raw() > Real(0)))
        raiseFault(FaultKind::InvalidOperation);
    return truncatedLog10(asFloat80(value.raw()));
}

Ext powerOfTen(int exponent)
{
    if (exponent < 0)
        return Ext(1) / powerOfTen(-exponent);
    const Real power = rawPowerOfTen(exponent);
    if (isInf(power))
        raiseFault(FaultKind::Overflow);
    return Ext(power);
}

bool isWholeNumber(Ext value) { return value - Ext(truncToInt64(value)) == Ext(0); }

}  // namespace parabola
