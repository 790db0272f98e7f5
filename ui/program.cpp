#include "program.h"

#include "graphwindow.h"
#include "help.h"
#include "mainwindow.h"
#include "tablewindow.h"

#include <QApplication>
#include <QTimer>

namespace parabola::ui {

namespace {

constexpr int imageWidth = 1002;
constexpr int imageHeight = 641;

}  // namespace

Program::Program(NumberText numberText)
    : surface_(imageWidth, imageHeight), session_(std::move(numberText), surface_), driver_(session_)
{
    driver_.setWindowMaker([this] { createOtherWindows(); });
}

Program::~Program()
{
    // Destroyed without running any of the program's rules; the table and
    // the graph window go first, as they were made after the main window.
    help.reset();
    tableWindow.reset();
    graphWindow.reset();
    mainWindow.reset();
}

void Program::createWindows()
{
    createMainWindow();
    createOtherWindows();
}

void Program::createMainWindow()
{
    if (mainWindow)
        return;
    mainWindow = std::make_unique<MainWindow>(driver_);
    driver_.attach(session::Window::Main, *mainWindow);
    installHelpKey(*mainWindow, [this] { openHelp(GuideSection::MainWindow); });
}

void Program::createOtherWindows()
{
    if (graphWindow)
        return;
    graphWindow = std::make_unique<GraphWindow>(driver_, surface_);
    tableWindow = std::make_unique<PointsTableWindow>(driver_);
    help = std::make_unique<HelpWindow>();
    driver_.attach(session::Window::Graph, *graphWindow);
    driver_.attach(session::Window::Table, *tableWindow);
    installHelpKey(*graphWindow, [this] { openHelp(GuideSection::GraphWindow); });
    installHelpKey(*tableWindow, [this] { openHelp(GuideSection::PointsWindow); });
}

void Program::openHelp(GuideSection section)
{
    createOtherWindows();
    help->open(section);
}

void Program::start()
{
    createMainWindow();
    driver_.run([](session::Session& session) { return session.start(); });
}

int Program::run()
{
    start();
    // A zero timer runs once the event loop has sent the main window to the
    // screen, before any input reaches it.
    QTimer::singleShot(0, mainWindow.get(), [this] {
        createOtherWindows();
        driver_.renderAll();
    });
    return QApplication::exec();
}

}  // namespace parabola::ui
