// The Qt drawing surface of the graph image: a QImage (RGB32) that the graph
// window paints from, implementing the graph engine's Surface with the
// pixel rules of a classic Windows canvas. Takes drawing calls in pixel
// coordinates (any int, clipped at the image's edges); knows no windows.
//
// Rules, pixel for pixel:
// - fillRect paints [left, right) x [top, bottom); an empty box paints nothing.
// - A line paints its start point and not its end point; a line of no length
//   paints nothing. The pixels are those of Bresenham's line along the major
//   axis: the k-th pixel's minor offset is k * minor / major rounded to the
//   nearest integer, halves away from the start point. A diagonal counts as
//   x-major.
// - A pen of width w paints w pixels across the major axis for every pixel of
//   the one-pixel line: offsets -(w - 1) / 2 to w / 2 in the minor direction,
//   so a 2-pixel line adds the pixel below (x-major) or right (y-major).
// - A dashed pen repeats 18 pixels in the pen colour and 6 in the brush
//   colour, counted along the major axis from the line's start point.
// - An ellipse fills the pixels whose centres lie inside the ellipse inscribed
//   in the box of its two corners (normalised, the right and bottom edge
//   excluded, as for fillRect); those of them within the pen width of an
//   outside pixel (across a row or a column) take the pen colour, the rest the
//   brush colour. The pen style does not apply to ellipses.
// - Text is drawn without kerning on an opaque box of textExtent's size in
//   the brush colour. Fonts are "MS Sans Serif" at points * 96 / 72 pixels,
//   asked for as the face that stands for it, Liberation Sans.
//
// At a device pixel ratio above 1 the image holds the picture at the screen's
// resolution: every coordinate is scaled by the ratio (rounded to the nearest
// device pixel), so a logical pixel becomes a block of device pixels; pens,
// dashes and ellipse outlines scale with it, each line still rasterised by the
// rules above in device pixels, and labels are rendered at the ratio. Boxes
// and lines along the grid cover exactly the blocks of their logical pixels;
// a sloped line wider than one logical pixel takes a square pen, so that the
// joins of a curve stay smooth. Text extents stay logical, so labels are
// placed where the ratio-1 surface places them. At ratio 1 the mapping is the
// identity and the rules above hold pixel for pixel.
//
// Lines are clipped before they are rasterised, so a line that runs far
// outside the image costs no more than its visible part. Rendered labels and
// text extents are cached by text and font state, each cache holding a
// bounded number of entries and dropping the one used longest ago first; a
// QGuiApplication must exist before the first text is measured or drawn.
#pragma once

#include "recentcache.h"
#include "surface.h"
#include "svgsurface.h"

#include <QFont>
#include <QImage>

