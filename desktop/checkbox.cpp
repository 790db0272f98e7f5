#include "checkbox.h"

namespace parabola::ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setLayoutDirection(Qt::LeftToRight);  // box left, caption right
    setAutoFillBackground(true);          // opaque in the window's background colour
    setBackgroundRole(QPalette::Window);
}

}  // namespace parabola::ui
