// A drawing surface that writes the graph picture as SVG text, with the
// geometry of the pixel surface (qtdraw/qtsurface.h): coordinates are pixels,
// one-pixel lines run through pixel centres, boxes exclude their right and
// bottom edge, a dashed pen paints its gaps in the brush colour, and labels
// sit on an opaque box. Text widths come from the caller, so that labels land
// where the pixel surface puts them.
//
// Lines are clipped in code: the engine draws lines whose ends lie up to 2^30
// pixels away, and ticks far outside the picture; those outside draw nothing.
// Consecutive solid lines of one pen that continue each other become one
// path. The curve comes as exact quadratic Bezier segments (a path of "Q"
// commands, at the mapping's unrounded coordinates), smooth at any zoom. A fill of the whole picture
// hides everything before it, so a redraw starts the document afresh.
//
// The output depends on the calls only: no locale, no clock, no addresses.
#pragma once

#include "surface.h"

#include <functional>
#include <string>
#include <vector>

namespace parabola::graph {

struct TextMetrics {
    std::function<Size(const Font&, const std::string&)> extent;  // as the pixel surface measures
    std::function<int(const Font&)> ascent;                       // pixels from the text's top to its baseline
};

// The face list of the surface's labels: the pixel surface's face first, then
// what it is substituted by.
inline constexpr const char* svgFontFamily = "'MS Sans Serif', 'Liberation Sans', Arial, Helvetica, sans-serif";

// A text that a window lays over the picture in its own face, without a box.
struct OverlayStyle {
    std::string family = svgFontFamily;  // a CSS font-family list
    int pixelSize = 11;
    int ascent = 9;  // pixels from the text's top to its baseline
    Color color = colors::black;
    FontStyle style = FontStyle::Regular;
};

class SvgSurface final : public Surface {
public:
    // Both functions of the metrics must be set.
    SvgSurface(int width, int height, TextMetrics metrics);

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawsExactCurves() const override { return true; }

    Size textExtent(const std::string& text) const override;

    // Pixel size of a font size in points at 96 dpi, rounded as the pixel
    // surface does (8 pt = 11 px, 12 pt = 16 px).
    static int pixelSize(int points);

    // Text with its top-left corner at topLeft, drawn over what is there.
    void overlayText(Point topLeft, const std::string& text, const OverlayStyle& style);

    // The boxes of the texts drawn through the surface (the axis numbers, the
    // values), as far as they lie in the picture: what a text laid over the
    // picture should not cover. Overlays are not among them.
    const std::vector<Rect>& textBoxes() const { return textBoxes_; }

    // The whole document.
    std::string svg() const;

protected:
    void paintRect(int left, int top, int right, int bottom) override;
    void paintLine(Point from, Point to) override;
    void paintEllipse(Point corner1, Point corner2) override;
    void paintText(Point topLeft, const std::string& text, Size extent) override;
    void paintCurve(const std::vector<QuadraticSegment>& segments) override;

private:
    struct Vertex {
        double x = 0, y = 0;
    };
    // The solid lines still being joined into one path.
    struct OpenPath {
        Pen pen;
        std::vector<Vertex> vertices;
        Point end;               // the last line's end as drawn, before clipping
        bool continues = false;  // whether that end was not clipped away
    };

    void flushPath();
    static void appendPath(std::string& out, const OpenPath& path);
    void appendText(Point topLeft, const std::string& text, const std::string& family, int pixelSize, int ascent,
                    Color color, FontStyle style);

    int width_ = 0;
    int height_ = 0;
    TextMetrics metrics_;
    std::string body_;
    OpenPath path_;
    std::vector<Rect> textBoxes_;
};

}  // namespace parabola::graph
