// Small pieces shared by the windows' controls: labels that size themselves
// to their text, the lowered frame of a group, and fonts given by face name
// and character height in pixels. The face names are those of the windows'
// definitions; `installFontSubstitutions` maps them to faces Debian has.
#pragma once

#include "fonts.h"
#include "qcolors.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <string>

namespace parabola::ui {

void setTextColor(QWidget& widget, const QColor& color);

// A label at its place with its starting text; it takes the size of its text.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                  const QColor& color = Qt::black);

// A push button at its place. Enter on it, when it has the focus, clicks it.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        const QFont& font, const QColor& color = Qt::black);

// Sets a label's text and sizes the label to it, as every label of the
// program does.
void setLabelText(QLabel& label, const QString& text);
void setLabelText(QLabel& label, const std::string& utf8Text);

// What a view writes when it renders the program's state. Each writes only
// what changed: an unchanged label keeps its size, a field its cursor, and a
// screen reader hears nothing new.
void showText(QLabel& label, const std::string& utf8Text);
void showLeft(QLabel& label, int left);
void showText(QLineEdit& field, const std::string& utf8Text);
void showName(QWidget& widget, const std::string& utf8Name);

// An edit field of the program. A key pressed with Alt is a command (an
// access key), never text: without this, Alt+V in a field inserts "v".
class EditField : public QLineEdit {
public:
    explicit EditField(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A lowered rectangular frame: a dark line on the top and left edges, a light
// one on the bottom and right edges.
class Bevel : public QWidget {
public:
    Bevel(QWidget* parent, const char* name, const QRect& geometry);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace parabola::ui
