// One redraw of the graph window as a click on "Uprav souř." runs it, with the points
// table hidden and with it showing, in the same run: while the table shows,
// every redraw also rebuilds the table, which should cost little beside the
// picture itself. Runs offscreen by default; under Xvfb
// (`xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/window_bench`) it also
// counts the trips through the window system.
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "tablewindow.h"

#include "application.h"
#include "checkbox.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

using namespace parabola;

struct Windows {
    ui::Program program{NumberText(",")};

    explicit Windows(bool tableShown)
    {
        program.createWindows();
        program.start();
        program.mainWindow->Edit4->setText(QStringLiteral("1"));
        program.mainWindow->Edit5->setText(QStringLiteral("-5"));
        program.mainWindow->Edit6->setText(QStringLiteral("6"));
        program.mainWindow->BitBtn4->click();
        program.mainWindow->BitBtn2->click();
        program.graphWindow->CheckBox5->setChecked(true);
        for (int x = 1; x <= 10; ++x) {
            program.graphWindow->LabeledEdit1->setText(QString::number(x));
            program.graphWindow->BitBtn2->click();
        }
        program.graphWindow->CheckBox8->setChecked(tableShown);
        QCoreApplication::processEvents();
    }
};

void redraw(benchmark::State& state, bool tableShown)
{
    Windows windows(tableShown);
    for (auto _ : state) {
        windows.program.graphWindow->Button1->click();
        QCoreApplication::processEvents();
    }
}

void BM_RedrawTableHidden(benchmark::State& state) { redraw(state, false); }
void BM_RedrawTableShown(benchmark::State& state) { redraw(state, true); }

BENCHMARK(BM_RedrawTableHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawTableShown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
