// The command line's --postup: the working of an equation, already read by
// the command line's rules, printed to standard output as text, LaTeX or
// MathML. Knows no windows.
#pragma once

#include "working.h"

#include <QString>

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace parabola::ui {

// The format named by --format (text, latex, mathml), or nothing.
std::optional<working::Format> workingFormatNamed(const QString& name);

// Prints the working of the group's three field texts (x1, x2, a or a, b, c,
// in the numbers' decimal mark; an empty text as an empty field); the exit
// status, 0: a fault of the 80-bit arithmetic is part of the working.
int printWorking(working::Group group, const std::array<std::string, 3>& fields, const NumberText& numbers,
                 working::Inequality inequality, working::Format format, std::ostream& out);

}  // namespace parabola::ui
