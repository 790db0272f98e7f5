// The program's own pictures, drawn at start-up: the application icon (a
// parabola over its axes, in colours of the 16-colour palette) and the glyphs
// of the buttons. Knows no windows.
#pragma once

#include <QIcon>

namespace parabola::ui {

QIcon programIcon();   // 16, 32, 48 and 64 pixels square
QIcon abortGlyph();    // the red diagonal cross of "Konec"

}  // namespace parabola::ui
