#include "glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace parabola::ui {

namespace {

constexpr int glyphSize = 16;

// The tick's centre line: down from the left to the notch, then up to the
// top right. Drawn 3 pixels wide without smoothing, as pixel art.
const QPolygon tickLine{QList<QPoint>{{3, 8}, {6, 11}, {12, 4}}};

void paintTick(QPainter& painter, QPoint offset, const QColor& color)
{
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(tickLine.translated(offset));
}

QPixmap tickPixmap(bool disabled)
{
    QPixmap pixmap(glyphSize, glyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (disabled) {
        // The classic greyed glyph: a white highlight one pixel down and
        // right, the grey shape over it.
        paintTick(painter, {1, 1}, Qt::white);
        paintTick(painter, {0, 0}, QColor(128, 128, 128));
    } else {
        paintTick(painter, {1, 1}, QColor(0, 64, 0));  // dark edge for depth
        paintTick(painter, {0, 0}, QColor(0, 160, 0));
    }
    return pixmap;
}

}  // namespace

QIcon backGlyph()
{
    QIcon icon;
    icon.addPixmap(tickPixmap(false), QIcon::Normal);
    icon.addPixmap(tickPixmap(true), QIcon::Disabled);
    return icon;
}

}  // namespace parabola::ui
