#include "exact.h"

#include "numbergrammar.h"

#include <algorithm>
#include <array>

namespace parabola::working {

namespace {

Integer powerOfTen(int exponent)
{
    Integer power = 1;
    for (int step = 0; step < exponent; ++step)
        power *= 10;
    return power;
}

}  // namespace

ExactReading readExact(std::string_view text)
{
    // The model's grammar, with either decimal mark: a text holds one at most.
    std::optional<NumberPieces> pieces = scanNumber(text, ",");
    if (!pieces)
        pieces = scanNumber(text, ".");
    if (!pieces)
        return {};
    // The significant digits without leading zeros, and the power of ten
    // they still need.
    std::string digits;
    long scale = 0;
    long trailingZeros = 0;
    auto take = [&](char digit, bool fractional) {
        if (fractional)
            --scale;
        if (digits.empty() && digit == '0')
            return true;
        if (digit == '0') {
            ++trailingZeros;
            return true;
        }
        // Zeros between non-zero digits are digits; zeros at the end only
        // scale, so "1000000" stays one digit.
        digits.append(static_cast<std::size_t>(trailingZeros), '0');
        trailingZeros = 0;
        digits.push_back(digit);
        return static_cast<long>(digits.size()) <= exactDigitLimit;
    };
    for (const char digit : pieces->integerDigits)
        if (!take(digit, false))
            return {Reading::TooLong, 0};
    for (const char digit : pieces->fractionDigits)
        if (!take(digit, true))
            return {Reading::TooLong, 0};
    if (digits.empty())
        return {Reading::Number, 0};
    scale += trailingZeros + pieces->exponent;
    // The decimal exponent of the leading digit decides the magnitude.
    const long leading = scale + static_cast<long>(digits.size()) - 1;
    if (leading > exactExponentLimit || leading < -exactExponentLimit)
        return {Reading::TooLong, 0};
    Integer mantissa(digits);
    Rational value = scale >= 0 ? Rational(mantissa * powerOfTen(static_cast<int>(scale)))
                                : Rational(mantissa, powerOfTen(static_cast<int>(-scale)));
    return {Reading::Number, pieces->negative ? Rational(-value) : value};
}

Surd squareRootOf(const Rational& value)
{
    if (value <= 0)
        return {0, 1};
    // √(n/d) = √(n·d)/d: the radicand becomes an integer.
    const Integer denominator = boost::multiprecision::denominator(value);
    Integer rest = boost::multiprecision::numerator(value) * denominator;
    Integer outside = 1;
    Integer radicand = 1;
    for (unsigned prime = 2; prime < 1000; ++prime) {
        bool isPrime = true;
        for (unsigned divisor = 2; divisor * divisor <= prime; ++divisor)
            if (prime % divisor == 0)
                isPrime = false;
        if (!isPrime)
            continue;
        const unsigned square = prime * prime;
        while (rest % square == 0) {
            rest /= square;
            outside *= prime;
        }
        if (rest % prime == 0) {
            rest /= prime;
            radicand *= prime;
        }
    }
    const Integer rootOfRest = boost::multiprecision::sqrt(rest);
    if (rootOfRest * rootOfRest == rest)
        outside *= rootOfRest;
    else
        radicand *= rest;
    return {Rational(outside, denominator), radicand};
}

// Decimal digits by division in chunks of 10^18: the library's own str()
// goes through the C++ streams, which would weigh more than the rest of the
// page's core.
std::string integerText(const Integer& value)
{
    constexpr unsigned long long chunk = 1000000000000000000ull;  // 10^18
    Integer rest = abs(value);
    std::string digits;
    do {
        Integer quotient, remainder;
        boost::multiprecision::divide_qr(rest, Integer(chunk), quotient, remainder);
        std::string part = std::to_string(remainder.convert_to<unsigned long long>());
        if (quotient != 0)
            part.insert(0, 18 - part.size(), '0');
        digits.insert(0, part);
        rest = quotient;
    } while (rest != 0);
    return value < 0 ? "-" + digits : digits;
}

std::optional<std::string> decimalText(const Rational& magnitude, const std::string& separator)
{
    const Integer numerator = abs(boost::multiprecision::numerator(magnitude));
    const Integer& denominator = boost::multiprecision::denominator(magnitude);
    // The expansion ends only when the denominator is 2^twos 5^fives; it then
    // has max(twos, fives) places: one multiplication makes the digits.
    const unsigned twos = static_cast<unsigned>(boost::multiprecision::lsb(denominator));
    Integer rest = denominator >> twos;
    unsigned fives = 0;
    while (rest % 5 == 0) {
        rest /= 5;
        ++fives;
    }
    if (rest != 1)
        return std::nullopt;
    const unsigned places = std::max(twos, fives);
    const Integer scale = pow(Integer(2), places - twos) * pow(Integer(5), places - fives);
    std::string digits = integerText(numerator * scale);
    if (places == 0)
        return digits;
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - places) + separator + digits.substr(digits.size() - places);
}

}  // namespace parabola::working
