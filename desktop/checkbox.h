// The check box of the graph window. Its click handler is connected to
// QCheckBox::toggled, which runs whenever the checked state changes, by the
// user or by setChecked() from code, and not when the box is set to the
// state it has; a disabled box takes no input. This class adds the classic
// look only: the box left of the caption, painted opaquely in the window's
// background colour over whatever lies beneath it (the graph image).
#pragma once

#include <QCheckBox>
#include <QString>

namespace parabola::ui {

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace parabola::ui
