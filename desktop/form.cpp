#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace parabola::ui {

namespace {

// Before a window has been shown once, the window manager has not said how
// large its frame is: assumed a title bar and borders of about this size.
constexpr QMargins assumedFrame(8, 40, 8, 8);

}  // namespace

bool screensAreSeen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void FrameMemory::measure(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible())
        measured_ = handle->frameMargins();
}

QMargins FrameMemory::frame() const { return measured_.value_or(assumedFrame); }

QRect FrameMemory::frameOf(const QWidget& window, QSize client) const
{
    // Before its first showing, pos() is where the window manager is to put
    // the frame. A window that has shown and hidden again has been given
    // back its own place by the window manager, without the frame, which Qt
    // then no longer counts in pos(): the frame goes around that place.
    const QMargins margins = frame();
    const QPoint topLeft =
        measured_ ? window.geometry().topLeft() - QPoint(margins.left(), margins.top()) : window.pos();
    return QRect(topLeft, client.grownBy(margins));
}

void FrameMemory::moveInto(QWidget& window, QSize client, const QRect& area) const
{
    const QRect outer = frameOf(window, client);
    const int left = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
    if (!measured_) {
        window.move(left, top);
        return;
    }
    // Placed by its client area: the frame that Qt would add to a move is
    // the one it knows now, none or a stale one.
    const QPoint clientTopLeft = QPoint(left, top) + QPoint(measured_->left(), measured_->top());
    window.move(clientTopLeft - (window.geometry().topLeft() - window.pos()));
}

std::optional<QRect> screenAreaFor(const QRect& frame)
{
    if (!screensAreSeen())
        return std::nullopt;
    QRegion desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop += screen->availableGeometry();
    if ((QRegion(frame) - desktop).isEmpty())
        return std::nullopt;
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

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
    clientSize_ = QSize(clientWidth, clientHeight);
    setFixedSize(clientSize_);
    move(left, top);
}

void Form::setBackground(const QColor& color)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, color);
    setPalette(background);
    setAutoFillBackground(true);
}

void Form::appear()
{
    showFitted();
    raise();
    activateWindow();
}

void Form::appearBehindActive()
{
    showFitted();
    raise();
}

void Form::showFitted()
{
    // The screen a window appears on is known (and may have changed) only
    // now; a window that is showing stays as it is.
    if (!isVisible())
        fitToScreen();
    show();
}

void Form::setVisible(bool visible)
{
    if (!visible)
        frame_.measure(*this);
    QWidget::setVisible(visible);
}

void Form::fitToScreen()
{
    if (clientSize_.isEmpty())
        return;
    const QMargins margins = frame_.frame();
    const std::optional<QRect> screen = screenAreaFor(frame_.frameOf(*this, clientSize_));
    if (!screen) {
        if (scroller_ && screensAreSeen())
            unscrollControls();
        return;
    }
    const QRect area = *screen;
    const QSize room = area.size().shrunkBy(margins);

    // A scroll bar takes room across the other direction, which may then
    // need one too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = clientSize_.width() + (down ? bar : 0) > room.width();
        down = clientSize_.height() + (across ? bar : 0) > room.height();
    }
    QSize client = clientSize_;
    if (across || down) {
        client = QSize(clientSize_.width() + (down ? bar : 0), clientSize_.height() + (across ? bar : 0))
                     .boundedTo(room)
                     .expandedTo(QSize(1, 1));
        if (!scroller_)
            scrollControls();
    } else if (scroller_) {
        unscrollControls();
    }
    setFixedSize(client);
    if (scroller_)
        scroller_->setGeometry(QRect(QPoint(0, 0), client));
    frame_.moveInto(*this, client, area);
}

void Form::scrollControls()
{
    QWidget* const focused = focusWidget();
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    // Not a tab stop: the tab order stays that of the controls.
    scroller_->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(clientSize_);
    content->setAutoFillBackground(autoFillBackground());
    scroller_->setWidget(content);
    // In the order of the children, which is their stacking order.
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(content);
        control->setGeometry(place);
        control->setHidden(hidden);
    }
    if (focused && focused != this)
        focused->setFocus();
    // A control reached from the keyboard comes into view, as one reached by
    // Tab does in the scroll area itself.
    connect(qApp, &QApplication::focusChanged, scroller_, [this](QWidget*, QWidget* now) {
        if (now && now != scroller_->widget() && scroller_->widget()->isAncestorOf(now))
            scroller_->ensureWidgetVisible(now);
    });
}

void Form::unscrollControls()
{
    QWidget* const focused = focusWidget();
    QWidget* const content = scroller_->widget();
    for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(this);
        control->setGeometry(place);
        control->setHidden(hidden);
    }
    delete scroller_;
    scroller_ = nullptr;
    setFixedSize(clientSize_);
    if (focused && focused != this)
        focused->setFocus();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The frame hides the window itself once the event is accepted.
    if (closeRequest_)
        closeRequest_();
    event->accept();
}

}  // namespace parabola::ui
