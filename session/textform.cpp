/*
 * Writes and reads the pieces of one-line texts so that what is written can be read back. `quoted`
 * is undone by `Words::text`, and `exactText` by `exactValue`. A `Words` object keeps a position
 * in its line that moves forward with each read, so the pieces must be read in the order they were
 * written. A read that fails returns nothing and may leave the position moved.
 */
#include "textform.h"

#include "numbertext.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace parabola::session::textform {

namespace {

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

}  // namespace

// The results are views into the caller's text, which must outlive them. A last line without a
// newline counts too.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string quoted(std::string_view text)
{
    std::string written = "\"";
    for (const char ch : text) {
        // Unsigned, so that the bytes of UTF-8 letters above 0x7f do not turn negative and pass
        // for control bytes below 0x20.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            written += '\\';
            written += ch;
        } else if (ch == '\n') {
            // A raw newline would break the one-line form, as `linesOf` splits there.
            written += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Holds the backslash, the x, two digits and the terminator; a tab becomes \x09.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            written += escape;
        } else {
            written += ch;
        }
    }
    return written + '"';
}

// Ends at a space alone and gives quotes no meaning, so a quoted text with a space inside must be
// read with `text`.
std::optional<std::string_view> Words::word()
{
    skipBlanks();
    const std::size_t from = at_;
    while (at_ < line_.size() && line_[at_] != ' ')
        ++at_;
    if (at_ == from)
        return std::nullopt;
    return line_.substr(from, at_ - from);
}

std::optional<std::string> Words::text()
{
    skipBlanks();
    // Without an opening quote just the blanks are consumed, so the caller can still read the same
    // piece with `word`.
    if (at_ >= line_.size() || line_[at_] != '"')
        return std::nullopt;
    std::string read;
    for (++at_; at_ < line_.size(); ++at_) {
        const char ch = line_[at_];
        if (ch == '"') {
            ++at_;
            return read;
        }
        if (ch != '\\') {
            read += ch;
            continue;
        }
        if (++at_ >= line_.size())
            return std::nullopt;
        const char escaped = line_[at_];
        if (escaped == 'n') {
            read += '\n';
        } else if (escaped == 'x') {
            // Both digits must lie within the line and be hexadecimal, otherwise the whole text is
            // refused.
            if (at_ + 2 >= line_.size() || hexDigit(line_[at_ + 1]) < 0 || hexDigit(line_[at_ + 2]) < 0)
                return std::nullopt;
            read += static_cast<char>(hexDigit(line_[at_ + 1]) * 16 + hexDigit(line_[at_ + 2]));
            // Stops on the second digit; the loop's own step then moves past it.
            at_ += 2;
        } else {
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            read += escaped;
        }
    }
    return std::nullopt;
}

std::optional<int> Words::integer()
{
    const std::optional<std::string_view> read = word();
    int value = 0;
    if (!read)
        return std::nullopt;
    const auto [end, error] = std::from_chars(read->data(), read->data() + read->size(), value);
    // The whole word must be a number that fits an int: "12a", "+5" and an overflowing value are
    // refused, though the word is consumed.
    if (error != std::errc() || end != read->data() + read->size())
        return std::nullopt;
    return value;
}

bool Words::atEnd()
{
    skipBlanks();
    return at_ == line_.size();
}

void Words::skipBlanks()
{
    while (at_ < line_.size() && line_[at_] == ' ')
        ++at_;
}

std::string exactText(Ext value)
{
    // The same "." as in `exactValue`, so plain numbers read back independently of the decimal
    // separator of the user's texts.
    static const NumberText numbers(".");
    const Float80 bits = asFloat80(value.raw());
    const std::string plain = numbers.format(value);
    if (const std::optional<Ext> back = numbers.parse(plain)) {
        const Float80 backBits = asFloat80(back->raw());
        // Bits are compared, not values, because -0 equals 0 as a value and would lose its sign
        // unnoticed.
        if (backBits.signAndExponent() == bits.signAndExponent() && backBits.significand() == bits.significand())
            return plain;
    }
    // "#", 4 and 16 digits make 21 characters, plus the terminator. Leading zeros keep the width
    // fixed, which the reader relies on.
    char written[24];
    std::snprintf(written, sizeof written, "#%04x%016llx", bits.signAndExponent(),
                  static_cast<unsigned long long>(bits.significand()));
    return written;
}

std::optional<Ext> exactValue(std::string_view text)
{
    static const NumberText numbers(".");
    if (text.empty() || text.front() != '#') {
        const std::optional<Ext> value = numbers.parse(text);
        return value;
    }
    if (text.size() != 21)
        return std::nullopt;
    std::uint64_t high = 0, low = 0;
    for (std::size_t index = 1; index < text.size(); ++index) {
        const int digit = hexDigit(text[index]);
        if (digit < 0)
            return std::nullopt;
        // Digits 1 to 4 fill the sign and exponent, the other 16 the significand, so neither can
        // overflow: "#3fff8000000000000000" is 1.
        std::uint64_t& word = index <= 4 ? high : low;
        word = word * 16 + static_cast<std::uint64_t>(digit);
    }
    const Float80 bits = Float80::fromBits(static_cast<std::uint16_t>(high), low);
    // Only numbers as the arithmetic writes them: an Ext never holds an
    // infinity or a NaN, and never an unnormal (an exponent without the
    // integer bit) or a pseudo-denormal, which the x87 and the software type
    // would treat differently.
    const bool integerBit = (bits.significand() >> 63) != 0;
    // The mask drops the sign. Zero and true denormals pass, with exponent and integer bit both 0.
    if (!bits.isFinite() || integerBit != ((bits.signAndExponent() & 0x7FFF) != 0))
        return std::nullopt;
    return Ext(fromFloat80(bits));
}

}  // namespace parabola::session::textform
