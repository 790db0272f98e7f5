// What a screen reader says for the windows' results, as functions of the
// session's state: the Czech phrases a formula is read as in place of the
// symbols the labels show, the results of the main window, the caption and
// discriminant panel of the graph window, and the picture in words. Texts are
// UTF-8. Knows no windows.
#pragma once

#include "state.h"

#include <string>

namespace parabola::session {

struct Model;
class Session;

// A formula or a number text as it is read: "y = x² - 5 x + 6" is
// "y rovná se x na druhou minus 5 x plus 6", "-0,25" is "minus 0,25".
std::string spokenFormula(const std::string& text);

// "caption value" with the value read as above; empty while the value is
// blank, so that an empty result label reads as nothing.
std::string spokenValue(const std::string& caption, const std::string& value);

// The main window's results, one phrase each.
struct SpokenResults {
    std::string vertexX, vertexY, discriminant, root1, root2, equation;
};
SpokenResults spokenResults(const MainWindowState& main);

// The graph window's equation as one line of text: "y = x² - 5 x + 6".
std::string captionText(const Caption& caption);
std::string spokenPanel(const DiscriminantPanel& panel);
std::string spokenNewPointY(const GraphWindowState& graph);

// What the picture shows, in words: the function, the vertex, the
// intersections, the visible range and each point with its coordinates.
std::string pictureDescription(const Model& model);
std::string pictureDescription(const Session& session);

}  // namespace parabola::session
