#include "qtsurface.h"

#include "fonts.h"
#include "vectorgeometry.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace parabola::ui {

namespace {

// Products of two coordinate differences need up to 66 bits.
__extension__ using Wide = __int128;

constexpr int dashOn = 18;
constexpr int dashPeriod = 24;

QRgb toRgb(graph::Color color) { return qRgb(color.red, color.green, color.blue); }

bool fits64(Wide value) { return value >= INT64_MIN && value <= INT64_MAX; }

Wide floorDiv(Wide numerator, Wide denominator)  // denominator > 0
{
    // Nearly every line of a picture is short: stay in 64 bits when possible,
    // a 128-bit division is a library call.
    if (fits64(numerator) && fits64(denominator)) {
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(denominator);
        return n / d - (n % d != 0 && n < 0 ? 1 : 0);
    }
    Wide quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) {
        --quotient;
    }
    return quotient;
}

Wide ceilDiv(Wide numerator, Wide denominator)  // denominator > 0
{
    return -floorDiv(-numerator, denominator);
}

// The state of a line walk along its major axis, at its next pixel; see
// QtSurface::paintLine.
struct LineWalk {
    QRgb* pixel;
    std::ptrdiff_t uStep, vStep, vStride;
    std::int64_t error, twoDu, twoDv;
    std::int64_t v, vLimit;
    int sv;
    std::int64_t spreadLow, spreadHigh;
};

// A line from (fromX, fromY) to (toX, toY) as the walk sees it: u along its
// major axis (x when |dx| >= |dy|), v across it; du and dv the steps, su and
// sv their directions, uLimit and vLimit the image along each.
struct LineAxes {
    bool xMajor;
    std::int64_t u0, v0, du, dv;
    int su, sv;
    std::int64_t uLimit, vLimit;

    static LineAxes of(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY,
                       std::int64_t width, std::int64_t height)
    {
        const std::int64_t deltaX = toX - fromX;
        const std::int64_t deltaY = toY - fromY;
        const bool xMajor = std::llabs(deltaX) >= std::llabs(deltaY);
        const std::int64_t deltaU = xMajor ? deltaX : deltaY;
        const std::int64_t deltaV = xMajor ? deltaY : deltaX;
        return {xMajor,
                xMajor ? fromX : fromY,
                xMajor ? fromY : fromX,
                std::llabs(deltaU),
                std::llabs(deltaV),
                deltaU > 0 ? 1 : -1,
                deltaV >= 0 ? 1 : -1,
                xMajor ? width : height,
                xMajor ? height : width};
    }
};

// The next count pixels of a line in one colour. Checked: the pen's spread
// may leave the image.
template <bool Wide, bool Checked>
void walkLine(LineWalk& walk, std::int64_t count, QRgb color)
{
    QRgb* pixel = walk.pixel;
    std::int64_t error = walk.error;
    std::int64_t v = walk.v;
    for (std::int64_t i = 0; i < count; ++i) {
        if constexpr (Wide) {
            for (std::int64_t spread = walk.spreadLow; spread <= walk.spreadHigh; ++spread) {
                if (!Checked || (v + spread >= 0 && v + spread < walk.vLimit)) {
                    pixel[spread * walk.vStride] = color;
                }
            }
        } else {
            *pixel = color;
        }
        pixel += walk.uStep;
        error += walk.twoDv;
        if (error >= walk.twoDu) {
            error -= walk.twoDu;
            pixel += walk.vStep;
            v += walk.sv;
        }
    }
    walk.pixel = pixel;
    walk.error = error;
    walk.v = v;
}

// The next count pixels of a one-pixel horizontal line in one colour.
void walkRow(LineWalk& walk, std::int64_t count, QRgb color)
{
    std::fill_n(walk.uStep > 0 ? walk.pixel : walk.pixel - (count - 1), count, color);
    walk.pixel += walk.uStep * count;
}

}  // namespace

QFont surfaceFont(const graph::Font& font)
{
    QFont result(installedFamily(sansSerifFace));
    // Points at 96 dpi, rounded as the classic canvas does (8 pt = 11 px).
    result.setPixelSize(graph::fontPixelSize(font.size));
    result.setBold(font.style == graph::FontStyle::Bold);
    result.setKerning(false);
    return result;
}

