#include "stepper.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace parabola::ui {

namespace {

// A classic raised button face, or a sunken one while held down: light and
// midlight above and left, shadow and dark below and right, and the other
// way round when sunken.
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

// One half of the stepper: Qt's button with the classic look, a raised
// bevel with a black triangle, sunken while held, greyed when disabled.
class ArrowButton : public QAbstractButton {
public:
    ArrowButton(Qt::ArrowType arrow, QWidget* parent) : QAbstractButton(parent), arrow_(arrow) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBevel(painter, rect(), palette(), isDown());
        const QColor color = isEnabled() ? QColor(Qt::black) : palette().dark().color();
        paintTriangle(painter, isDown() ? rect().translated(1, 1) : rect(), arrow_, color);
        // The stepper's focus: one dotted frame around both arrows, of
        // which each arrow draws its part.
        if (parentWidget()->hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(parentWidget()->rect().adjusted(2, 2, -3, -3).translated(-pos()));
        }
    }

private:
    Qt::ArrowType arrow_;
};

// The stepper as assistive technology sees it: a value control whose arrows
// are its increase and decrease actions.
class AccessibleStepper : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleStepper(Stepper* stepper) : QAccessibleWidget(stepper, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The two arrow buttons are the actions below; a screen reader that
    // walked into them would find two nameless buttons.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(stepper()->position());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return stepper()->position(); }
    void setCurrentValue(const QVariant& value) override { stepper()->stepTo(value.toInt()); }
    QVariant maximumValue() const override { return stepper()->maximum(); }
    QVariant minimumValue() const override { return stepper()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            stepper()->stepUp();
        else if (name == decreaseAction())
            stepper()->stepDown();
    }

private:
    Stepper* stepper() const { return static_cast<Stepper*>(widget()); }
};

QAccessibleInterface* accessibleStepper(const QString& /*className*/, QObject* object)
{
    if (auto* stepper = qobject_cast<Stepper*>(object))
        return new AccessibleStepper(stepper);
    return nullptr;
}

}  // namespace

Stepper::Stepper(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation),
      down_(makeButton(orientation == Qt::Horizontal ? Qt::LeftArrow : Qt::DownArrow, -1)),
      up_(makeButton(orientation == Qt::Horizontal ? Qt::RightArrow : Qt::UpArrow, 1))
{
    static const bool accessible = [] {
        QAccessible::installFactory(&accessibleStepper);
        return true;
    }();
    (void)accessible;
    // Tab reaches it, a click does not take the focus from where it is.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
    placeButtons();
}

QAbstractButton* Stepper::makeButton(Qt::ArrowType arrow, int change)
{
    auto* button = new ArrowButton(arrow, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(initialRepeatDelay);
    button->setAutoRepeatInterval(repeatInterval);
    // Every mouse event comes to the stepper, which hands it on (events sent
    // to the stepper itself must work too); an event the button ignores must
    // not come back.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setAttribute(Qt::WA_NoMousePropagation);
    // pressed() comes on the press, on each repeat and on coming back onto
    // the held arrow.
    connect(button, &QAbstractButton::pressed, this, [this, change] { step(change); });
    return button;
}

void Stepper::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void Stepper::setPosition(int position)
{
    const int previous = position_;
    position_ = std::clamp(position, minimum_, maximum_);
    if (position_ != previous && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, position_);
        QAccessible::updateAccessibility(&event);
    }
}

QSize Stepper::sizeHint() const { return orientation_ == Qt::Horizontal ? QSize(25, 25) : QSize(17, 25); }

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

void Stepper::placeButtons()
{
    down_->setGeometry(arrowRect(Arrow::Down));
    up_->setGeometry(arrowRect(Arrow::Up));
}

void Stepper::resizeEvent(QResizeEvent*) { placeButtons(); }

void Stepper::forwardTo(QAbstractButton* button, QMouseEvent* event)
{
    QMouseEvent local(event->type(), button->mapFromParent(event->position()), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    QApplication::sendEvent(button, &local);
}

void Stepper::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
        stepUp();
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
        stepDown();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void Stepper::focusInEvent(QFocusEvent*)
{
    down_->update();
    up_->update();
}

void Stepper::focusOutEvent(QFocusEvent*)
{
    down_->update();
    up_->update();
}

void Stepper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A new press means any earlier one has ended, whether we saw its
    // release or not.
    endHold();
    const Arrow arrow = arrowAt(event->position().toPoint());
    if (arrow == Arrow::None) {
        return;
    }
    // A hidden stepper gets no resize event until it shows.
    placeButtons();
    held_ = arrow == Arrow::Up ? up_ : down_;
    // The release may go to another window: the error box that a failed
    // redraw opens inside our own step takes it, and the button would repeat
    // on. Watch the whole program for it while the arrow is held.
    QCoreApplication::instance()->installEventFilter(this);
    forwardTo(held_, event);
}

void Stepper::mouseMoveEvent(QMouseEvent* event)
{
    if (held_ != nullptr) {
        forwardTo(held_, event);
    }
}

void Stepper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        endHold();
    }
}

bool Stepper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        endHold();
    } else if (event->type() == QEvent::WindowBlocked
               && (watched == window() || watched == static_cast<QObject*>(window()->windowHandle()))) {
        // A modal box has come up over our window: from now on it has the
        // mouse, and the release, if any comes, is dropped on the way to us
        // (not even this filter sees it). The hold ends here, however soon
        // the box goes away again.
        endHold();
    }
    return QWidget::eventFilter(watched, event);
}

bool Stepper::mayStep()
{
    // A modal box (the error box of a failed redraw) has taken the mouse
    // from us: stop instead of stepping behind it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window()) {
        endHold();
        return false;
    }
    return true;
}

void Stepper::step(int change)
{
    if (mayStep())
        moveTo(position_ + change);
}

void Stepper::stepTo(int position)
{
    if (mayStep())
        moveTo(position);
}

void Stepper::moveTo(int position)
{
    const int next = std::clamp(position, minimum_, maximum_);
    if (next == position_) {
        return;
    }
    setPosition(next);
    emit clicked();
}

void Stepper::endHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (held_ != nullptr) {
        // Raised again, and its repeat stopped.
        held_->setDown(false);
        held_ = nullptr;
    }
}

}  // namespace parabola::ui
