/*
 * Draws the application icon and the abort button's cross in code, so neither needs an image file.
 * The two public functions call a drawing helper once per size and collect the pixmaps in one
 * QIcon, from which Qt picks a fitting size when it paints. Each size is drawn afresh instead of
 * being scaled from a larger bitmap.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace parabola::ui {

namespace {

QPixmap iconPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates and pen widths below are in a 32-unit grid; at size 16 the unit is 0.5, so
    // the 2.5 curve pen comes out 1.25 pixels wide.
    const qreal unit = size / 32.0;
    painter.scale(unit, unit);

    painter.setPen(QPen(QColor(0, 0, 0), 1.5));
    painter.drawLine(QPointF(2, 24), QPointF(30, 24));  // x-axis
    painter.drawLine(QPointF(16, 2), QPointF(16, 30));  // y-axis

    // An upward-opening parabola (screen rows grow downward) whose vertex lies
    // below the x-axis, so that it crosses the axis at two marked roots.
    QPainterPath curve;
    for (int step = 0; step <= 40; ++step) {
        const qreal x = 3 + step * 26.0 / 40;
        const qreal y = 28 - (x - 16) * (x - 16) / 6.5;
        if (step == 0)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    painter.setPen(QPen(QColor(0, 0, 255), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(curve);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // Roots lie where the curve's y equals the axis at 24: (x - 16)² = 4 * 6.5 = 26, so about 5.1
    // either side of 16. Changing the vertex, the axis or the 6.5 means changing this too.
    const qreal root = std::sqrt(4 * 6.5);
    painter.drawEllipse(QPointF(16 - root, 24), 2.2, 2.2);
    painter.drawEllipse(QPointF(16 + root, 24), 2.2, 2.2);

    painter.setPen(QPen(QColor(0, 0, 128), 1));
    // Without this reset the frame would be filled with the dots' red and cover the drawing.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, 31, 31));
    return picture;
}

QPixmap crossPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Square caps run past the end points by half the pen width, so the margin has to leave room
    // for them: at size 16 it is 3.2 pixels against a cap of 1.36.
    const qreal margin = size * 0.2;
    painter.setPen(QPen(QColor(255, 0, 0), size * 0.17, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(margin, margin), QPointF(size - margin, size - margin));
    painter.drawLine(QPointF(size - margin, margin), QPointF(margin, size - margin));
    return picture;
}

}  // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconPicture(size));
    return icon;
}

QIcon abortGlyph()
{
    QIcon icon;
    icon.addPixmap(crossPicture(16));
    icon.addPixmap(crossPicture(32));
    return icon;
}

}  // namespace parabola::ui