graph::TextMetrics surfaceTextMetrics()
{
    return {[](const graph::Font& font, const std::string& text) {
                const QFontMetrics metrics(surfaceFont(font));
                return graph::Size{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
            },
            [](const graph::Font& font) { return QFontMetrics(surfaceFont(font)).ascent(); }};
}

std::size_t QtSurface::LabelKeyHash::operator()(const LabelKey& key) const
{
    std::size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(static_cast<std::size_t>(key.font.size));
    mix(static_cast<std::size_t>(key.font.style));
    mix(toRgb(key.font.color));
    mix(toRgb(key.brush));
    return hash;
}

QtSurface::QtSurface(int width, int height, PixelRatio ratio, std::size_t cacheLimit)
    : ratio_(std::max(ratio.value, 1.0)), width_(std::max(width, 0)), height_(std::max(height, 0)),
      extents_(cacheLimit), labels_(cacheLimit)
{
    installFontSubstitutions();
    wholeRatio_ = ratio_ == std::floor(ratio_) && ratio_ <= 64 ? static_cast<std::int64_t>(ratio_) : 0;
    deviceWidth_ = static_cast<int>(device(width_));
    deviceHeight_ = static_cast<int>(device(height_));
    dashOn_ = device(dashOn);
    dashPeriod_ = device(dashPeriod);
}

const QImage& QtSurface::image() const
{
    ensureImage();
    lent_ = true;
    return image_;
}

// The bitmap is made at the first drawing or the first look at it, not with
// the surface: a window that is never shown never holds its picture.
void QtSurface::allocate() const
{
    allocated_ = true;
    image_ = QImage(deviceWidth_, deviceHeight_, QImage::Format_RGB32);
    if (image_.isNull()) {  // no memory for it: everything drawn is clipped away
        deviceWidth_ = deviceHeight_ = 0;
        return;
    }
    if (ratio_ != 1) {
        image_.setDevicePixelRatio(ratio_);
    }
    image_.fill(toRgb(graph::colors::white));
    bits_ = reinterpret_cast<QRgb*>(image_.bits());
    stride_ = image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
}

void QtSurface::detachFromCopies()
{
    if (!image_.isDetached()) {  // a caller kept a copy of the image
        bits_ = reinterpret_cast<QRgb*>(image_.bits());
    }
}

void QtSurface::redrawStarts()
{
    if (allocated_) {
        detachFromCopies();
    }
    lent_ = false;
}

void QtSurface::paintRect(int logicalLeft, int logicalTop, int logicalRight, int logicalBottom)
{
    ensureImage();
    const auto left = static_cast<int>(std::max<std::int64_t>(device(logicalLeft), 0));
    const auto top = static_cast<int>(std::max<std::int64_t>(device(logicalTop), 0));
    const auto right = static_cast<int>(std::min<std::int64_t>(device(logicalRight), deviceWidth_));
    const auto bottom = static_cast<int>(std::min<std::int64_t>(device(logicalBottom), deviceHeight_));
    if (left >= right || top >= bottom) {
        return;
    }
    const QRgb color = toRgb(brush());
    if (left == 0 && top == 0 && right == deviceWidth_ && bottom == deviceHeight_) {
        pixels();            // detach first, so that bits_ stays the image's
        image_.fill(color);  // Qt's vectorised fill: the start of every redraw
        return;
    }
    // One row filled, the others copied from it: memcpy is vectorised where
    // a plain loop at -O2 is not.
    QRgb* first = pixels() + top * stride_ + left;
    std::fill(first, first + (right - left), color);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
    for (QRgb* row = first + stride_; row < first + (bottom - top) * stride_; row += stride_) {
        std::memcpy(row, first, bytes);
    }
}

void QtSurface::paintLine(graph::Point from, graph::Point to)
{
    ensureImage();
    const int penWidth = std::max(pen().width, 1);
    std::int64_t low = -((penWidth - 1) / 2);
    std::int64_t high = penWidth / 2;
    if (ratio_ == 1) {
        rasterLine(from.x, from.y, to.x, to.y, low, high);
        return;
    }
    paintDeviceLine(from, to, penWidth, low, high);
}

// A line at a ratio above 1: its ends and spread in device pixels.
void QtSurface::paintDeviceLine(graph::Point from, graph::Point to, int penWidth, std::int64_t low,
                                std::int64_t high)
{
    low = device(low);
    high = device(high + 1) - 1;
    std::int64_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    if (from.x == to.x || from.y == to.y) {
        // A logical pixel is a block of device pixels: a line along the grid
        // runs from the start block's first device pixel in its direction of
        // travel to the end block's, covering whole blocks, as its spread does.
        const auto inBlock = [this](std::int64_t start, std::int64_t stop, std::int64_t point) {
            return stop < start ? device(point + 1) - 1 : device(point);
        };
        fromX = inBlock(from.x, to.x, from.x);
        fromY = inBlock(from.y, to.y, from.y);
        toX = inBlock(from.x, to.x, to.x);
        toY = inBlock(from.y, to.y, to.y);
    } else {
        // A sloped line runs between the blocks' first device pixels, so that
        // the segments of a curve join as they do at ratio 1. A wide solid pen
        // is square, centred on the block along the line too: else the joins
        // of segments whose major axes alternate would grow barbs a few pixels
        // long.
        fromX = device(from.x);
        fromY = device(from.y);
        toX = device(to.x);
        toY = device(to.y);
        if (penWidth > 1 && pen().style != graph::PenStyle::Dashed) {
            const std::int64_t sweepLow = -((high - low) / 2);
            rasterSquarePenLine(fromX, fromY, toX, toY, low, high, sweepLow, sweepLow + (high - low));
            return;
        }
    }
    rasterLine(fromX, fromY, toX, toY, low, high);
}

// The line of rasterLine with its spread across the major axis, swept along
// that axis from sweepLow to sweepHigh: every pixel k of the one-pixel line
// paints the box of both. In one pass, column by column of the major axis:
// with sweep = sweepHigh - sweepLow, column j (0 <= j < du + sweep) is
// covered by the pixels k from max(0, j - sweep) to min(du - 1, j), whose
// minor offsets rise by 0 or 1 from one to the next, so it is one run across,
// from the one end's offset plus the low spread to the other's plus the high
// spread. These are the pixels of rasterLine drawn at every shift of the line
// along the major axis from sweepLow to sweepHigh, each painted once. Solid:
// no dash phase to keep.
void QtSurface::rasterSquarePenLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY,
                                    std::int64_t spreadLow, std::int64_t spreadHigh, std::int64_t sweepLow,
                                    std::int64_t sweepHigh)
{
    const std::int64_t deltaX = toX - fromX;
    const std::int64_t deltaY = toY - fromY;
    if ((deltaX == 0 && deltaY == 0) || deviceWidth_ == 0 || deviceHeight_ == 0) {
        return;
    }
    const auto [xMajor, u0, v0, du, dv, su, sv, uLimit, vLimit] =
        LineAxes::of(fromX, fromY, toX, toY, deviceWidth_, deviceHeight_);
    const std::int64_t twoDu = 2 * du;
    const std::int64_t twoDv = 2 * dv;
    const std::int64_t sweep = sweepHigh - sweepLow;  // the box's length along u, less one
    const std::int64_t uStart = u0 + (su > 0 ? sweepLow : sweepHigh);

    // The first and the last pixel k of column j, as rasterLine's walk has
    // them there: the minor coordinate and the error term.
    struct Walk {
        std::int64_t v, error;
    };
    std::int64_t jFirst = 0;
    std::int64_t jLast = du - 1 + sweep;
    Walk near{v0, du};
    Walk far{v0, du};
    // Most lines of a picture lie inside the image with their whole box:
    // nothing to clip then.
    const std::int64_t uEnd = u0 + su * (du - 1);
    const bool inside = std::min(u0, uEnd) + sweepLow >= 0 && std::max(u0, uEnd) + sweepHigh < uLimit
                        && std::min(v0, v0 + sv * dv) + spreadLow >= 0
                        && std::max(v0, v0 + sv * dv) + spreadHigh < vLimit;
    if (!inside) {
        // Columns j whose u lies in the image.
        if (su > 0) {
            jFirst = std::max(jFirst, -uStart);
            jLast = std::min(jLast, uLimit - 1 - uStart);
        } else {
            jFirst = std::max(jFirst, uStart - (uLimit - 1));
            jLast = std::min(jLast, uStart);
        }
        // Columns whose run reaches into the image across: its far end
        // follows the column's last pixel k, its near end the first (in
        // offsets: the last k's at least reach, the first k's at most stay).
        const std::int64_t reach = sv > 0 ? -spreadHigh - v0 : v0 + spreadLow - vLimit + 1;
        const std::int64_t stay = sv > 0 ? vLimit - 1 - spreadLow - v0 : v0 + spreadHigh;
        const auto lastOffset = static_cast<std::int64_t>(floorDiv(Wide{2} * (du - 1) * dv + du, twoDu));
        if (reach > lastOffset || stay < 0) {
            return;
        }
        if (reach > 0) {  // the first k with offset(k) >= reach; dv > 0 here
            jFirst = std::max(jFirst, static_cast<std::int64_t>(ceilDiv(Wide{2} * du * reach - du, Wide{2} * dv)));
        }
        if (stay < lastOffset) {  // the last k with offset(k) <= stay; dv > 0 here
            jLast = std::min(jLast,
                             static_cast<std::int64_t>(floorDiv(Wide{2} * du * stay + du - 1, Wide{2} * dv)) + sweep);
        }
        if (jFirst > jLast) {
            return;
        }
        const auto at = [&](std::int64_t k) {
            const Wide numerator = Wide{2} * k * dv + du;
            const auto offset = static_cast<std::int64_t>(floorDiv(numerator, twoDu));
            return Walk{v0 + sv * offset, static_cast<std::int64_t>(numerator - Wide{offset} * twoDu)};
        };
        near = at(std::max<std::int64_t>(0, jFirst - sweep));
        far = at(std::min(du - 1, jFirst));
    }
    const auto advance = [twoDu, twoDv, sv = sv](Walk& walk) {
        walk.error += twoDv;
        if (walk.error >= twoDu) {
            walk.error -= twoDu;
            walk.v += sv;
        }
    };

    const QRgb color = toRgb(pen().color);
    QRgb* const base = pixels();
    const std::ptrdiff_t uStride = xMajor ? 1 : stride_;
    for (std::int64_t j = jFirst; j <= jLast; ++j) {
        // The run across, within the image.
        const std::int64_t first = std::max<std::int64_t>(std::min(near.v, far.v) + spreadLow, 0);
        const std::int64_t last = std::min<std::int64_t>(std::max(near.v, far.v) + spreadHigh, vLimit - 1);
        if (first <= last) {
            QRgb* const line = base + (uStart + su * j) * uStride;
            if (xMajor) {
                for (std::int64_t v = first; v <= last; ++v) {
                    line[v * stride_] = color;
                }
            } else {
                std::fill(line + first, line + last + 1, color);
            }
        }
        if (j < du - 1) {
            advance(far);
        }
        if (j >= sweep) {
            advance(near);
        }
    }
}

