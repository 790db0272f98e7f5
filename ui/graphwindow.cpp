#include "graphwindow.h"

#include "controls.h"
#include "program.h"

namespace parabola::ui {

Tgraf::Tgraf(Program& program) : program_(program)
{
    setObjectName(QStringLiteral("graf"));
    setWindowTitle(QStringLiteral("Graf kvadratické funkce"));
    setFrame(1, 1, 1002, 704);
    setFont(fontOf(sansSerifFace, 11));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

}  // namespace parabola::ui
