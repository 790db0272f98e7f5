/*
 * Turns paint calls into SVG elements, appended as text to `body_` in drawing order, since later
 * elements cover earlier ones. Solid lines are held back in `path_`, so that a line starting where
 * the last one ended extends the same path. Whatever else writes to `body_` must therefore flush
 * that path first, or older lines would land on top of newer shapes. The helpers at the top format
 * numbers, colours and escaped text without any locale. `svg()` wraps the body in the document's
 * header and end tag and can be called between paint calls.
 */
#include "svgsurface.h"

#include "vectorgeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <string_view>
#include <utility>

namespace parabola::graph {

namespace {

// Must equal the sum of the lengths in `dashArray` (18 + 6): `paintLine` reduces dash offsets
// modulo this period.
constexpr double dashPeriod = 24;
constexpr const char* dashArray = "18 6";

// Coordinates are integers or halves, and cut points of clipped lines lie
// outside the picture, where hundredths are more than enough.
void appendNumber(std::string& out, double value)
{
    char buffer[64];
#if defined(__EMSCRIPTEN__)
    // emscripten's libc++ has no floating-point to_chars; its C library has
    // only the C locale, so printf writes the same text.
    std::string_view text(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.2f", value)));
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
#endif
    // Two decimals are always written, so the zeros stop at the point at the latest: "100.00"
    // becomes "100." and then "100", while "12.50" becomes "12.5".
    while (text.back() == '0')
        text.remove_suffix(1);
    if (text.back() == '.')
        text.remove_suffix(1);
    // A tiny negative value such as -0.004 is written "-0.00" and stripped to "-0".
    out += text == "-0" ? "0" : text;
}

void appendInt(std::string& out, std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendColor(std::string& out, Color color)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t channel : {color.red, color.green, color.blue}) {
        // High half first, always two digits: 200 = 12 * 16 + 8 gives "c8", and 10 gives "0a".
        out += digits[channel >> 4];
        out += digits[channel & 15];
    }
}

// Expects a valid code point, no surrogate and at most U+10FFFF, which is what `nextCodePoint`
// returns.
void appendCodePoint(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Six bits go into each continuation byte and the rest into the lead byte: U+20AC becomes
        // E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The next code point of UTF-8 text at `at`, advancing it; U+FFFD for a
// malformed sequence, which then consumes one byte.
char32_t nextCodePoint(const std::string& text, std::size_t& at)
{
    constexpr char32_t replacement = 0xFFFD;
    // `at` must lie inside the text; the caller's loop condition sees to that.
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t code = 0;
    // The smallest code point that needs this many bytes. A longer encoding than necessary, such
    // as C0 80 for zero, falls below it and is refused at the end.
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte that can start no sequence.
        ++at;
        return replacement;
    }
    // The sequence is cut off by the end of the text. Checked before the loop, which reads the
    // following bytes without a test of its own.
    if (text.size() - at < static_cast<std::size_t>(length)) {
        ++at;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((byte & 0xC0) != 0x80) {
            // Only the lead is consumed, so an intact character after a broken one survives: C3 41
            // gives U+FFFD and then "A".
            ++at;
            return replacement;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    // Overlong forms, values beyond Unicode and surrogate halves have the right bit pattern but
    // are not valid UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return replacement;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Text for character data or a double-quoted attribute, where apostrophes
// stay (font lists are full of them). Whatever XML cannot hold (malformed
// UTF-8, most control characters) becomes U+FFFD, so that the document stays
// well-formed whatever the text.
enum class Context { Content, Attribute };
void appendEscaped(std::string& out, const std::string& text, Context context)
{
    // `nextCodePoint` advances `at` by at least one byte on each path, so the loop ends on
    // malformed text too.
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = nextCodePoint(text, at);
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += context == Context::Content ? "&apos;" : "'";
            break;
        // References, as a parser would turn the raw characters into blanks.
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // Tab, line feed and carriage return have their own cases above, so what is left below
            // 0x20 is forbidden in XML 1.0, as are U+FFFE and U+FFFF.
            if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
                code = 0xFFFD;
            appendCodePoint(out, code);
        }
    }
}

// The name is written as it stands, so it must need no escaping. Integers arrive here converted to
// double and come out without decimals.
void appendAttribute(std::string& out, const char* name, double value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

void appendAttribute(std::string& out, const char* name, Color color)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendColor(out, color);
    out += '"';
}

// Leaves the element open: the caller may add dash attributes and must write the closing "/>".
void appendLine(std::string& out, double x1, double y1, double x2, double y2, Color color, int width)
{
    out += "<line";
    appendAttribute(out, "x1", x1);
    appendAttribute(out, "y1", y1);
    appendAttribute(out, "x2", x2);
    appendAttribute(out, "y2", y2);
    appendAttribute(out, "stroke", color);
    appendAttribute(out, "stroke-width", width);
}

}  // namespace

// A negative size counts as zero, and the paint functions then draw nothing.
SvgSurface::SvgSurface(int width, int height, TextMetrics metrics)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), metrics_(std::move(metrics))
{
}

Size SvgSurface::textExtent(const std::string& text) const { return metrics_.extent(font(), text); }

int SvgSurface::pixelSize(int points) { return fontPixelSize(points); }

void SvgSurface::paintRect(int left, int top, int right, int bottom)
{
    const Rect box = clippedToImage(left, top, right, bottom, {width_, height_});
    // Returning before the flush leaves the open path alone, so an invisible rectangle does not
    // split a run of lines.
    if (box.width == 0)
        return;
    // Needed even when the body is cleared next: it empties `path_`, which would otherwise
    // reappear on top of the fill.
    flushPath();
    if (box == Rect{0, 0, width_, height_}) {
        body_.clear();  // nothing drawn before shows any more
        textBoxes_.clear();
    }
    body_ += "<rect";
    appendAttribute(body_, "x", box.left);
    appendAttribute(body_, "y", box.top);
    appendAttribute(body_, "width", box.width);
    appendAttribute(body_, "height", box.height);
    appendAttribute(body_, "fill", brush());
    body_ += "/>\n";
}

void SvgSurface::paintLine(Point from, Point to)
{
    if (from == to || width_ == 0 || height_ == 0)
        return;
    const int penWidth = std::max(pen().width, 1);
    // Through pixel centres; clipped to the picture widened by more than the
    // pen reaches, so that a cut end never shows.
    const double margin = penWidth + 1;
    const PointF centreFrom{from.x + 0.5, from.y + 0.5}, centreTo{to.x + 0.5, to.y + 0.5};
    // With a pen of width 1 and a picture 300 wide, the box runs from -2 to 302 across.
    const std::optional<ClippedLine> clipped =
        clipLine(centreFrom, centreTo, {-margin, -margin, width_ + margin, height_ + margin});
    if (!clipped)
        return;
    const double t0 = clipped->startParameter;
    const double dx = centreTo.x - centreFrom.x, dy = centreTo.y - centreFrom.y;
    const Vertex start{clipped->start.x, clipped->start.y};
    const Vertex end{clipped->end.x, clipped->end.y};

    if (pen().style == PenStyle::Dashed) {
        // Each dashed line restarts its pattern at its start point: never
        // joined. The gaps show the brush, painted as a solid line beneath.
        flushPath();
        appendLine(body_, start.x, start.y, end.x, end.y, brush(), penWidth);
        body_ += "/>\n";
        appendLine(body_, start.x, start.y, end.x, end.y, pen().color, penWidth);
        body_ += " stroke-dasharray=\"";
        body_ += dashArray;
        body_ += '"';
        const double offset = std::fmod(t0 * std::hypot(dx, dy), dashPeriod);
        // Anything smaller would be rounded to 0, the default.
        if (offset >= 0.005)
            appendAttribute(body_, "stroke-dashoffset", offset);
        body_ += "/>\n";
        return;
    }
    // Joining needs the same colour and effective width (0 counts as 1) and a meeting point that
    // neither line had clipped. The points are compared as the integers passed in, not as clipped
    // vertices. Dashed pens have returned above, so the style needs no test.
    const bool joins = !path_.vertices.empty() && path_.continues && path_.pen.color == pen().color
                       && std::max(path_.pen.width, 1) == penWidth && path_.end == from && t0 == 0;
    if (!joins) {
        // Flush before the pen is replaced, as the old path is written with `path_.pen`.
        flushPath();
        path_.pen = pen();
        path_.vertices.push_back(start);
    }
    path_.vertices.push_back(end);
    path_.end = to;
    // A clipped end lies at the edge of the widened picture, not at `to`, so a line continuing
    // from `to` must start a new path.
    path_.continues = !clipped->endClipped;
}

void SvgSurface::paintCurve(const std::vector<QuadraticSegment>& segments)
{
    if (segments.empty())
        return;
    flushPath();
    body_ += "<path d=\"";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const QuadraticSegment& segment = segments[i];
        // A new "M" only where the curve is interrupted, for example where it left the picture and
        // came back; the parts share one element.
        if (i == 0 || segment.start != segments[i - 1].end) {
            body_ += i == 0 ? "M" : " M";
            appendNumber(body_, segment.start.x);
            body_ += ' ';
            appendNumber(body_, segment.start.y);
        }
        body_ += " Q";
        for (const PointF point : {segment.control, segment.end}) {
            body_ += ' ';
            appendNumber(body_, point.x);
            body_ += ' ';
            appendNumber(body_, point.y);
        }
    }
    body_ += "\" fill=\"none\"";
    appendAttribute(body_, "stroke", pen().color);
    appendAttribute(body_, "stroke-width", std::max(pen().width, 1));
    body_ += " stroke-linejoin=\"round\"/>\n";
}