// rasterLine's pixels for a solid line whose pixels and spread all lie in
// the image: the same walk, from pixel 0 with error du.
[[gnu::always_inline]] inline void QtSurface::rasterInsideLine(std::int64_t fromX, std::int64_t fromY,
                                                               std::int64_t deltaX, std::int64_t deltaY,
                                                               std::int64_t spreadLow, std::int64_t spreadHigh)
{
    const std::int64_t absX = std::llabs(deltaX);
    const std::int64_t absY = std::llabs(deltaY);
    const bool xMajor = absX >= absY;
    const std::int64_t du = xMajor ? absX : absY;
    const std::int64_t twoDu = 2 * du;
    const std::int64_t twoDv = 2 * (xMajor ? absY : absX);
    const std::ptrdiff_t stepX = deltaX > 0 ? 1 : -1;
    const std::ptrdiff_t stepY = deltaY > 0 ? stride_ : -stride_;
    // Along the major axis every pixel, across it when the error overflows.
    const std::ptrdiff_t along = xMajor ? stepX : stepY;
    const std::ptrdiff_t across = xMajor ? stepY : stepX;
    const std::ptrdiff_t spreadStep = xMajor ? stride_ : 1;
    const QRgb color = toRgb(pen().color);
    QRgb* pixel = pixels() + fromY * stride_ + fromX;
    const auto walk = [&](auto paint) {
        std::int64_t error = du;
        for (std::int64_t k = 0; k < du; ++k) {
            paint(pixel);
            pixel += along;
            error += twoDv;
            if (error >= twoDu) {
                error -= twoDu;
                pixel += across;
            }
        }
    };
    if (spreadLow == 0 && spreadHigh == 0) {
        if (twoDv == 0 && xMajor) {
            std::fill_n(stepX > 0 ? pixel : pixel - (du - 1), du, color);
        } else {
            walk([color](QRgb* at) { *at = color; });
        }
    } else if (spreadLow == 0 && spreadHigh == 1) {  // the curve's 2-pixel pen
        walk([color, spreadStep](QRgb* at) {
            at[0] = color;
            at[spreadStep] = color;
        });
    } else {
        walk([color, spreadStep, spreadLow, spreadHigh](QRgb* at) {
            for (std::int64_t spread = spreadLow; spread <= spreadHigh; ++spread) {
                at[spread * spreadStep] = color;
            }
        });
    }
}

