// Redraws of the graph window with the points table hidden and with it
// showing, in the same run: while the table shows, every redraw also rebuilds
// the table and brings it to the front, which should cost little beside the
// picture itself. Two ways in: a click on "Uprav souř." made from code, and a
// mouse click on the X scale stepper as the window system delivers it (the
// press activates the graph window, then press and release go through Qt's
// window system interface), stepping up and down in turn so that every click
// redraws.
// Runs offscreen by default; under Xvfb
// (`xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/window_bench`) it also
// counts the trips through the window system.
//
// Run under callgrind with `--once=<button|stepper>-<hidden|shown> [--repeat=N]`
// and --toggle-collect='*clickOnce*' to count the instructions of the clicks
// alone.
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"
#include "tablewindow.h"

#include "application.h"
#include "checkbox.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace parabola;

struct Windows {
    ui::Program program{NumberText(",")};

    explicit Windows(bool tableShown)
    {
        program.createWindows();
        program.start();
        program.mainWindow->aField->setText(QStringLiteral("1"));
        program.mainWindow->bField->setText(QStringLiteral("-5"));
        program.mainWindow->cField->setText(QStringLiteral("6"));
        program.mainWindow->computeFromCoefficientsButton->click();
        program.mainWindow->drawGraphButton->click();
        program.graphWindow->curveBox->setChecked(true);
        for (int x = 1; x <= 10; ++x) {
            program.graphWindow->xField->setText(QString::number(x));
            program.graphWindow->enterPointButton->click();
        }
        program.graphWindow->tableBox->setChecked(tableShown);
        QCoreApplication::processEvents();
    }
};

enum class Way { Button, Stepper };

struct Clicker {
    Windows windows;
    Way way;
    int clicks = 0;

    Clicker(Way clickWay, bool tableShown) : windows(tableShown), way(clickWay)
    {
        // A first click of each kind, so that what is made once is made.
        clickOnce();
        clickOnce();
    }

    // The point of the stepper's up or down arrow, as a user clicks it.
    static QPoint arrowPoint(const ui::Stepper& stepper, bool up)
    {
        return stepper.orientation() == Qt::Horizontal
                   ? QPoint(stepper.width() * (up ? 3 : 1) / 4, stepper.height() / 2)
                   : QPoint(stepper.width() / 2, stepper.height() * (up ? 1 : 3) / 4);
    }

    [[gnu::noinline]] void clickOnce()
    {
        if (way == Way::Button) {
            windows.program.graphWindow->resetViewButton->click();
        } else {
            // As a press reaches the program from the window system: Qt's
            // X11 platform asks for the activation of a window pressed while
            // it is not the active one (as a window manager's click to focus
            // does), then the press and the release go to the window.
            ui::Stepper* stepper = windows.program.graphWindow->xScaleStepper;
            QWindow* window = windows.program.graphWindow->windowHandle();
            if (QGuiApplication::focusWindow() != window)
                window->requestActivate();
            const QPoint point =
                stepper->mapTo(windows.program.graphWindow.get(), arrowPoint(*stepper, clicks % 2 == 0));
            QTest::mouseClick(window, Qt::LeftButton, {}, point);
        }
        ++clicks;
        QCoreApplication::processEvents();
    }
};

void redraw(benchmark::State& state, Way way, bool tableShown)
{
    Clicker clicker(way, tableShown);
    const std::uint64_t before = clicker.windows.program.session().state().graph.redraws;
    for (auto _ : state)
        clicker.clickOnce();
    // Every click redrew once: a stepper at its bound would not.
    if (clicker.windows.program.session().state().graph.redraws - before
        != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a click did not redraw");
}

void BM_RedrawTableHidden(benchmark::State& state) { redraw(state, Way::Button, false); }
void BM_RedrawTableShown(benchmark::State& state) { redraw(state, Way::Button, true); }
void BM_StepperTableHidden(benchmark::State& state) { redraw(state, Way::Stepper, false); }
void BM_StepperTableShown(benchmark::State& state) { redraw(state, Way::Stepper, true); }

void configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_RedrawTableHidden)->Apply(configure);
BENCHMARK(BM_RedrawTableShown)->Apply(configure);
BENCHMARK(BM_StepperTableHidden)->Apply(configure);
BENCHMARK(BM_StepperTableShown)->Apply(configure);

// One kind of click, repeated, for callgrind.
int runOnce(const std::string& which, int repeat)
{
    const auto dash = which.find('-');
    const std::string way = which.substr(0, dash);
    const std::string table = dash == std::string::npos ? std::string() : which.substr(dash + 1);
    if ((way != "button" && way != "stepper") || (table != "hidden" && table != "shown")) {
        std::fprintf(stderr, "unknown click %s\n", which.c_str());
        return 2;
    }
    Clicker clicker(way == "button" ? Way::Button : Way::Stepper, table == "shown");
    for (int index = 0; index < repeat; ++index)
        clicker.clickOnce();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    const char* once = nullptr;
    int repeat = 1;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--once=", 7) == 0)
            once = argv[index] + 7;
        else if (std::strncmp(argv[index], "--repeat=", 9) == 0)
            repeat = std::atoi(argv[index] + 9);
    }
    if (once)
        return runOnce(once, repeat);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
