// A window of the program: the show and close operations that every window
// relies on, with its show and close handlers. Takes the handlers a window
// binds; knows nothing of what they do.
//
// show: when the window is hidden, its show handler runs first, before the
//   window appears; an error in it is reported there and the window appears
//   all the same. Then the window becomes visible, comes to the front and
//   becomes the active window. Showing a visible window runs no handler.
// close: the close handler runs, then the window hides, also when the handler
//   fails: closing always succeeds, and the error then travels on to the
//   caller. Closing the program's main window ends the program instead of
//   hiding it.
// Closing by the window frame (close box, Alt+F4) is the same close, run as
// a handler of its own, whose error is reported.
//
// The screen: a window whose frame does not fit on the screen where it is
// shown (a laptop screen with a panel is lower than the graph window) is made
// as large as the screen allows and scrolls its controls, at their places and
// in their size, inside; it is moved so that the whole frame, title bar
// first, is on that screen. A window that fits is left exactly as it is, and
// so is every window on a platform whose screen nobody sees (offscreen).
#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace parabola::ui {

enum class CloseAction { Hide, EndProgram };
enum class TitleButtons { CloseAndMinimise, MinimiseOnly };

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    void showForm();
    void closeForm();
    // A close followed by a show, for a window that is showing: both handlers
    // run as they would, and the window ends in front as the active window,
    // but it stays on the screen in between instead of vanishing and coming
    // back (which flickers, and costs a trip through the window system).
    void refreshForm();
    bool isShowing() const { return isVisible(); }
    // Where the controls scroll when the window is smaller than its client
    // size; null while it is not.
    QScrollArea* scroller() const { return scroller_; }

protected:
    // The form's frame: a fixed client size at a screen position, not
    // resizable, with a minimise button and no maximise button.
    void setFrame(int left, int top, int clientWidth, int clientHeight,
                  TitleButtons buttons = TitleButtons::CloseAndMinimise);
    void setShowHandler(std::function<void()> handler) { showHandler_ = std::move(handler); }
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    void setCloseAction(CloseAction action) { closeAction_ = action; }
    // The window's background colour, painted behind every control.
    void setBackground(const QColor& color);

    void closeEvent(QCloseEvent* event) override;

private:
    void finishClose();
    void showFitted();
    void fitToScreen();
    QMargins expectedFrame() const;
    void scrollControls();
    void unscrollControls();

    std::function<void()> showHandler_;
    std::function<void()> closeHandler_;
    CloseAction closeAction_ = CloseAction::Hide;
    QSize clientSize_;
    bool shownBefore_ = false;
    QScrollArea* scroller_ = nullptr;
};

}  // namespace parabola::ui