// The line is walked along its major axis u with the minor axis v; pixel k
// (0 <= k < du) sits at u0 + su * k, v0 + sv * offset(k), where
// offset(k) = floor((2 * k * dv + du) / (2 * du)). Clipping narrows k to the
// pixels whose u lies in the image and whose v lies within the image widened
// by the pen; the walk then starts at the first of them with the exact error
// term, so the visible pixels are those of the unclipped line.
//
// In device pixels, clipped to the image, with the pen's spread across the
// major axis in device pixels. Inlined: a far shifted axis draws thousands of
// lines, most of them rejected at once, and a call per line shows.
[[gnu::always_inline]] inline void QtSurface::rasterLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX,
                                                         std::int64_t toY, std::int64_t spreadLow,
                                                         std::int64_t spreadHigh)
{
    const std::int64_t deltaX = toX - fromX;
    const std::int64_t deltaY = toY - fromY;
    if ((deltaX == 0 && deltaY == 0) || deviceWidth_ == 0 || deviceHeight_ == 0) {
        return;
    }
    const std::int64_t margin = std::max(spreadHigh, -spreadLow);
    // Most lines of a picture (the curve's segments, the ticks) are solid and
    // lie inside the image, their spread included: walked at once, with
    // neither clipping nor a dash phase. The set-up of the general walk
    // below costs more than such a short line's pixels.
    if (pen().style != graph::PenStyle::Dashed && std::min(fromX, toX) >= margin
        && std::max(fromX, toX) < deviceWidth_ - margin && std::min(fromY, toY) >= margin
        && std::max(fromY, toY) < deviceHeight_ - margin) {
        rasterInsideLine(fromX, fromY, deltaX, deltaY, spreadLow, spreadHigh);
        return;
    }
    // Both ends beyond the same edge, as most ticks of a far shifted axis:
    // nothing to draw.
    if (std::max(fromX, toX) < -margin || std::min(fromX, toX) >= deviceWidth_ + margin
        || std::max(fromY, toY) < -margin || std::min(fromY, toY) >= deviceHeight_ + margin) {
        return;
    }
    rasterClippedLine(fromX, fromY, toX, toY, spreadLow, spreadHigh);
}

