// What the windows and the command line alike say of the program and read
// from its surroundings: its title, and the decimal separator of the user's
// locale, in which the fields, the pictures and the command line write numbers.
#pragma once

#include <string>

namespace parabola::ui {

inline const char* const applicationTitle = "Parabola";

// The decimal separator of the user's locale, read once at start-up.
std::string localeDecimalSeparator();

}  // namespace parabola::ui
