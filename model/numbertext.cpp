#include "numbertext.h"

#include "numbergrammar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace parabola {

namespace {

constexpr int significantDigits = 15;

// The 18 significant digits of a finite, non-zero magnitude, correctly
// rounded, and the decimal exponent E of 0.d1d2... x 10^E.
int eighteenDigits(Real magnitude, std::string& digits)
{
#if PARABOLA_SOFT_EXTENDED
    const DecimalDigits decimal = decimalDigits(magnitude);
    digits.assign(decimal.digits, sizeof decimal.digits);
    return decimal.exponent + 1;
#else
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    const char* cursor = buffer;
    for (; *cursor != 'e'; ++cursor)
        if (*cursor >= '0' && *cursor <= '9')
            digits.push_back(*cursor);
    return std::atoi(cursor + 1) + 1;
#endif
}

}  // namespace

NumberText::NumberText(std::string decimalSeparator) : separator_(std::move(decimalSeparator))
{
    if (separator_.empty())
        separator_ = ",";
}

std::string NumberText::format(Ext number) const
{
    const Real value = number.raw();
    if (value == Real(0))
        return "0";
    if (isNan(value))
        return "NAN";
    const bool negative = value < Real(0);
    if (isInf(value))
        return negative ? "-INF" : "INF";

    // 18 significant digits, correctly rounded, then the 15-digit prefix is
    // rounded up when the 16th digit is 5 or more.
    std::string digits;
    digits.reserve(18);
    int exponent = eighteenDigits(absReal(value), digits);

    const bool roundUp = digits[significantDigits] >= '5';
    digits.resize(significantDigits);
    if (roundUp) {
        int position = significantDigits - 1;
        while (position >= 0 && digits[position] == '9')
            digits[position--] = '0';
        if (position < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[position];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += "0" + separator_ + std::string(-exponent, '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent) {
            text += digits + std::string(exponent - digits.size(), '0');
        } else {
            text += digits.substr(0, exponent) + separator_ + digits.substr(exponent);
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += separator_ + digits.substr(1);
        text += "E" + std::to_string(exponent - 1);
    }
    return text;
}

std::optional<Ext> NumberText::parse(std::string_view text) const
{
    const std::optional<NumberPieces> pieces = scanNumber(text, separator_);
    if (!pieces)
        return std::nullopt;
    Real mantissa = 0;
    for (const std::string_view digits : {pieces->integerDigits, pieces->fractionDigits})
        for (const char digit : digits)
            mantissa = mantissa * Real(10) + Real(digit - '0');
    // The power of ten that the accumulated digits still need.
    const long scale =
        -static_cast<long>(std::min(pieces->fractionDigits.size(), static_cast<std::size_t>(exponentClamp)))
        + pieces->exponent;
    const bool negative = pieces->negative;
    if (isInf(mantissa))
        return std::nullopt;

    Real value = mantissa;
    if (value != Real(0) && scale != 0) {
        const Real power = rawPowerOfTen(static_cast<int>(std::labs(scale)));
        if (scale > 0) {
            value = value * power;
        } else if (isInf(power)) {
            // 10^-scale itself overflows: divide in two steps so that a long
            // mantissa can still bring the value back into range.
            value = value / rawPowerOfTen(4000) / rawPowerOfTen(static_cast<int>(-scale - 4000));
        } else {
            value = value / power;
        }
    }
    if (isInf(value) || isNan(value))
        return std::nullopt;
    return Ext(negative ? -value : value);
}

std::string RecentNumberTexts::format(Ext number) const
{
    const Real value = number.raw();
    if (value == Real(0) || !isFinite(number))
        return numbers_.format(number);
    // The 64 significand bits and the sign and exponent word of the value.
    const Float80 bits = asFloat80(value);
    const std::uint64_t significand = bits.significand();
    const std::uint16_t exponentWord = bits.signAndExponent();
    // Fibonacci hashing: the top bits of the product mix all bits of the key.
    const std::uint64_t mixed = (significand ^ (std::uint64_t{exponentWord} << 1)) * 0x9E3779B97F4A7C15ull;
    if (remembered_.empty()) [[unlikely]]
        remembered_.resize(rememberedCount);
    Remembered& entry = remembered_[mixed >> (64 - rememberedBits)];
    if (!(entry.value == value) || entry.text.empty())
        entry = {value, numbers_.format(number)};
    return entry.text;
}

}  // namespace parabola