// The rest of rasterLine: a dashed line, or one that may cross an edge.
void QtSurface::rasterClippedLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY,
                                  std::int64_t spreadLow, std::int64_t spreadHigh)
{
    const std::int64_t margin = std::max(spreadHigh, -spreadLow);
    const auto [xMajor, u0, v0, du, dv, su, sv, uLimit, vLimit] =
        LineAxes::of(fromX, fromY, toX, toY, deviceWidth_, deviceHeight_);

    const std::int64_t twoDu = 2 * du;
    const std::int64_t twoDv = 2 * dv;
    std::int64_t first = 0;
    std::int64_t count = du;
    std::int64_t offset = 0;
    std::int64_t error = du;
    bool checked = false;  // whether the pen's spread may leave the image

    // Most lines of a picture lie inside the image, their spread included:
    // nothing to clip then.
    const bool inside = std::min(fromX, toX) >= margin && std::max(fromX, toX) < deviceWidth_ - margin
                        && std::min(fromY, toY) >= margin && std::max(fromY, toY) < deviceHeight_ - margin;
    if (!inside) {
        // k from the major axis: u0 + su * k within [0, uLimit).
        std::int64_t kFirst = 0;
        std::int64_t kLast = du - 1;
        if (su > 0) {
            kFirst = std::max(kFirst, -u0);
            kLast = std::min(kLast, uLimit - 1 - u0);
        } else {
            kFirst = std::max(kFirst, u0 - (uLimit - 1));
            kLast = std::min(kLast, u0);
        }
        // k from the minor axis: some pixel of the pen's spread within [0, vLimit).
        const std::int64_t vMin = -spreadHigh;
        const std::int64_t vMax = vLimit - 1 - spreadLow;
        const std::int64_t offsetLow = sv > 0 ? vMin - v0 : v0 - vMax;
        const std::int64_t offsetHigh = sv > 0 ? vMax - v0 : v0 - vMin;
        if (offsetHigh < 0 || offsetLow > dv) {
            return;
        }
        if (offsetLow > 0) {  // the first k with offset(k) >= offsetLow; dv > 0 here
            kFirst = std::max(kFirst, static_cast<std::int64_t>(ceilDiv(Wide{2} * du * offsetLow - du, Wide{2} * dv)));
        }
        if (offsetHigh < dv) {  // the last k with offset(k) <= offsetHigh
            kLast =
                std::min(kLast, static_cast<std::int64_t>(floorDiv(Wide{2} * du * offsetHigh + du - 1, Wide{2} * dv)));
        }
        if (kFirst > kLast) {
            return;
        }
        first = kFirst;
        count = kLast - kFirst + 1;
        const Wide numerator = Wide{2} * first * dv + du;
        offset = static_cast<std::int64_t>(floorDiv(numerator, twoDu));
        error = static_cast<std::int64_t>(numerator - Wide{offset} * twoDu);
        if (spreadLow != 0 || spreadHigh != 0) {
            const auto lastOffset = static_cast<std::int64_t>(floorDiv(Wide{2} * kLast * dv + du, twoDu));
            const std::int64_t vFirst = std::min(v0 + sv * offset, v0 + sv * lastOffset);
            const std::int64_t vLast = std::max(v0 + sv * offset, v0 + sv * lastOffset);
            checked = vFirst + spreadLow < 0 || vLast + spreadHigh >= vLimit;
        }
    }

    const std::int64_t u = u0 + su * first;
    const std::int64_t v = v0 + sv * offset;
    const std::ptrdiff_t vStride = xMajor ? stride_ : 1;
    LineWalk walk{pixels() + (xMajor ? v * stride_ + u : u * stride_ + v),
                  (xMajor ? 1 : stride_) * su,
                  vStride * sv,
                  vStride,
                  error,
                  twoDu,
                  twoDv,
                  v,
                  vLimit,
                  sv,
                  spreadLow,
                  spreadHigh};

    void (*walker)(LineWalk&, std::int64_t, QRgb) = nullptr;
    if (spreadLow == 0 && spreadHigh == 0) {
        walker = xMajor && dv == 0 ? walkRow : walkLine<false, false>;
    } else {
        walker = checked ? walkLine<true, true> : walkLine<true, false>;
    }
    const QRgb penColor = toRgb(pen().color);
    if (pen().style != graph::PenStyle::Dashed) {
        walker(walk, count, penColor);
        return;
    }
    // Dashes in runs of one colour, the phase counted from the start point.
    const QRgb gapColor = toRgb(brush());
    std::int64_t phase = first % dashPeriod_;
    for (std::int64_t remaining = count; remaining > 0;) {
        const bool on = phase < dashOn_;
        const std::int64_t length = std::min<std::int64_t>(remaining, (on ? dashOn_ : dashPeriod_) - phase);
        walker(walk, length, on ? penColor : gapColor);
        remaining -= length;
        phase = (phase + length) % dashPeriod_;
    }
}

