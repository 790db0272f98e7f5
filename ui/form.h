// A window of the program as Qt shows it. What showing and closing a window
// run is the program core's business (session.h); the window only appears,
// hides, and tells what its frame asks for.
//
// appear: the window becomes visible, comes to the front and becomes the
//   active window; a visible window only comes to the front.
// Closing by the window frame (close box, Alt+F4) runs the window's close
// request, which decides; the frame then hides the window.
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

enum class TitleButtons { CloseAndMinimise, MinimiseOnly };

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    void appear();
    bool isShowing() const { return isVisible(); }
    // Where the controls scroll when the window is smaller than its client
    // size; null while it is not.
    QScrollArea* scroller() const { return scroller_; }

protected:
    // The form's frame: a fixed client size at a screen position, not
    // resizable, with a minimise button and no maximise button.
    void setFrame(int left, int top, int clientWidth, int clientHeight,
                  TitleButtons buttons = TitleButtons::CloseAndMinimise);
    void setCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }
    // The window's background colour, painted behind every control.
    void setBackground(const QColor& color);

    void closeEvent(QCloseEvent* event) override;

private:
    void showFitted();
    void fitToScreen();
    QMargins expectedFrame() const;
    void scrollControls();
    void unscrollControls();

    std::function<void()> closeRequest_;
    QSize clientSize_;
    bool shownBefore_ = false;
    QScrollArea* scroller_ = nullptr;
};

}  // namespace parabola::ui
