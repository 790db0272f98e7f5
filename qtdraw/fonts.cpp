/*
 * Gives the windows' face names their installed faces in one mapping, applied when fontOf builds a
 * font and registered with Qt for fonts made from a raw name.
 */
#include "fonts.h"

namespace parabola::ui {

QString installedFamily(const QString& face)
{
    static const QString liberationSans = QStringLiteral("Liberation Sans");
    static const QString dejaVuSans = QStringLiteral("DejaVu Sans");
    if (face == symbolFace)
        return dejaVuSans;
    if (face == sansSerifFace || face == arialFace || face == equationFace)
        return liberationSans;
    return face;
}

QFont fontOf(const QString& face, int characterHeight, Weight weight)
{
    QFont font(installedFamily(face));
    // In pixels, not points, so the height does not vary with the screen's resolution.
    font.setPixelSize(characterHeight);
    font.setBold(weight == Weight::Bold);
    return font;
}

void installFontSubstitutions()
{
    for (const QString& face : {sansSerifFace, arialFace, equationFace, symbolFace})
        QFont::insertSubstitution(face, installedFamily(face));
}

}  // namespace parabola::ui
