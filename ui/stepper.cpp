#include "stepper.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace parabola::ui {

Stepper::Stepper(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(repeatInterval);
        // A modal box (the error box of a failed redraw) takes the mouse
        // release away from us: stop instead of stepping behind it.
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window()) {
            release();
            return;
        }
        if (pointerOnPressed_) {
            step();
        }
    });
}

void Stepper::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void Stepper::setPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
}

QSize Stepper::sizeHint() const
{
    return orientation_ == Qt::Horizontal ? QSize(25, 25) : QSize(17, 25);
}

// Horizontal: the left half steps down, the right half up. Vertical: the
// upper half steps up, the lower half down.
QRect Stepper::arrowRect(Arrow arrow) const
{
    if (orientation_ == Qt::Horizontal) {
        const int half = width() / 2;
        return arrow == Arrow::Down ? QRect(0, 0, half, height()) : QRect(half, 0, width() - half, height());
    }
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

Stepper::Arrow Stepper::arrowAt(QPoint point) const
{
    for (const Arrow arrow : {Arrow::Down, Arrow::Up}) {
        if (arrowRect(arrow).contains(point)) {
            return arrow;
        }
    }
    return Arrow::None;
}

void Stepper::step()
{
    const int next = std::clamp(position_ + (pressed_ == Arrow::Up ? 1 : -1), minimum_, maximum_);
    if (next == position_) {
        return;
    }
    position_ = next;
    emit clicked();
}

void Stepper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A new press means any earlier one has ended, whether we saw its
    // release or not.
    release();
    pressed_ = arrowAt(event->position().toPoint());
    if (pressed_ == Arrow::None) {
        return;
    }
    pointerOnPressed_ = true;
    update();
    // The release may go to another window: the error box that a failed
    // redraw opens inside our own step takes it. Watch the whole program for
    // it while the arrow is held.
    QCoreApplication::instance()->installEventFilter(this);
    repeat_.start(initialRepeatDelay);
    // Last: the handler behind clicked() may redraw for a long time, and the
    // repeat counts from the press.
    step();
}

bool Stepper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        release();
    }
    return QWidget::eventFilter(watched, event);
}

void Stepper::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == Arrow::None) {
        return;
    }
    const bool onPressed = arrowAt(event->position().toPoint()) == pressed_;
    if (onPressed != pointerOnPressed_) {
        pointerOnPressed_ = onPressed;
        update();
    }
}

void Stepper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        release();
    }
}

void Stepper::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        release();
    }
    QWidget::changeEvent(event);
}

void Stepper::release()
{
    QCoreApplication::instance()->removeEventFilter(this);
    repeat_.stop();
    pressed_ = Arrow::None;
    pointerOnPressed_ = false;
    update();
}

namespace {

// A classic raised button face, or a sunken one while held down.
void paintBevel(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken)
{
    painter.fillRect(rect, palette.button());
    const QColor outerLight = sunken ? palette.shadow().color() : palette.light().color();
    const QColor outerDark = sunken ? palette.light().color() : palette.shadow().color();
    const QColor innerLight = sunken ? palette.dark().color() : palette.midlight().color();
    const QColor innerDark = sunken ? palette.midlight().color() : palette.dark().color();
    const auto frame = [&painter](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
        painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
        painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
        painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
    };
    frame(rect, outerLight, outerDark);
    frame(rect.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

// A solid triangle four pixels deep and seven wide at its base, pointing in
// the given direction from the centre of the box.
void paintTriangle(QPainter& painter, const QRect& box, Qt::ArrowType direction, const QColor& color)
{
    constexpr int depth = 4;
    const QPoint center = box.center();
    for (int row = 0; row < depth; ++row) {
        const int halfWidth = row;  // widths 1, 3, 5, 7 from the tip
        switch (direction) {
        case Qt::UpArrow:
            painter.fillRect(center.x() - halfWidth, center.y() - depth / 2 + row, 2 * halfWidth + 1, 1, color);
            break;
        case Qt::DownArrow:
            painter.fillRect(center.x() - halfWidth, center.y() + depth / 2 - row, 2 * halfWidth + 1, 1, color);
            break;
        case Qt::LeftArrow:
            painter.fillRect(center.x() - depth / 2 + row, center.y() - halfWidth, 1, 2 * halfWidth + 1, color);
            break;
        default:
            painter.fillRect(center.x() + depth / 2 - row, center.y() - halfWidth, 1, 2 * halfWidth + 1, color);
            break;
        }
    }
}

}  // namespace

void Stepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor arrowColor = isEnabled() ? QColor(Qt::black) : palette().dark().color();
    for (const Arrow arrow : {Arrow::Down, Arrow::Up}) {
        const QRect rect = arrowRect(arrow);
        const bool sunken = pressed_ == arrow && pointerOnPressed_;
        paintBevel(painter, rect, palette(), sunken);
        Qt::ArrowType direction = Qt::RightArrow;
        if (orientation_ == Qt::Horizontal) {
            direction = arrow == Arrow::Down ? Qt::LeftArrow : Qt::RightArrow;
        } else {
            direction = arrow == Arrow::Down ? Qt::DownArrow : Qt::UpArrow;
        }
        paintTriangle(painter, sunken ? rect.translated(1, 1) : rect, direction, arrowColor);
    }
}

}  // namespace parabola::ui