void QtSurface::paintEllipse(graph::Point corner1, graph::Point corner2)
{
    ensureImage();
    const std::int64_t left = device(std::min(corner1.x, corner2.x));
    const std::int64_t right = device(std::max(corner1.x, corner2.x));
    const std::int64_t top = device(std::min(corner1.y, corner2.y));
    const std::int64_t bottom = device(std::max(corner1.y, corner2.y));
    if (left == right || top == bottom) {
        return;
    }
    const std::int64_t penWidth = device(std::max(pen().width, 1));
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t endRow = std::min<std::int64_t>(bottom, deviceHeight_);
    if (firstRow >= endRow || right <= 0 || left >= deviceWidth_) {
        return;
    }

    // The pixel centres of row y inside the ellipse: [first, last], empty
    // when first > last. Rows mirror exactly around the centre.
    const double centerX = (static_cast<double>(left) + static_cast<double>(right - 1)) / 2;
    const double centerY = (static_cast<double>(top) + static_cast<double>(bottom - 1)) / 2;
    const double radiusX = static_cast<double>(right - left) / 2;
    const double radiusY = static_cast<double>(bottom - top) / 2;
    struct Span {
        std::int64_t first = 1, last = 0;
    };
    const auto span = [&](std::int64_t y) {
        if (y < top || y >= bottom) {
            return Span{};
        }
        const double along = (static_cast<double>(y) - centerY) / radiusY;
        const double rest = 1 - along * along;
        if (rest < 0) {
            return Span{};
        }
        const double half = radiusX * std::sqrt(rest);
        return Span{static_cast<std::int64_t>(std::ceil(centerX - half)),
                    static_cast<std::int64_t>(std::floor(centerX + half))};
    };

    // The spans of the visible rows and of penWidth rows beyond them.
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(endRow - firstRow + 2 * penWidth));
    for (std::int64_t y = firstRow - penWidth; y < endRow + penWidth; ++y) {
        spans.push_back(span(y));
    }
    const QRgb penColor = toRgb(pen().color);
    const QRgb fillColor = toRgb(brush());
    QRgb* base = pixels();
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        const auto index = static_cast<std::size_t>(y - firstRow + penWidth);
        const Span row = spans[index];
        // The interior: at least penWidth pixels from the row's ends and
        // inside the rows up to penWidth above and below.
        Span inner{row.first + penWidth, row.last - penWidth};
        for (std::size_t near = index - penWidth; near <= index + penWidth; ++near) {
            inner.first = std::max(inner.first, spans[near].first);
            inner.last = std::min(inner.last, spans[near].last);
        }
        // Outline, interior, outline; each clipped to the image.
        const auto paint = [line = base + y * stride_, this](std::int64_t from, std::int64_t to, QRgb color) {
            from = std::max<std::int64_t>(from, 0);
            to = std::min<std::int64_t>(to, deviceWidth_ - 1);
            if (from <= to) {
                std::fill(line + from, line + to + 1, color);
            }
        };
        if (inner.first > inner.last) {
            paint(row.first, row.last, penColor);
        } else {
            paint(row.first, inner.first - 1, penColor);
            paint(inner.first, inner.last, fillColor);
            paint(inner.last + 1, row.last, penColor);
        }
    }
}