void SvgSurface::paintEllipse(Point corner1, Point corner2)
{
    // 64-bit, so that the sums and differences below cannot overflow.
    const std::int64_t left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const std::int64_t top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    if (left == right || top == bottom || right <= 0 || left >= width_ || bottom <= 0 || top >= height_)
        return;
    flushPath();
    // The box's pixels span [left, right] between their outer edges; the
    // outline lies inside it, penWidth pixels deep, as on the pixel surface.
    const int penWidth = std::max(pen().width, 1);
    const double radiusX = static_cast<double>(right - left) / 2, radiusY = static_cast<double>(bottom - top) / 2;
    const bool outlined = radiusX > penWidth && radiusY > penWidth;
    // SVG centres a stroke on its outline, so the radius shrinks by half the pen: a box 10 wide
    // with a pen of 1 gets radius 4.5, and the stroke covers 4 to 5.
    const double rx = outlined ? radiusX - penWidth / 2.0 : radiusX;
    const double ry = outlined ? radiusY - penWidth / 2.0 : radiusY;
    if (rx == ry) {
        body_ += "<circle";
        appendAttribute(body_, "cx", static_cast<double>(left + right) / 2);
        appendAttribute(body_, "cy", static_cast<double>(top + bottom) / 2);
        appendAttribute(body_, "r", rx);
    } else {
        body_ += "<ellipse";
        appendAttribute(body_, "cx", static_cast<double>(left + right) / 2);
        appendAttribute(body_, "cy", static_cast<double>(top + bottom) / 2);
        appendAttribute(body_, "rx", rx);
        appendAttribute(body_, "ry", ry);
    }
    if (outlined) {
        appendAttribute(body_, "fill", brush());
        appendAttribute(body_, "stroke", pen().color);
        appendAttribute(body_, "stroke-width", penWidth);
    } else {  // no room inside the outline
        // A box 2 wide with a pen of 1 has radius 1, which leaves no interior: it becomes a disc
        // in the pen colour, without a stroke.
        appendAttribute(body_, "fill", pen().color);
    }
    body_ += "/>\n";
}

