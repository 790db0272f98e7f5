/*
 * Builds the windows' labels and buttons, and changes them afterwards with as little disturbance
 * as possible. The make functions give a new control its name, font and colour, and its parent
 * owns it. Later updates arrive as UTF-8 and are compared with what the widget already holds, so
 * rendering the same state twice touches nothing. The edit field filters its keys before the base
 * class sees them, and the frame paints itself with plain lines.
 */
#include "controls.h"

#include <QKeyEvent>
#include <QPainter>

namespace parabola::ui {

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        const QFont& font, const QColor& color)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(font);
    setTextColor(*button, color);
    // Enter clicks the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Alt is AltGr on some keyboards, which does type characters.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt+V carries the text "v" and stops here; ignoring it lets the event go on to the parent
    // widget. Alt+Left has no text and Alt+Backspace no printable one, so both still reach
    // QLineEdit.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event->text().isEmpty()
        && event->text().front().isPrint()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void setTextColor(QWidget& widget, const QColor& color)
{
    // A disabled control keeps the style's greyed text.
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, color);
    widget.setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                  const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    setTextColor(*label, color);
    label->move(left, top);
    // Comes after the font is set, because the label is sized by measuring its text in that font.
    setLabelText(*label, text);
    return label;
}

void setLabelText(QLabel& label, const QString& text)
{
    label.setText(text);
    label.adjustSize();
}

void setLabelText(QLabel& label, const std::string& utf8Text) { setLabelText(label, QString::fromStdString(utf8Text)); }

void showText(QLabel& label, const std::string& utf8Text)
{
    const QString shown = QString::fromStdString(utf8Text);
    if (label.text() != shown)
        setLabelText(label, shown);
}

void showLeft(QLabel& label, int left)
{
    if (label.x() != left)
        label.move(left, label.y());
}

void showText(QLineEdit& field, const std::string& utf8Text)
{
    const QString shown = QString::fromStdString(utf8Text);
    // An unconditional setText would also clear the undo history and the selection, even for equal
    // text.
    if (field.text() != shown)
        field.setText(shown);
}

void showName(QWidget& widget, const std::string& utf8Name)
{
    const QString spoken = QString::fromStdString(utf8Name);
    if (widget.accessibleName() != spoken)
        widget.setAccessibleName(spoken);
}

Bevel::Bevel(QWidget* parent, const char* name, const QRect& geometry) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setGeometry(geometry);
    // Clicks pass through to whatever lies under the frame's rectangle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The last pixel inside the widget: a width of 100 gives column 99.
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Drawn second, so the top right and bottom left corners, which both colours share, end up
    // light.
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

}  // namespace parabola::ui
