// The program: the session with its equation, points and graph engine (the
// program core), the Qt surface the engine draws on, and the windows that
// show it, created hidden in the order main window, graph window, points
// table window. Creates the windows and starts the session; what the
// windows do is the session's, carried out by the driver.
#pragma once

#include "driver.h"
#include "qtsurface.h"
#include "session.h"

#include "numbertext.h"

#include <memory>

namespace parabola::ui {

class MainWindow;
class GraphWindow;
class PointsTableWindow;
class HelpWindow;
class WorkingWindow;
enum class GuideSection;

class Program {
public:
    explicit Program(NumberText numberText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Creates the three windows, hidden; runs none of the program's rules.
    void createWindows();
    // The main window alone, hidden.
    void createMainWindow();
    // The graph, table and help windows, hidden, unless they exist already.
    void createOtherWindows();
    // The main window shown, as at start-up.
    void start();
    // Shows the main window and runs the event loop until the program ends.
    // Windows not made yet are made once the main window is up, so that the
    // first window appears as soon as it can.
    int run();
    // Opens the guide, making its window first if need be.
    void openHelp(GuideSection section);

    const session::Session& session() const { return session_; }
    Driver& driver() { return driver_; }

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<GraphWindow> graphWindow;
    std::unique_ptr<PointsTableWindow> tableWindow;
    // The guide, which F1 opens from each window.
    std::unique_ptr<HelpWindow> help;
    // "Postup", made at its first opening.
    std::unique_ptr<WorkingWindow> workingWindow;

private:
    QtSurface surface_;
    session::Session session_;
    Driver driver_;
};

}  // namespace parabola::ui