graph::Size QtSurface::textExtent(const std::string& text) const
{
    LabelKey key{text, font(), graph::colors::white};
    key.font.color = graph::colors::black;  // the extent depends on face and size only
    if (const graph::Size* found = extents_.find(key)) {
        return *found;
    }
    static const graph::TextMetrics metrics = surfaceTextMetrics();
    const graph::Size extent = metrics.extent(font(), text);
    extents_.insert(std::move(key), extent);
    return extent;
}

const QImage& QtSurface::renderedLabel(const std::string& text, graph::Size extent)
{
    LabelKey key{text, font(), brush()};
    if (const QImage* found = labels_.find(key)) {
        return *found;
    }
    QImage label(static_cast<int>(device(extent.width)), static_cast<int>(device(extent.height)), QImage::Format_RGB32);
    if (ratio_ != 1) {
        label.setDevicePixelRatio(ratio_);  // the painter draws the glyphs at the ratio
    }
    label.fill(toRgb(brush()));
    {
        QPainter painter(&label);
        const QFont qfont = surfaceFont(font());
        painter.setFont(qfont);
        painter.setPen(QColor(toRgb(font().color)));
        painter.drawText(0, QFontMetrics(qfont).ascent(), QString::fromStdString(text));
    }
    return labels_.insert(std::move(key), std::move(label));
}

void QtSurface::paintText(graph::Point topLeft, const std::string& text, graph::Size extent)
{
    ensureImage();
    // The box in device pixels is the label's, placed at the device corner.
    const std::int64_t left = device(topLeft.x);
    const std::int64_t top = device(topLeft.y);
    const std::int64_t right = left + device(extent.width);
    const std::int64_t bottom = top + device(extent.height);
    const std::int64_t clipLeft = std::max<std::int64_t>(left, 0);
    const std::int64_t clipTop = std::max<std::int64_t>(top, 0);
    const std::int64_t clipRight = std::min<std::int64_t>(right, deviceWidth_);
    const std::int64_t clipBottom = std::min<std::int64_t>(bottom, deviceHeight_);
    if (clipLeft >= clipRight || clipTop >= clipBottom) {
        return;
    }
    const QImage& label = renderedLabel(text, extent);
    QRgb* base = pixels();
    const std::size_t bytes = static_cast<std::size_t>(clipRight - clipLeft) * sizeof(QRgb);
    const auto* source = reinterpret_cast<const QRgb*>(label.constBits());
    const std::ptrdiff_t sourceStride = label.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    for (std::int64_t y = clipTop; y < clipBottom; ++y) {
        std::memcpy(base + y * stride_ + clipLeft, source + (y - top) * sourceStride + (clipLeft - left), bytes);
    }
}

// ----------------------------------------------------------- vector surface

namespace {

QColor qcolor(graph::Color color) { return QColor(color.red, color.green, color.blue); }

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, int width, int height)
    : painter_(painter), width_(std::max(width, 0)), height_(std::max(height, 0)), metrics_(surfaceTextMetrics())
{
    installFontSubstitutions();  // the face of the pixel surface's labels
}

