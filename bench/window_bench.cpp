// One redraw of the graph window as its handlers run it, with the points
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
        program.Form1->showForm();
        program.Form1->Edit4->setText(QStringLiteral("1"));
        program.Form1->Edit5->setText(QStringLiteral("-5"));
        program.Form1->Edit6->setText(QStringLiteral("6"));
        program.Form1->BitBtn4->click();
        program.Form1->BitBtn2->click();
        program.graf->CheckBox5->setChecked(true);
        for (int x = 1; x <= 10; ++x) {
            program.graf->LabeledEdit1->setText(QString::number(x));
            program.graf->BitBtn2->click();
        }
        program.graf->CheckBox8->setChecked(tableShown);
        QCoreApplication::processEvents();
    }
};

void redraw(benchmark::State& state, bool tableShown)
{
    Windows windows(tableShown);
    for (auto _ : state) {
        windows.program.graf->vykresli();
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
