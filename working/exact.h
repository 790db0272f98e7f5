// Exact numbers of the working: big integers and rationals from
// Boost.Multiprecision, the exact reading of a number text, square roots in
// the form k√m, and the Czech texts of exact numbers. Knows no equation.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace parabola::working {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// Numbers with more significant digits, or a decimal exponent further out,
// than these are not read exactly: their exact forms would be far beyond the
// working's size limit, and each bound keeps the big integers small.
inline constexpr int exactDigitLimit = 60;
inline constexpr int exactExponentLimit = 400;

enum class Reading { Number, Unreadable, TooLong };
struct ExactReading {
    Reading reading = Reading::Unreadable;
    Rational value;
};

// The program's number grammar (model/numbergrammar.h: blanks, sign, digits,
// separator, digits, exponent), with a decimal comma or point, read into an
// exact rational.
ExactReading readExact(std::string_view text);

// rational · √radicand; the radicand is 1 when the number is rational.
struct Surd {
    Rational coefficient;
    Integer radicand = 1;
};

// √value of a non-negative rational, with every square factor below 1000, and
// a remaining perfect square, taken out of the radicand.
Surd squareRootOf(const Rational& value);

// rational + coefficient·√radicand, a root of a quadratic equation.
struct QuadraticNumber {
    Rational rational;
    Rational coefficient;  // of √radicand
    Integer radicand = 1;
};

// The magnitude of a rational as a decimal text with the separator when its
// decimal expansion ends (the numbers typed and their sums and products),
// otherwise as nothing.
std::optional<std::string> decimalText(const Rational& magnitude, const std::string& separator);
std::string integerText(const Integer& value);

}  // namespace parabola::working