void SvgSurface::paintText(Point topLeft, const std::string& text, Size extent)
{
    // The pixel surface draws the glyphs into the box: nothing shows beyond it.
    const std::int64_t left = topLeft.x, top = topLeft.y;
    if (extent.width <= 0 || extent.height <= 0 || left >= width_ || top >= height_ || left + extent.width <= 0
        || top + extent.height <= 0)
        return;
    flushPath();
    const int visibleLeft = static_cast<int>(std::max<std::int64_t>(left, 0));
    const int visibleTop = static_cast<int>(std::max<std::int64_t>(top, 0));
    // Only the visible part is recorded, while the rectangle below is written at its full size: a
    // text 20 wide starting at -5 is recorded from 0 with width 15.
    textBoxes_.push_back({visibleLeft, visibleTop,
                          static_cast<int>(std::min<std::int64_t>(left + extent.width, width_)) - visibleLeft,
                          static_cast<int>(std::min<std::int64_t>(top + extent.height, height_)) - visibleTop});
    body_ += "<rect";
    appendAttribute(body_, "x", topLeft.x);
    appendAttribute(body_, "y", topLeft.y);
    appendAttribute(body_, "width", extent.width);
    appendAttribute(body_, "height", extent.height);
    appendAttribute(body_, "fill", brush());
    body_ += "/>\n";
    // An empty text still gets its box; `appendText` then adds nothing.
    appendText(topLeft, text, svgFontFamily, pixelSize(font().size), metrics_.ascent(font()), font().color,
               font().style);
}

