// PNG files of the program's pictures, written straight through libpng.
//
// Qt's PNG writer lets libpng try every row filter on every row, which costs
// four times the rest of encoding a graph. A graph is flat areas, thin lines
// and text: unfiltered rows compress as well or better, so they are written
// unfiltered at zlib's default level. Pixels and resolution are kept exactly.
#pragma once

#include <QByteArray>
#include <QImage>

namespace parabola::ui {

// The PNG of the picture: RGB, or RGBA when the picture has an alpha
// channel; its dots per meter as the pHYs chunk. Empty when the picture is
// null or libpng fails.
QByteArray encodePng(const QImage& picture);

}  // namespace parabola::ui
