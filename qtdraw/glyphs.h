// The glyph of the graph window's "Zpět" button: a green tick on a
// transparent 16 x 16 square, with its greyed, embossed copy for the disabled
// button. Drawn by the program; knows no windows.
#pragma once

#include <QIcon>

namespace parabola::ui {

// The tick with its Normal and Disabled pixmaps.
QIcon backGlyph();

}  // namespace parabola::ui
