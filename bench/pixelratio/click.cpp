// Clicks on the graph window's X-scale stepper, each painted, for counting
// the instructions of a click at one device pixel ratio and another (run.sh
// runs it at QT_SCALE_FACTOR 1 and 2 under callgrind, collecting only inside
// clickAndPaint).
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"

#include "application.h"
#include "checkbox.h"

#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace {

using namespace parabola;

// One click and the paint it causes.
[[gnu::noinline]] void clickAndPaint(ui::Program& program, int step)
{
    ui::Stepper& stepper = *program.graphWindow->xScaleStepper;
    const QPoint arrow = step % 2 == 0 ? QPoint(stepper.width() * 3 / 4, stepper.height() / 2)
                                       : QPoint(stepper.width() / 4, stepper.height() / 2);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, arrow);
    program.graphWindow->pictureView->repaint();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 20;
    ui::Program program{NumberText(",")};
    program.createWindows();
    program.start();
    program.mainWindow->aField->setText(QStringLiteral("1"));
    program.mainWindow->bField->setText(QStringLiteral("-5"));
    program.mainWindow->cField->setText(QStringLiteral("6"));
    program.mainWindow->computeFromCoefficientsButton->click();
    program.mainWindow->drawGraphButton->click();
    program.graphWindow->curveBox->setChecked(true);  // the curve, thick and sloped
    if (!QTest::qWaitForWindowExposed(program.graphWindow.get()))
        return 1;
    program.graphWindow->pictureView->repaint();
    for (int step = 0; step < clicks; ++step)
        clickAndPaint(program, step);
    return 0;
}
