// The program's own pictures, drawn at start-up: the application icon (a
// parabola over its axes, in colours of the 16-colour palette) and the glyph
// of the main window's "Konec". The graph window's "Zpět" glyph, which also
// needs a disabled copy, is in glyphs.h. Knows no windows.
#pragma once

#include <QIcon>
#include <QImage>

#include <string>

namespace parabola::ui {

QIcon programIcon();  // 16, 32, 48 and 64 pixels square
QIcon abortGlyph();   // the red diagonal cross of "Konec"

// The program's icon at any size, and as vectors, for the desktop's icon theme.
QImage programIconImage(int size);
std::string programIconSvg();

}  // namespace parabola::ui
