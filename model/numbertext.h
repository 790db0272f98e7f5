// Number text: how every number of the program is written and read.
// Writing: 15 significant digits, fixed notation for decimal exponents -3..15
// of 0.d1d2... x 10^E, exponent notation otherwise, "0" for both zeros.
// Reading: blanks, optional sign, digits, optional separator and digits,
// optional exponent; digits accumulated in 80 bits and scaled by a power of ten.
// The decimal separator is a parameter: the program takes it from the locale.
#pragma once

#include "arithmetic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parabola {

class NumberText {
public:
    explicit NumberText(std::string decimalSeparator = ",");

    const std::string& separator() const { return separator_; }

    std::string format(Ext value) const;

    // The value of a number text, or nothing when the text breaks the rules
    // or its value lies beyond the 80-bit range. Never throws; linear time.
    std::optional<Ext> parse(std::string_view text) const;

private:
    std::string separator_;
};

// The texts of a NumberText, with the recent ones remembered: the C library's
// 80-bit conversion is slow, and a window that redraws writes the same values
// again each time. Gives exactly the wrapped formatter's texts. Not
// thread-safe: the program formats on its one thread.
class RecentNumberTexts {
public:
    explicit RecentNumberTexts(NumberText numbers) : numbers_(std::move(numbers)) {}

    const NumberText& numbers() const { return numbers_; }
    std::string format(Ext value) const;

private:
    struct Remembered {
        Real value = 0;
        std::string text;
    };
    static constexpr int rememberedBits = 12;
    static constexpr std::size_t rememberedCount = std::size_t{1} << rememberedBits;

    NumberText numbers_;
    // On the heap: an array this size inside the object would sit between
    // the hot members of whatever embeds it.
    mutable std::vector<Remembered> remembered_ = std::vector<Remembered>(rememberedCount);
};

}  // namespace parabola