// Makes no visibility test, unlike `paintText`: the text is written wherever it lies.
void SvgSurface::overlayText(Point topLeft, const std::string& text, const OverlayStyle& style)
{
    flushPath();
    appendText(topLeft, text, style.family, style.pixelSize, style.ascent, style.color, style.style);
}

// Writes straight to `body_`, so the caller must have flushed the open path.
void SvgSurface::appendText(Point topLeft, const std::string& text, const std::string& family, int pixelSize,
                            int ascent, Color color, FontStyle style)
{
    if (text.empty())
        return;
    body_ += "<text";
    appendAttribute(body_, "x", topLeft.x);
    // SVG places text by its baseline: a top of 20 with an ascent of 9 gives y = 29. The sum is
    // 64-bit so that it cannot overflow.
    appendAttribute(body_, "y", static_cast<double>(std::int64_t{topLeft.y} + ascent));
    appendAttribute(body_, "fill", color);
    body_ += " font-family=\"";
    appendEscaped(body_, family, Context::Attribute);
    body_ += "\" font-size=\"";
    appendInt(body_, pixelSize);
    body_ += "px\"";
    if (style == FontStyle::Bold)
        body_ += " font-weight=\"bold\"";
    // Without `preserve`, leading and repeated blanks would be collapsed; without kerning, glyph
    // pairs keep their plain advances.
    body_ += " font-kerning=\"none\" xml:space=\"preserve\">";
    appendEscaped(body_, text, Context::Content);
    body_ += "</text>\n";
}

// Static and writing to a given string, so that `svg()` can add the open path to its own copy.
void SvgSurface::appendPath(std::string& out, const OpenPath& path)
{
    out += "<path d=\"";
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        // Coordinate pairs after an "L" go on as lines: (0,0) to (5,5) to (9,5) gives "M0.5
        // 0.5L5.5 5.5 9.5 5.5".
        out += i == 0 ? "M" : i == 1 ? "L" : " ";
        appendNumber(out, path.vertices[i].x);
        out += ' ';
        appendNumber(out, path.vertices[i].y);
    }
    out += '"';
    // SVG fills paths in black unless told otherwise.
    out += " fill=\"none\"";
    appendAttribute(out, "stroke", path.pen.color);
    appendAttribute(out, "stroke-width", std::max(path.pen.width, 1));
    out += " stroke-linejoin=\"round\"/>\n";
}

void SvgSurface::flushPath()
{
    if (path_.vertices.empty())
        return;
    appendPath(body_, path_);
    // No vertices means no open path. The pen and end point stay behind but are not looked at
    // until a new path sets them.
    path_.vertices.clear();
    path_.continues = false;
}

std::string SvgSurface::svg() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    appendAttribute(out, "width", width_);
    appendAttribute(out, "height", height_);
    // The same size as the width and height attributes, so one unit is one pixel.
    out += " viewBox=\"0 0 ";
    appendInt(out, width_);
    out += ' ';
    appendInt(out, height_);
    out += "\">\n";
    out += body_;
    // Appended to the result rather than flushed: the surface stays unchanged, repeated calls give
    // the same text, and the next line can still join the path.
    if (!path_.vertices.empty())
        appendPath(out, path_);
    out += "</svg>\n";
    return out;
}

}  // namespace parabola::graph
