#include "program.h"

#include "graphwindow.h"
#include "help.h"
#include "mainwindow.h"
#include "tablewindow.h"
#include "workingwindow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <utility>

namespace parabola::ui {

Program::Program(NumberText numberText)
    : surface_(graph::windowPictureSize.width, graph::windowPictureSize.height), session_(std::move(numberText)),
      driver_(session_)
{
    driver_.setWindowMaker([this] { createOtherWindows(); });
}

Program::~Program()
{
    // Destroyed without running any of the program's rules; the table and
    // the graph window go first, as they were made after the main window.
    help.reset();
    workingWindow.reset();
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
    mainWindow->showWorking = [this](working::Group group, const FieldTexts& texts) {
        if (!workingWindow) {
            workingWindow = std::make_unique<WorkingWindow>();
            installHelpKey(*workingWindow, [this] { openHelp(GuideSection::WorkingWindow); });
        }
        workingWindow->showWorking(working::work(group, texts, session_.numbers()));
    };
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

namespace {

// Calls `then` once the window's first paint has reached the screen: a zero
// timer started from its first paint event runs after that paint's flush.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

int Program::run()
{
    start();
    // The other windows are made once the main window is on the screen, so
    // that nothing else delays its first paint; a click that comes sooner
    // has them made first (Driver::view).
    new AfterFirstPaint(*mainWindow, [this] {
        createOtherWindows();
        driver_.renderAll();
    });
    return QApplication::exec();
}

}  // namespace parabola::ui
