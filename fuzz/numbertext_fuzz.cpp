// Number text on arbitrary bytes, with the comma and the dot as separator.
// Reading never throws and gives only finite values. A value read from any
// text, and any finite 80-bit value in the input's first 10 bytes, writes a
// text that reads back close to it; the value read from a written text writes
// and reads back to itself, bit for bit.
#include "numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using parabola::NumberText;
using parabola::RecentNumberTexts;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Only the 10 bytes of the 80-bit value: the rest of the storage is padding.
bool sameBits(long double lhs, long double rhs) { return std::memcmp(&lhs, &rhs, 10) == 0; }

bool sameResult(const std::optional<long double>& lhs, const std::optional<long double>& rhs)
{
    return lhs.has_value() == rhs.has_value() && (!lhs || sameBits(*lhs, *rhs));
}

// A parse as a long double, the x87 value that the target compares bit for bit.
std::optional<long double> parsed(const NumberText& numbers, std::string_view text)
{
    const std::optional<parabola::Ext> value = numbers.parse(text);
    if (!value)
        return std::nullopt;
    return value->value();
}

// The exponent of the value's leading decimal digit, d.ddd x 10^exponent,
// from the C library.
int decimalExponent(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    return std::atoi(std::strchr(text, 'e') + 1);
}

void checkRoundTrip(const NumberText& numbers, long double value)
{
    require(std::isfinite(value));
    const std::string written = numbers.format(value);
    const std::optional<long double> reread = parsed(numbers, written);
    require(reread.has_value());
    if (value == 0) {
        // Both zeros write "0", which reads as +0.
        require(written == "0" && sameBits(*reread, 0.0L));
        return;
    }
    // Rounded to 18 digits, then to 15: off by at most half a unit in the
    // 15th digit plus half a unit in the 18th, plus the few last-place errors
    // of reading, or the spacing of subnormal values.
    require(std::signbit(*reread) == std::signbit(value));
    const long double error = std::fabs(*reread - value);
    const long double allowed = 0.5005L * std::pow(10.0L, static_cast<long double>(decimalExponent(value) - 14))
                                + std::fabs(value) * 0x1p-60L + 2 * std::numeric_limits<long double>::denorm_min();
    require(error <= allowed);
    // The value of a written text is what the program stores and writes
    // again: it must survive writing and reading unchanged.
    const std::optional<long double> again = parsed(numbers, numbers.format(*reread));
    require(again && sameBits(*again, *reread));
}

// The first 10 bytes as an 80-bit value, when they encode a finite one that
// arithmetic can produce: the explicit integer bit set exactly when the
// exponent is not zero (the other encodings are invalid on the x87).
std::optional<long double> valueOf(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return std::nullopt;
    std::uint64_t significand;
    std::uint16_t exponentWord;
    std::memcpy(&significand, data, sizeof significand);
    std::memcpy(&exponentWord, data + sizeof significand, sizeof exponentWord);
    const unsigned exponent = exponentWord & 0x7fffu;
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7fffu || integerBit != (exponent != 0))
        return std::nullopt;
    long double value = 0;
    std::memcpy(&value, data, 10);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const NumberText comma(",");
    static const NumberText dot(".");
    // Shared across inputs, as in the program: the remembered texts of
    // earlier inputs must never stand in for another value's text.
    static const RecentNumberTexts recent(comma);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<long double> withComma = parsed(comma, text);
    const std::optional<long double> withDot = parsed(dot, text);
    if (withComma)
        checkRoundTrip(comma, *withComma);
    if (withDot)
        checkRoundTrip(dot, *withDot);
    if (const auto value = valueOf(data, size)) {
        checkRoundTrip(comma, *value);
        require(recent.format(*value) == comma.format(*value));
    }
    if (withComma)
        require(recent.format(*withComma) == comma.format(*withComma));

    // Blanks around a number change nothing.
    const std::string padded = " " + std::string(text) + "  ";
    require(sameResult(parsed(comma, padded), withComma));

    // The separator is only a parameter: a text without dots reads the same
    // with the comma as separator as it does with every comma made a dot and
    // the dot as separator.
    if (text.find('.') == std::string_view::npos) {
        std::string dotted(text);
        for (char& ch : dotted)
            if (ch == ',')
                ch = '.';
        require(sameResult(parsed(dot, dotted), withComma));
    }
    return 0;
}
