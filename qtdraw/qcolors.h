// The program's named colours (graph::colors) as Qt colours, for the windows'
// controls and the labels the picture composer lays over the graph.
#pragma once

#include "surface.h"

#include <QColor>

namespace parabola::ui {

inline QColor qcolor(graph::Color color) { return QColor(color.red, color.green, color.blue); }
namespace qcolors {
inline const QColor black = qcolor(graph::colors::black);
inline const QColor white = qcolor(graph::colors::white);
inline const QColor red = qcolor(graph::colors::red);
inline const QColor maroon = qcolor(graph::colors::maroon);
inline const QColor navy = qcolor(graph::colors::navy);
inline const QColor purple = qcolor(graph::colors::purple);
inline const QColor teal = qcolor(graph::colors::teal);
inline const QColor green = qcolor(graph::colors::green);
inline const QColor moneyGreen = qcolor(graph::colors::moneyGreen);
}  // namespace qcolors

}  // namespace parabola::ui
