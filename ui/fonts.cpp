#include "fonts.h"

namespace parabola::ui {

QFont fontOf(const QString& face, int characterHeight, Weight weight)
{
    QFont font(face);
    font.setPixelSize(characterHeight);
    font.setBold(weight == Weight::Bold);
    return font;
}

void installFontSubstitutions()
{
    // Liberation Sans has the metrics of Arial, which the equation line's
    // positions were laid out for; DejaVu Sans draws a well-formed square-root
    // sign, the one character the "Symbol" labels show.
    QFont::insertSubstitution(sansSerifFace, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(arialFace, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(equationFace, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(symbolFace, QStringLiteral("DejaVu Sans"));
}

}  // namespace parabola::ui
