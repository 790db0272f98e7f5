#include "driver.h"

#include "errorreport.h"
#include "form.h"

#include <QCoreApplication>

namespace parabola::ui {

using session::Effect;
using session::Window;

void Driver::attach(Window window, WindowView& view) { views_[static_cast<std::size_t>(window)] = &view; }

WindowView& Driver::view(Window window)
{
    WindowView*& slot = views_[static_cast<std::size_t>(window)];
    if (!slot && makeWindows_) {
        // Made just after start-up; a very quick click may come first.
        makeWindows_();
        renderAll();
    }
    return *slot;
}

void Driver::renderAll()
{
    for (WindowView* view : views_) {
        if (view)
            view->render(session_);
    }
}

void Driver::run(const std::function<session::Effects(session::Session&)>& transition)
{
    // The focus as Qt has it now, for the rules that look at it.
    for (std::size_t index = 0; index < views_.size(); ++index) {
        if (WindowView* view = views_[index])
            session_.focusMoved(static_cast<Window>(index), view->controlOf(view->form().focusWidget()));
    }
    const session::Effects effects = transition(session_);
    renderAll();
    for (std::size_t index = 0; index < effects.size(); ++index) {
        // A window shown just before another is made active is only shown:
        // activating both would send the window system's focus to and fro,
        // and both windows would repaint for it.
        const Effect& effect = effects[index];
        const bool activatedNext = index + 1 < effects.size() && effects[index + 1].kind == Effect::Kind::Activate
                                   && effects[index + 1].window != effect.window;
        if (effect.kind == Effect::Kind::Show && activatedNext)
            view(effect.window).form().appearBehindActive();
        else
            carryOut(effect);
    }
}

void Driver::carryOut(const Effect& effect)
{
    switch (effect.kind) {
    case Effect::Kind::Show:
        view(effect.window).form().appear();
        break;
    case Effect::Kind::Hide:
        view(effect.window).form().hide();
        break;
    case Effect::Kind::Activate:
        view(effect.window).form().activateWindow();
        break;
    case Effect::Kind::Focus:
        view(effect.window).focus(effect.control);
        break;
    case Effect::Kind::Draw:
        view(Window::Graph).repaintPicture();
        break;
    case Effect::Kind::Report:
        reportError(QString::fromStdString(effect.message));
        break;
    case Effect::Kind::Quit:
        QCoreApplication::exit(0);  // ends the loop only: no other window's handlers run
        break;
    }
}

}  // namespace parabola::ui