class QPainter;

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace parabola::ui {

// The QFont of a surface font state: "MS Sans Serif", bold or regular, at the
// point size converted to pixels at 96 dpi (12 pt = 16 px), no kerning.
QFont surfaceFont(const graph::Font& font);

// Text extents and ascents as this surface measures them, for a surface that
// must place labels where this one does.
graph::TextMetrics surfaceTextMetrics();

class QtSurface final : public graph::Surface {
public:
    // A picture holds a few dozen labels, the extreme tick case a few thousand.
    static constexpr std::size_t defaultCacheLimit = 8192;

    // Device pixels per logical pixel.
    struct PixelRatio {
        double value = 1;
    };

    QtSurface(int width, int height, std::size_t cacheLimit = defaultCacheLimit)
        : QtSurface(width, height, PixelRatio{}, cacheLimit)
    {
    }
    // A surface of width x height logical pixels whose image has the ratio's
    // device pixels (a ratio below 1 counts as 1).
    QtSurface(int width, int height, PixelRatio ratio, std::size_t cacheLimit = defaultCacheLimit);

    // In logical pixels, as the engine draws.
    int width() const override { return width_; }
    int height() const override { return height_; }
    double pixelRatio() const { return ratio_; }

    // The picture, for the window to paint from; its devicePixelRatio is the
    // surface's, so that it paints at the logical size. A copy taken of it
    // keeps what it shows: the surface draws into a picture of its own then.
    const QImage& image() const;
    // Whether the bitmap exists yet: it is made at the first drawing or look.
    bool hasImage() const { return allocated_; }

    graph::Size textExtent(const std::string& text) const override;

    // Makes sure once that the picture is the surface's own. Until the
    // redraw ends only the engine draws, and a copy of the picture can be
    // taken only through image(), which the primitives then check for.
    void redrawStarts() override;

    // The image is shared with copies only through image(), not through a
    // copy of the surface.
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

protected:
    void paintRect(int left, int top, int right, int bottom) override;
    void paintLine(graph::Point from, graph::Point to) override;
    void paintEllipse(graph::Point corner1, graph::Point corner2) override;
    void paintText(graph::Point topLeft, const std::string& text, graph::Size extent) override;

private:
    struct LabelKey {
        std::string text;
        graph::Font font;
        graph::Color brush;
        friend bool operator==(const LabelKey&, const LabelKey&) = default;
    };
    struct LabelKeyHash {
        std::size_t operator()(const LabelKey& key) const;
    };

    // The pixels of the image. Once image() has lent it out, a caller may hold
    // a copy: each primitive then makes sure that the surface's own picture is
    // detached from it, until a redraw starts with none taken since.
    QRgb* pixels()
    {
        if (lent_) {
            detachFromCopies();
        }
        return bits_;
    }
    void detachFromCopies();

    // A logical coordinate in device pixels. At a whole ratio the product is
    // exact, as the rounded one is for every coordinate of 32 bits.
    std::int64_t device(std::int64_t logical) const
    {
        return wholeRatio_ != 0 ? logical * wholeRatio_ : std::llround(static_cast<double>(logical) * ratio_);
    }

    void paintDeviceLine(graph::Point from, graph::Point to, int penWidth, std::int64_t low, std::int64_t high);
    void rasterInsideLine(std::int64_t fromX, std::int64_t fromY, std::int64_t deltaX, std::int64_t deltaY,
                          std::int64_t spreadLow, std::int64_t spreadHigh);
    void rasterLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, std::int64_t spreadLow,
                    std::int64_t spreadHigh);

    void rasterClippedLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY,
                           std::int64_t spreadLow, std::int64_t spreadHigh);

    // A solid line in a square pen: rasterLine's pixels swept along the
    // major axis from sweepLow to sweepHigh, in one pass.
    void rasterSquarePenLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY,
                             std::int64_t spreadLow, std::int64_t spreadHigh, std::int64_t sweepLow,
                             std::int64_t sweepHigh);

    const QImage& renderedLabel(const std::string& text, graph::Size extent);

    void ensureImage() const
    {
        if (!allocated_)
            allocate();
    }
    void allocate() const;

    mutable bool allocated_ = false;
    mutable QImage image_;
    double ratio_ = 1;
    std::int64_t wholeRatio_ = 1;  // the ratio when it is a whole number, else 0
    int width_ = 0;  // logical
    int height_ = 0;
    mutable int deviceWidth_ = 0;
    mutable int deviceHeight_ = 0;
    std::int64_t dashOn_ = 0;  // in device pixels
    std::int64_t dashPeriod_ = 0;
    mutable QRgb* bits_ = nullptr;
    mutable bool lent_ = false;  // whether image() was called since the last redraw started
    mutable std::ptrdiff_t stride_ = 0;  // in pixels
    mutable RecentCache<LabelKey, graph::Size, LabelKeyHash> extents_;
    RecentCache<LabelKey, QImage, LabelKeyHash> labels_;
};

// The graph picture as vectors on a painter (a printer, a PDF): the geometry
// of the SVG surface (svgsurface.h) in logical pixels, whatever the painter's
// transformation makes of them. Lines run through pixel centres, clipped to
// the picture widened by the pen; boxes exclude their right and bottom edge;
// a dashed pen paints its gaps in the brush colour; labels sit on an opaque
// box of the pixel surface's extent, so that they land where the window shows
// them; the curve comes as exact Bezier segments. The painter's state is left
// as it was found.
class PainterSurface final : public graph::Surface {
public:
    PainterSurface(QPainter& painter, int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawsExactCurves() const override { return true; }

    graph::Size textExtent(const std::string& text) const override;

protected:
    void paintRect(int left, int top, int right, int bottom) override;
    void paintLine(graph::Point from, graph::Point to) override;
    void paintEllipse(graph::Point corner1, graph::Point corner2) override;
    void paintText(graph::Point topLeft, const std::string& text, graph::Size extent) override;
    void paintCurve(const std::vector<graph::QuadraticSegment>& segments) override;

private:
    QPainter& painter_;
    int width_ = 0;
    int height_ = 0;
    graph::TextMetrics metrics_;
};

}  // namespace parabola::ui