graph::Size PainterSurface::textExtent(const std::string& text) const { return metrics_.extent(font(), text); }

void PainterSurface::paintRect(int left, int top, int right, int bottom)
{
    const graph::Rect box = graph::clippedToImage(left, top, right, bottom, {width_, height_});
    if (box.width == 0)
        return;
    painter_.fillRect(QRectF(box.left, box.top, box.width, box.height), qcolor(brush()));
}

void PainterSurface::paintLine(graph::Point from, graph::Point to)
{
    if (from == to || width_ == 0 || height_ == 0)
        return;
    const int penWidth = std::max(pen().width, 1);
    const double margin = penWidth + 1;
    const graph::PointF centreFrom{from.x + 0.5, from.y + 0.5}, centreTo{to.x + 0.5, to.y + 0.5};
    const std::optional<graph::ClippedLine> clipped =
        graph::clipLine(centreFrom, centreTo, {-margin, -margin, width_ + margin, height_ + margin});
    if (!clipped)
        return;
    const QLineF line(clipped->start.x, clipped->start.y, clipped->end.x, clipped->end.y);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    if (pen().style == graph::PenStyle::Dashed) {
        // 18 on, 6 off from the whole line's start, over a line in the brush.
        painter_.setPen(QPen(qcolor(brush()), penWidth, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(line);
        QPen dashed(qcolor(pen().color), penWidth, Qt::CustomDashLine, Qt::FlatCap);
        dashed.setDashPattern({18.0 / penWidth, 6.0 / penWidth});
        const double along = clipped->startParameter
                             * std::hypot(centreTo.x - centreFrom.x, centreTo.y - centreFrom.y);
        dashed.setDashOffset(std::fmod(along, 24.0) / penWidth);
        painter_.setPen(dashed);
    } else {
        painter_.setPen(QPen(qcolor(pen().color), penWidth, Qt::SolidLine, Qt::FlatCap));
    }
    painter_.drawLine(line);
    painter_.restore();
}

void PainterSurface::paintEllipse(graph::Point corner1, graph::Point corner2)
{
    const std::int64_t left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const std::int64_t top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    if (left == right || top == bottom || right <= 0 || left >= width_ || bottom <= 0 || top >= height_)
        return;
    // As the SVG surface: the outline inside the box, penWidth deep.
    const int penWidth = std::max(pen().width, 1);
    const double radiusX = static_cast<double>(right - left) / 2, radiusY = static_cast<double>(bottom - top) / 2;
    const bool outlined = radiusX > penWidth && radiusY > penWidth;
    const double rx = outlined ? radiusX - penWidth / 2.0 : radiusX;
    const double ry = outlined ? radiusY - penWidth / 2.0 : radiusY;
    const QPointF centre(static_cast<double>(left + right) / 2, static_cast<double>(top + bottom) / 2);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    if (outlined) {
        painter_.setPen(QPen(qcolor(pen().color), penWidth));
        painter_.setBrush(qcolor(brush()));
    } else {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(qcolor(pen().color));
    }
    painter_.drawEllipse(centre, rx, ry);
    painter_.restore();
}

void PainterSurface::paintText(graph::Point topLeft, const std::string& text, graph::Size extent)
{
    const std::int64_t left = topLeft.x, top = topLeft.y;
    if (extent.width <= 0 || extent.height <= 0 || left >= width_ || top >= height_ || left + extent.width <= 0
        || top + extent.height <= 0)
        return;
    const QRectF box(topLeft.x, topLeft.y, extent.width, extent.height);
    painter_.save();
    painter_.fillRect(box, qcolor(brush()));
    // The glyphs stay in their box, as on the pixel surface.
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setFont(surfaceFont(font()));
    painter_.setPen(qcolor(font().color));
    painter_.drawText(QPointF(topLeft.x, topLeft.y + metrics_.ascent(font())), QString::fromStdString(text));
    painter_.restore();
}

void PainterSurface::paintCurve(const std::vector<graph::QuadraticSegment>& segments)
{
    if (segments.empty())
        return;
    QPainterPath path;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const graph::QuadraticSegment& segment = segments[i];
        if (i == 0 || segment.start != segments[i - 1].end)
            path.moveTo(segment.start.x, segment.start.y);
        path.quadTo(segment.control.x, segment.control.y, segment.end.x, segment.end.y);
    }
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(qcolor(pen().color), std::max(pen().width, 1), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter_.drawPath(path);
    painter_.restore();
}

}  // namespace parabola::ui
