/*
 * Draws the program's icon and a red cross from code, without image files. IconShapes holds the
 * icon's geometry on a 32 x 32 grid, and both iconImage and programIconSvg read it, so a changed
 * shape or width reaches both. Their colours and the order of painting (axes, curve, roots, frame)
 * are written out in each function and must be kept equal by hand.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <string>
#include <vector>

namespace parabola::ui {

namespace {

// The icon's shapes, on a 32 x 32 grid: what both the pixel and the vector
// icon draw, so that they are one picture.
struct IconShapes {
    // The frame runs from 0.5 to 31.5, so its stroke of width 1 fills the outermost unit of the
    // grid and is not cut off.
    static constexpr double frameInset = 0.5, frameSize = 31;
    struct Line {
        QPointF from, to;
    };
    const Line axes[2] = {{{2, 24}, {30, 24}}, {{16, 2}, {16, 30}}};
    // An upward-opening parabola (screen rows grow downward) whose vertex lies
    // below the x-axis, so that it crosses the axis at two marked roots.
    std::vector<QPointF> curve() const
    {
        // 41 points in steps of 0.65 from x = 3 to x = 29. Both ends give y = 28 - 169 / 6.5 = 2,
        // and step 20 gives the vertex (16, 28).
        std::vector<QPointF> points;
        for (int step = 0; step <= 40; ++step) {
            const qreal x = 3 + step * 26.0 / 40;
            points.emplace_back(x, 28 - (x - 16) * (x - 16) / 6.5);
        }
        return points;
    }
    std::vector<QPointF> roots() const
    {
        // Solves the curve for the x-axis row: 28 - d * d / 6.5 = 24 gives d = sqrt(26), about
        // 5.1, so the roots lie near 10.9 and 21.1. The 4 and 6.5 must change together with
        // curve() and the axis row.
        const qreal root = std::sqrt(4 * 6.5);
        return {{16 - root, 24}, {16 + root, 24}};
    }
    static constexpr double axisWidth = 1.5, curveWidth = 2.5, rootRadius = 2.2, frameWidth = 1;
};

QImage iconImage(int size)
{
    const IconShapes shapes;
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in grid units, pen widths included: at size 64 the 1.5 wide axis
    // becomes 3 pixels.
    painter.scale(size / 32.0, size / 32.0);

    painter.setPen(QPen(QColor(0, 0, 0), IconShapes::axisWidth));
    for (const IconShapes::Line& axis : shapes.axes)
        painter.drawLine(axis.from, axis.to);

    const std::vector<QPointF> curve = shapes.curve();
    QPainterPath path(curve.front());
    for (std::size_t index = 1; index < curve.size(); ++index)
        path.lineTo(curve[index]);
    painter.setPen(QPen(QColor(0, 0, 255), IconShapes::curveWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);

    // Without this the circles would be outlined with the curve's blue pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    for (const QPointF& root : shapes.roots())
        painter.drawEllipse(root, IconShapes::rootRadius, IconShapes::rootRadius);

    painter.setPen(QPen(QColor(0, 0, 128), IconShapes::frameWidth));
    // Clears the red brush, which would otherwise fill the whole frame and cover the picture.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(IconShapes::frameInset, IconShapes::frameInset, IconShapes::frameSize, IconShapes::frameSize));
    return picture;
}

QPixmap crossPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Margin and pen grow with the size: at 16 the strokes run between 3.2 and 12.8 and are 2.72
    // wide.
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
    // Each size is drawn afresh rather than scaled from one image, so the lines are smoothed for
    // that size.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

QImage programIconImage(int size) { return iconImage(size); }

std::string programIconSvg()
{
    const IconShapes shapes;
    // QString::number ignores the locale and writes a decimal point, which matters because point()
    // separates the coordinates with a comma. Six digits turn the left root into 10.901.
    const auto number = [](double value) { return QString::number(value, 'g', 6).toStdString(); };
    const auto point = [&](const QPointF& at) { return number(at.x()) + "," + number(at.y()); };
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
                      "<rect width=\"32\" height=\"32\" fill=\"#ffffff\"/>\n";
    for (const IconShapes::Line& axis : shapes.axes)
        svg += "<line x1=\"" + number(axis.from.x()) + "\" y1=\"" + number(axis.from.y()) + "\" x2=\""
               + number(axis.to.x()) + "\" y2=\"" + number(axis.to.y()) + "\" stroke=\"#000000\" stroke-width=\""
               + number(IconShapes::axisWidth) + "\"/>\n";
    svg += "<polyline fill=\"none\" stroke=\"#0000ff\" stroke-width=\"" + number(IconShapes::curveWidth)
           + "\" stroke-linecap=\"round\" points=\"";
    for (const QPointF& at : shapes.curve())
        svg += point(at) + " ";
    // Turns the space after the last point into the quote that closes the points attribute.
    svg.back() = '"';
    svg += "/>\n";
    for (const QPointF& root : shapes.roots())
        svg += "<circle cx=\"" + number(root.x()) + "\" cy=\"" + number(root.y()) + "\" r=\""
               + number(IconShapes::rootRadius) + "\" fill=\"#ff0000\"/>\n";
    svg += "<rect x=\"" + number(IconShapes::frameInset) + "\" y=\"" + number(IconShapes::frameInset) + "\" width=\""
           + number(IconShapes::frameSize) + "\" height=\"" + number(IconShapes::frameSize)
           + "\" fill=\"none\" stroke=\"#000080\" stroke-width=\"" + number(IconShapes::frameWidth) + "\"/>\n</svg>\n";
    return svg;
}

QIcon abortGlyph()
{
    QIcon icon;
    icon.addPixmap(crossPicture(16));
    icon.addPixmap(crossPicture(32));
    return icon;
}

}  // namespace parabola::ui
