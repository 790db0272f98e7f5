// The fonts of the program: the face names of the windows' definitions, the
// Debian faces they stand for, and fonts given by face and character height
// in pixels. Shared by the windows' controls and the graph image's surface.
#pragma once

#include <QFont>
#include <QString>

namespace parabola::ui {

inline const QString sansSerifFace = QStringLiteral("MS Sans Serif");
inline const QString arialFace = QStringLiteral("Arial");
inline const QString equationFace = QStringLiteral("@Arial Unicode MS");
inline const QString symbolFace = QStringLiteral("Symbol");

enum class Weight { Regular, Bold };

// The Debian face that stands for a face name above: Liberation Sans has the
// metrics of Arial, which the equation line's positions were laid out for;
// DejaVu Sans draws a well-formed square-root sign, the one character the
// "Symbol" labels show. Fonts are asked for by these names, which the font
// database has, so that no name goes through fontconfig's fallback search.
QString installedFamily(const QString& face);

QFont fontOf(const QString& face, int characterHeight, Weight weight = Weight::Regular);

// Maps the face names above to the same faces for a font made from a face
// name directly; safe to call more than once.
void installFontSubstitutions();

}  // namespace parabola::ui
