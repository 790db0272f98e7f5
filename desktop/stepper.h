// The up-down stepper of the graph window: two small arrow buttons side by
// side (horizontal: left and right) or one above the other (vertical: up and
// down) that move a position within a range. Knows nothing of what the
// position means; the window reads it when it redraws.
//
// - The position starts at 0 and moves by 1 per click, up and right arrows
//   up, down and left arrows down, without wrapping at the bounds.
// - Holding an arrow repeats the step, after 400 ms and then every 50 ms,
//   while the pointer stays on that arrow (coming back onto it steps again,
//   as a Qt button is pressed again) and only while the button is really
//   held: a release anywhere in the program ends the hold, also one that a
//   modal box opened by the step took, and so does a modal box coming up
//   over the window at all (it has the mouse from then on, and a release
//   made while it is open reaches nobody), however soon it is dismissed.
//   A new press always steps.
// - clicked() follows every step that changed the position and nothing
//   else: a click at a bound and setPosition() from code emit nothing.
// - A tab stop that a click does not focus; with the focus, the arrow keys
//   (and + and -) step it as a click on the arrow does. The window also
//   gives it keyboard shortcuts, which do the same (stepUp, stepDown).
// - Assistive technology sees a value control: its position with the range,
//   and increase and decrease actions that step as the arrows do; the arrows
//   are no elements of their own.
#pragma once

#include <QWidget>

class QMouseEvent;
class QAbstractButton;

namespace parabola::ui {

class Stepper : public QWidget {
    Q_OBJECT

public:
    enum class Arrow { None, Down, Up };

    explicit Stepper(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The position is clamped into the new range, silently.
    void setRange(int minimum, int maximum);

    int position() const { return position_; }
    // Sets the position (clamped to the range) without emitting clicked().
    void setPosition(int position);

    // A step as a click on the up or down arrow makes it: clicked() when the
    // position changed, nothing at a bound.
    void stepUp() { step(1); }
    void stepDown() { step(-1); }
    // Moves to a position (clamped to the range) as holding an arrow would
    // get there, with one clicked() for the whole move: a value set by
    // assistive technology redraws once, not once per step.
    void stepTo(int position);

    // The arrow under a point of the widget.
    Arrow arrowAt(QPoint point) const;

    QSize sizeHint() const override;

    static constexpr int initialRepeatDelay = 400;  // ms
    static constexpr int repeatInterval = 50;       // ms

signals:
    // The position changed by a click on an arrow or by holding it.
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect arrowRect(Arrow arrow) const;
    void placeButtons();
    QAbstractButton* makeButton(Qt::ArrowType arrow, int change);
    void forwardTo(QAbstractButton* button, QMouseEvent* event);
    void step(int change);
    // Whether a step may happen: not behind a modal box of another window.
    bool mayStep();
    void moveTo(int position);
    void endHold();

    Qt::Orientation orientation_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    QAbstractButton* down_;
    QAbstractButton* up_;
    QAbstractButton* held_ = nullptr;  // the arrow pressed and not yet released
};

}  // namespace parabola::ui
