#include "numberreading.h"

#include "equation.h"

namespace parabola {

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Number text as the program writes it, with either decimal mark: blanks,
// sign, digits with a fraction (or a fraction alone), exponent, blanks. A
// text of this form that gives no value is out of range, not unreadable.
bool looksLikeNumber(std::string_view text)
{
    std::size_t at = 0;
    const auto skipDigits = [&] {
        const std::size_t from = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > from;
    };
    const auto skip = [&](auto accepts) {
        if (at < text.size() && accepts(text[at])) {
            ++at;
            return true;
        }
        return false;
    };
    const auto isMark = [](char ch) { return ch == ',' || ch == '.'; };
    while (skip([](char ch) { return ch == ' '; })) {}
    skip([](char ch) { return ch == '+' || ch == '-'; });
    const bool whole = skipDigits();
    if (skip(isMark))
        skipDigits();
    else if (!whole)
        return false;
    if (skip([](char ch) { return ch == 'e' || ch == 'E'; })) {
        skip([](char ch) { return ch == '+' || ch == '-'; });
        if (!skipDigits())
            return false;
    }
    while (skip([](char ch) { return ch == ' '; })) {}
    return at == text.size();
}

}  // namespace

std::string withLocaleMark(std::string_view typed, const NumberText& numbers)
{
    std::string written;
    written.reserve(typed.size());
    for (const char ch : typed) {
        if (ch == ',' || ch == '.')
            written += numbers.separator();
        else
            written += ch;
    }
    return written;
}

NumberReading readNumber(const NumberText& numbers, std::string_view typed, NumberRole role)
{
    NumberReading reading;
    std::string text = withLocaleMark(typed, numbers);
    const std::optional<Ext> value = numbers.parse(text);
    if (!value) {
        reading.outcome = looksLikeNumber(typed) ? NumberReading::Outcome::OutOfRange : NumberReading::Outcome::NotANumber;
        return reading;
    }
    if (role != NumberRole::Value) {
        const bool leading = role == NumberRole::LeadingCoefficient;
        // "0", "0,0", "-0" and a value that rounds to 0 in 64 bits leave no parabola.
        if (leading && fitsIn64Bits(*value) && narrow(*value) == 0) {
            reading.outcome = NumberReading::Outcome::ZeroLeading;
            return reading;
        }
        // The window keeps a text only when it settles to itself; one too
        // large for 64 bits it empties.
        if (normalizefield(numbers, text, leading).text != text) {
            reading.outcome = NumberReading::Outcome::OutOfRange;
            return reading;
        }
    }
    reading.outcome = NumberReading::Outcome::Number;
    reading.text = std::move(text);
    reading.value = value;
    return reading;
}

std::string refusalMessage(NumberReading::Outcome outcome, std::string_view typed)
{
    const std::string quoted = "„" + std::string(typed) + "“";
    switch (outcome) {
    case NumberReading::Outcome::NotANumber: return quoted + " není číslo";
    case NumberReading::Outcome::OutOfRange: return quoted + " je mimo rozsah čísel";
    case NumberReading::Outcome::ZeroLeading: return quoted + ": parabola potřebuje a ≠ 0";
    case NumberReading::Outcome::Number: break;
    }
    return {};
}

}  // namespace parabola
