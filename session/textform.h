// The pieces of the program's one-line text forms (the actions' and the
// model's): names from a table, texts in quotes with C-style escapes, and
// numbers written so that they read back to the same 80 bits.
#pragma once

#include "arithmetic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parabola::session::textform {

template <typename Enum>
struct Named {
    Enum value;
    std::string_view name;
};

template <typename Enum, std::size_t count>
std::string_view nameIn(const Named<Enum> (&table)[count], Enum value)
{
    for (const Named<Enum>& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return "?";
}

template <typename Enum, std::size_t count>
std::optional<Enum> valueIn(const Named<Enum> (&table)[count], std::string_view name)
{
    for (const Named<Enum>& entry : table) {
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

// The lines of a text, empty ones left out.
std::vector<std::string_view> linesOf(std::string_view text);

// A text in double quotes: a quote, a backslash and every control byte
// escaped, other bytes as they are.
std::string quoted(std::string_view text);

// Reads the words of a line: names and numbers up to a blank, texts in quotes.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    std::optional<std::string_view> word();
    std::optional<std::string> text();
    std::optional<int> integer();
    bool atEnd();

    template <typename Enum, std::size_t count>
    std::optional<Enum> name(const Named<Enum> (&table)[count])
    {
        const std::optional<std::string_view> read = word();
        return read ? valueIn(table, *read) : std::nullopt;
    }

private:
    void skipBlanks();

    std::string_view line_;
    std::size_t at_ = 0;
};

// A number written so that it reads back to the same 80 bits: as the
// program writes numbers when that reads back exactly, else as its bits
// ("#" with the sign and exponent, then the significand, in hexadecimal).
std::string exactText(Ext value);
// The number of such a text; nothing for a text that is not one, or for the
// bits of an infinity or a NaN.
std::optional<Ext> exactValue(std::string_view text);

}  // namespace parabola::session::textform
