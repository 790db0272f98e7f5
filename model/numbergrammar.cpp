/*
 * Splits a typed number in one left-to-right pass, converting only the exponent. Each step removes
 * what it accepted from the front of a shrinking view, so anything left at the end means the text
 * is refused.
 */
#include "numbergrammar.h"

namespace parabola {

namespace {

bool isBlank(char ch) { return ch == ' '; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string_view takeDigits(std::string_view& rest)
{
    std::size_t count = 0;
    while (count < rest.size() && isDigit(rest[count]))
        ++count;
    const std::string_view digits = rest.substr(0, count);
    rest.remove_prefix(count);
    return digits;
}

}  // namespace

// The returned digit views point into the caller's text, which must outlive them.
std::optional<NumberPieces> scanNumber(std::string_view text, std::string_view separator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    std::string_view rest = text.substr(begin, end - begin);

    NumberPieces pieces;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        pieces.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    pieces.integerDigits = takeDigits(rest);
    bool hasSeparator = false;
    // An empty separator would match everywhere and make a blank text count as a number, hence the
    // first test.
    if (!separator.empty() && rest.substr(0, separator.size()) == separator) {
        hasSeparator = true;
        rest.remove_prefix(separator.size());
        pieces.fractionDigits = takeDigits(rest);
    }
    if (pieces.integerDigits.empty() && pieces.fractionDigits.empty() && !hasSeparator)
        return std::nullopt;
    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        rest.remove_prefix(1);
        bool negativeExponent = false;
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            negativeExponent = rest.front() == '-';
            rest.remove_prefix(1);
        }
        const std::string_view digits = takeDigits(rest);
        if (digits.empty())
            return std::nullopt;
        long exponent = 0;
        // Stops growing once the clamp is reached: 1234567 gives 123456. The largest result is
        // 999999, from 99999 and one more 9.
        for (const char digit : digits)
            if (exponent < exponentClamp)
                exponent = exponent * 10 + (digit - '0');
        pieces.exponent = negativeExponent ? -exponent : exponent;
    }
    // Catches inner blanks and a second separator, as in "1 2".
    if (!rest.empty())
        return std::nullopt;
    return pieces;
}

}  // namespace parabola
