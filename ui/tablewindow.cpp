#include "tablewindow.h"

#include "controls.h"
#include "program.h"

namespace parabola::ui {

TForm3::TForm3(Program& program) : program_(program)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Body"));
    setFrame(881, 123, 155, 483, TitleButtons::MinimiseOnly);
    setFont(fontOf(sansSerifFace, 11));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

}  // namespace parabola::ui
