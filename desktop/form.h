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
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace parabola::ui {

enum class TitleButtons { CloseAndMinimise, MinimiseOnly };

// Whether anybody sees the screens: not on the offscreen platform, where the
// windows keep the size that grabs and picture files are made of.
bool screensAreSeen();

// The frame a window manager draws around a top-level window is known only
// while the window is mapped (hidden, it has none): measured each time the
// window hides, and assumed about as large as usual before it first showed.
class FrameMemory {
public:
    // Call while the window is still showing, just before it hides.
    void measure(const QWidget& window);
    QMargins frame() const;

    // Where the frame of the hidden window will be when it shows with a
    // client area of that size.
    QRect frameOf(const QWidget& window, QSize client) const;
    // Moves the hidden window the least way so that its whole frame lies in
    // the area, title bar first where it is higher than the area.
    void moveInto(QWidget& window, QSize client, const QRect& area) const;

private:
    std::optional<QMargins> measured_;
};

// The available area of the screen a frame is on, when it is not wholly on
// the screens; nothing when it is, or when nobody sees the screens.
std::optional<QRect> screenAreaFor(const QRect& frame);

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    void appear();
    // As appear, but the window that is active stays active.
    void appearBehindActive();
    bool isShowing() const { return isVisible(); }
    // Where the controls scroll when the window is smaller than its client
    // size; null while it is not.
    QScrollArea* scroller() const { return scroller_; }
    // Hiding measures the frame first.
    void setVisible(bool visible) override;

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
    void scrollControls();
    void unscrollControls();

    std::function<void()> closeRequest_;
    QSize clientSize_;
    FrameMemory frame_;
    QScrollArea* scroller_ = nullptr;
};

}  // namespace parabola::ui
