#include "program.h"

#include "graphwindow.h"
#include "help.h"
#include "mainwindow.h"
#include "tablewindow.h"

#include <QApplication>

namespace parabola::ui {

Program::Program(NumberText numberText) : numbers(std::move(numberText)) {}

Program::~Program()
{
    // Destroyed without running any handler of the program; the table and the
    // graph window go first, as they may refer to the windows made before them.
    help.reset();
    Form3.reset();
    graf.reset();
    Form1.reset();
}

void Program::createWindows()
{
    Form1 = std::make_unique<TForm1>(*this);
    graf = std::make_unique<Tgraf>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    help = std::make_unique<HelpWindow>();
    for (QWidget* window : {static_cast<QWidget*>(Form1.get()), static_cast<QWidget*>(graf.get()),
                            static_cast<QWidget*>(Form3.get())})
        installHelpKey(*window, *help);
}

int Program::run()
{
    Form1->showForm();
    return QApplication::exec();
}

}  // namespace parabola::ui
