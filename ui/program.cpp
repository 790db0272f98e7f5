#include "program.h"

#include "graphwindow.h"
#include "help.h"
#include "mainwindow.h"
#include "tablewindow.h"

#include <QApplication>
#include <QTimer>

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
    createMainWindow();
    createOtherWindows();
}

void Program::createMainWindow()
{
    if (!Form1) {
        Form1 = std::make_unique<TForm1>(*this);
        installHelpKey(*Form1, [this] { openHelp(); });
    }
}

void Program::createOtherWindows()
{
    if (graf)
        return;
    graf = std::make_unique<Tgraf>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    help = std::make_unique<HelpWindow>();
    for (QWidget* window : {static_cast<QWidget*>(graf.get()), static_cast<QWidget*>(Form3.get())})
        installHelpKey(*window, [this] { openHelp(); });
}

void Program::openHelp()
{
    createOtherWindows();
    help->open();
}

int Program::run()
{
    createMainWindow();
    Form1->showForm();
    // A zero timer runs once the event loop has sent the main window to the
    // screen, before any input reaches it.
    QTimer::singleShot(0, Form1.get(), [this] { createOtherWindows(); });
    return QApplication::exec();
}

}  // namespace parabola::ui
