// Reading a number that a user typed, never guessing. The windows settle a
// text they cannot use to a default and show what they used; every other
// front end (the command line, the page) has nowhere to show that, so a text
// is taken only when the windows would take it as it stands, and is refused
// otherwise with a Czech message that names the text. Either decimal mark,
// comma or point, is read. Takes the number text of the locale; knows no
// windows.
#pragma once

#include "arithmetic.h"
#include "numbertext.h"

#include <optional>
#include <string>
#include <string_view>

namespace parabola {

enum class NumberRole {
    Coefficient,         // b, c, or a root: a field of the main window
    LeadingCoefficient,  // a: a field of the main window that must not be zero
    Value,               // a point's x or a bound of a range: any 80-bit value
};

struct NumberReading {
    enum class Outcome {
        Number,
        NotANumber,   // not a number text at all
        OutOfRange,   // a number text whose value the program cannot hold
        ZeroLeading,  // a leading coefficient of zero: no parabola
    };
    Outcome outcome = Outcome::NotANumber;
    // The text with the locale's decimal mark, as a field of the program
    // takes it; empty unless read.
    std::string text;
    std::optional<Ext> value;

    bool isNumber() const { return outcome == Outcome::Number; }
};

NumberReading readNumber(const NumberText& numbers, std::string_view typed, NumberRole role);

// Why a typed text was refused, in Czech, naming the text as typed; empty for
// a number.
std::string refusalMessage(NumberReading::Outcome outcome, std::string_view typed);

// The text with the locale's decimal mark for a decimal comma or point, so
// that a text reads the same under every locale.
std::string withLocaleMark(std::string_view typed, const NumberText& numbers);

}  // namespace parabola
