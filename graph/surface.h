// The drawing surface of the graph image: the abstract canvas that the graph
// engine draws on. It holds the one pen, brush and font state that carries
// over from one drawing step to the next, and the pen position. Concrete
// surfaces (the Qt image of the graph window, the recording surface of the
// tests, the null surface of the benchmarks) implement the four primitives;
// each clips at the image's edges. A vector surface (SVG, print) also takes
// the curve as exact Bezier segments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace parabola::graph {

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color red{255, 0, 0};
inline constexpr Color maroon{128, 0, 0};
inline constexpr Color blue{0, 0, 255};
inline constexpr Color navy{0, 0, 128};
inline constexpr Color fuchsia{255, 0, 255};
inline constexpr Color gray{128, 128, 128};
inline constexpr Color purple{128, 0, 128};
inline constexpr Color teal{0, 128, 128};
inline constexpr Color green{0, 128, 0};
inline constexpr Color moneyGreen{192, 220, 192};
}  // namespace colors

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(Size, Size) = default;
};

// A box of pixels, [left, left + width) x [top, top + height).
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // Whether the boxes share a pixel; an empty box shares none.
    bool intersects(const Rect& other) const
    {
        return width > 0 && height > 0 && other.width > 0 && other.height > 0 && left < other.right()
               && other.left < right() && top < other.bottom() && other.top < bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of [left, right) x [top, bottom) that lies on an image of a size;
// empty (a width or height of 0) when none does. How a surface clips a fill.
inline Rect clippedToImage(int left, int top, int right, int bottom, Size image)
{
    left = left > 0 ? left : 0;
    top = top > 0 ? top : 0;
    right = right < image.width ? right : image.width;
    bottom = bottom < image.height ? bottom : image.height;
    if (left >= right || top >= bottom)
        return {};
    return {left, top, right - left, bottom - top};
}

// The graph window's picture. The rules of the program (the view the
// steppers scale and shift, what a redraw decides) are worked out at this
// size; a front end may draw the same model at any other.
inline constexpr Size windowPictureSize{1002, 641};

// A point between pixels, for the exact curve of a vector surface.
struct PointF {
    double x = 0, y = 0;
    friend bool operator==(PointF, PointF) = default;
};

// One quadratic Bezier segment, in pixel coordinates of the mapping (not
// truncated): a parabola between two x values is exactly one.
struct QuadraticSegment {
    PointF start, control, end;
    friend bool operator==(const QuadraticSegment&, const QuadraticSegment&) = default;
};

enum class PenStyle { Solid, Dashed };
enum class FontStyle { Regular, Bold };

struct Pen {
    Color color = colors::black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Font {
    Color color = colors::black;  // the system's text colour
    FontStyle style = FontStyle::Regular;
    int size = 8;  // points; the graph window sets 12
    friend bool operator==(const Font&, const Font&) = default;
};

// A font size in points as pixels at 96 dots per inch, rounded half up
// (8 pt = 11 px, 12 pt = 16 px): how every surface sizes its text.
constexpr int fontPixelSize(int points) { return (points * 96 + 36) / 72 > 1 ? (points * 96 + 36) / 72 : 1; }

// The state that carries over from one drawing step to the next.
struct DrawingState {
    Pen pen;
    Color brush = colors::white;
    Font font;
    Point penPosition;
    friend bool operator==(const DrawingState&, const DrawingState&) = default;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // A redraw starts drawing here (also a copy of the last one): a surface
    // that keeps account of one redraw starts it afresh.
    virtual void redrawStarts() {}

    // Whether the surface takes the curve as exact Bezier segments (a vector
    // picture) rather than the pixel picture's polyline of one vertex per
    // column.
    virtual bool drawsExactCurves() const { return false; }

    // Whether the surface only keeps the pen, brush and font (the program
    // core's redraw that decides what later actions use): a step may then
    // leave out drawing that can neither fault nor change that state.
    virtual bool keepsStateOnly() const { return false; }

    const Pen& pen() const { return pen_; }
    Color brush() const { return brush_; }
    const Font& font() const { return font_; }
    Point penPosition() const { return penPosition_; }
    DrawingState drawingState() const { return {pen_, brush_, font_, penPosition_}; }
    void setDrawingState(const DrawingState& state)
    {
        pen_ = state.pen;
        brush_ = state.brush;
        font_ = state.font;
        penPosition_ = state.penPosition;
    }

    void setPenColor(Color color) { pen_.color = color; }
    void setPenWidth(int width) { pen_.width = width; }
    void setPenStyle(PenStyle style) { pen_.style = style; }
    void setBrushColor(Color color) { brush_ = color; }
    void setFontColor(Color color) { font_.color = color; }
    void setFontStyle(FontStyle style) { font_.style = style; }
    void setFontSize(int points) { font_.size = points; }

    // Fills [left, right) x [top, bottom) with the brush colour.
    void fillRect(int left, int top, int right, int bottom) { paintRect(left, top, right, bottom); }

    void moveTo(int x, int y) { penPosition_ = {x, y}; }

    // A line from the pen position to (x, y), without painting its end point,
    // which becomes the pen position. A dashed pen paints its gaps in the
    // brush colour.
    void lineTo(int x, int y)
    {
        paintLine(penPosition_, {x, y});
        penPosition_ = {x, y};
    }

    // The ellipse inscribed in the box of two opposite corners, in either
    // order: outlined with the pen, filled with the brush.
    void ellipse(int x1, int y1, int x2, int y2) { paintEllipse({x1, y1}, {x2, y2}); }

    // Text with its top-left corner at (x, y) on an opaque box in the brush
    // colour; the pen moves to the text's top-right corner.
    void textOut(int x, int y, const std::string& text)
    {
        const Size extent = textExtent(text);
        paintText({x, y}, text, extent);
        penPosition_ = {x + extent.width, y};
    }

    // The curve in the pen, with neither caps nor clipping of its own: the
    // segments end outside the picture or where the curve ends. A segment
    // that does not start where the one before ends starts a new stroke.
    // The pen position stays. Only for a surface that draws exact curves.
    void quadraticCurve(const std::vector<QuadraticSegment>& segments) { paintCurve(segments); }

    // The extent of a text in the current font.
    virtual Size textExtent(const std::string& text) const = 0;

protected:
    virtual void paintRect(int left, int top, int right, int bottom) = 0;
    virtual void paintLine(Point from, Point to) = 0;
    virtual void paintEllipse(Point corner1, Point corner2) = 0;
    virtual void paintText(Point topLeft, const std::string& text, Size extent) = 0;
    virtual void paintCurve(const std::vector<QuadraticSegment>&) {}

private:
    Pen pen_;
    Color brush_ = colors::white;
    Font font_;
    Point penPosition_;
};

}  // namespace parabola::graph
