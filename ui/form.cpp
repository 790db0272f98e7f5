#include "form.h"

#include "errorreport.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace parabola::ui {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Termination is the main window's business alone (CloseAction), never a
    // side effect of the last visible window going away.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Form::setFrame(int left, int top, int clientWidth, int clientHeight, TitleButtons buttons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    if (buttons == TitleButtons::CloseAndMinimise)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(clientWidth, clientHeight);
    move(left, top);
}

void Form::setBackground(const QColor& color)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, color);
    setPalette(background);
    setAutoFillBackground(true);
}

void Form::showForm()
{
    if (!isVisible() && showHandler_)
        runReportingHandler(showHandler_);
    show();
    raise();
    activateWindow();
}

void Form::closeForm()
{
    AllSteps steps;
    if (closeHandler_)
        steps.run(closeHandler_);
    finishClose();
    steps.finish();
}

void Form::refreshForm()
{
    // The close: a failed close handler still closes, as closeForm does.
    try {
        if (closeHandler_)
            closeHandler_();
    } catch (...) {
        finishClose();
        throw;
    }
    // The show of a window that was (as far as the handlers know) hidden.
    if (showHandler_)
        runReportingHandler(showHandler_);
    show();
    raise();
    activateWindow();
}

void Form::finishClose()
{
    if (closeAction_ == CloseAction::EndProgram)
        QCoreApplication::exit(0);  // ends the loop only: no other window's handlers run
    hide();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The frame hides the window itself once the event is accepted; a failed
    // close handler is reported, and the window closes all the same.
    if (closeHandler_)
        runHandler(closeHandler_);
    if (closeAction_ == CloseAction::EndProgram)
        QCoreApplication::exit(0);
    event->accept();
}

}  // namespace parabola::ui
