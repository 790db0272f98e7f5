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

QFont fontOf(const QString& face, int characterHeight, Weight weight = Weight::Regular);

// Maps the face names above to faces Debian has; safe to call more than once.
void installFontSubstitutions();

}  // namespace parabola::ui
