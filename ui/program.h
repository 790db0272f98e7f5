// The program's single instances, shared by all windows for the life of the
// process: the equation state, the user's points (entered in the graph
// window, listed in the table window), the number text with the locale's
// separator, and the three windows, created hidden in the order main window, graph
// window, points table window. Each window reaches the others through here.
#pragma once

#include "equation.h"
#include "graphstate.h"
#include "numbertext.h"

#include <memory>

namespace parabola::ui {

class TForm1;
class Tgraf;
class TForm3;
class HelpWindow;

struct Program {
    explicit Program(NumberText numberText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Creates the three windows, hidden; runs none of their handlers.
    void createWindows();
    // The main window alone, hidden.
    void createMainWindow();
    // The graph, table and help windows, hidden, unless they exist already.
    void createOtherWindows();
    // Shows the main window and runs the event loop until the program ends.
    // Windows not made yet are made once the main window is up, so that the
    // first window appears as soon as it can.
    int run();
    // Opens the guide, making its window first if need be.
    void openHelp();

    const NumberText numbers;
    EquationState equation;
    graph::PointStore points;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<Tgraf> graf;
    std::unique_ptr<TForm3> Form3;
    // The guide, which F1 opens from each window.
    std::unique_ptr<HelpWindow> help;
};

}  // namespace parabola::ui
