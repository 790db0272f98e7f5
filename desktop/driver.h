// Between the windows and the program core: runs the session's transitions
// for the windows' events, has every window render the new state, then
// carries out the effects in their order (show, hide, activate, focus,
// repaint the picture, report an error, end the program). Knows the windows
// only as views; no window knows another.
#pragma once

#include "session.h"

#include <array>
#include <functional>

class QWidget;

namespace parabola::ui {

class Form;

// A window as the driver sees it.
class WindowView {
public:
    virtual ~WindowView() = default;

    virtual Form& form() = 0;
    // Shows what the state holds; sets controls without running any handler.
    virtual void render(const session::Session& session) = 0;
    virtual void focus(session::Control control) = 0;
    // Which of the controls the session's focus rules know a widget is.
    virtual session::Control controlOf(const QWidget* widget) const = 0;
    // The picture was drawn again: shown anew.
    virtual void repaintPicture() {}
};

class Driver {
public:
    explicit Driver(session::Session& session) : session_(session) {}

    const session::Session& session() const { return session_; }
    // For what the user types into a field: plain state, no effects.
    session::Session& session() { return session_; }

    void attach(session::Window window, WindowView& view);
    // Makes the windows that are not there yet, when an effect needs one.
    void setWindowMaker(std::function<void()> makeWindows) { makeWindows_ = std::move(makeWindows); }

    // Runs a transition: the session changes, every window renders the new
    // state, then the effects are carried out in order.
    void run(const std::function<session::Effects(session::Session&)>& transition);
    void renderAll();

private:
    WindowView& view(session::Window window);
    void carryOut(const session::Effect& effect);

    session::Session& session_;
    std::array<WindowView*, session::windowCount> views_{};
    std::function<void()> makeWindows_;
};

}  // namespace parabola::ui
