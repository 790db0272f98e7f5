// The program's number grammar on its own: a typed text split into its
// pieces by the rules every reader of the program follows (blanks around it,
// an optional sign, digits, an optional separator and digits, an optional
// exponent). The 80-bit reader (numbertext.h) and the working's exact reader
// accumulate the same pieces, each in its own arithmetic. Knows no values.
#pragma once

#include <optional>
#include <string_view>

namespace parabola {

// Exponents this far out already over- or underflow every 80-bit value and
// lie far beyond every exact form; clamping them keeps the accumulators from
// overflowing.
inline constexpr long exponentClamp = 100000;

struct NumberPieces {
    bool negative = false;
    std::string_view integerDigits;   // before the separator; may be empty
    std::string_view fractionDigits;  // after it; may be empty
    // The exponent's digits are taken while it is below the clamp: at most
    // ten times the clamp, so the scale of a reader cannot overflow.
    long exponent = 0;
};

// The pieces of a text with the given decimal separator, or nothing when the
// text breaks the rules. A lone separator is a number (0); a lone sign or
// nothing at all is not. Linear time.
std::optional<NumberPieces> scanNumber(std::string_view text, std::string_view separator);

}  // namespace parabola
