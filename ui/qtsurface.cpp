#include "qtsurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace parabola::ui {

namespace {

// Products of two coordinate differences need up to 66 bits.
__extension__ using Wide = __int128;

constexpr int dashOn = 18;
constexpr int dashPeriod = 24;

// The cache of rendered labels is dropped as a whole when it grows past this;
// a picture holds a few dozen labels, the extreme tick case a few thousand.
constexpr std::size_t cacheLimit = 8192;

QRgb toRgb(graph::Color color)
{
    return qRgb(color.red, color.green, color.blue);
}

Wide floorDiv(Wide numerator, Wide denominator)  // denominator > 0
{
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

}  // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont surfaceFont(const graph::Font& font)
{
    QFont result(QStringLiteral("MS Sans Serif"));
    // Points at 96 dpi, rounded as the classic canvas does (8 pt = 11 px).
    result.setPixelSize(std::max(1, (font.size * 96 + 36) / 72));
    result.setBold(font.style == graph::FontStyle::Bold);
    result.setKerning(false);
    return result;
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

QtSurface::QtSurface(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)
{
    installFontSubstitutes();
    image_.fill(toRgb(graph::colors::white));
    stride_ = image_.isNull() ? 0 : image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
}

QRgb* QtSurface::pixels()
{
    return reinterpret_cast<QRgb*>(image_.bits());
}

void QtSurface::paintRect(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width());
    bottom = std::min(bottom, height());
    if (left >= right || top >= bottom) {
        return;
    }
    QRgb* row = pixels() + top * stride_;
    const QRgb color = toRgb(brush());
    for (int y = top; y < bottom; ++y, row += stride_) {
        std::fill(row + left, row + right, color);
    }
}

// The line is walked along its major axis u with the minor axis v; pixel k
// (0 <= k < du) sits at u0 + su * k, v0 + sv * offset(k), where
// offset(k) = floor((2 * k * dv + du) / (2 * du)). Clipping narrows k to the
// pixels whose u lies in the image and whose v lies within the image widened
// by the pen; the walk then starts at the first of them with the exact error
// term, so the visible pixels are those of the unclipped line.
void QtSurface::paintLine(graph::Point from, graph::Point to)
{
    const std::int64_t deltaX = std::int64_t{to.x} - from.x;
    const std::int64_t deltaY = std::int64_t{to.y} - from.y;
    if ((deltaX == 0 && deltaY == 0) || width() == 0 || height() == 0) {
        return;
    }
    const bool xMajor = std::llabs(deltaX) >= std::llabs(deltaY);
    const std::int64_t u0 = xMajor ? from.x : from.y;
    const std::int64_t v0 = xMajor ? from.y : from.x;
    const std::int64_t deltaU = xMajor ? deltaX : deltaY;
    const std::int64_t deltaV = xMajor ? deltaY : deltaX;
    const std::int64_t du = std::llabs(deltaU);
    const std::int64_t dv = std::llabs(deltaV);
    const int su = deltaU > 0 ? 1 : -1;
    const int sv = deltaV >= 0 ? 1 : -1;
    const std::int64_t uLimit = xMajor ? width() : height();
    const std::int64_t vLimit = xMajor ? height() : width();

    const int penWidth = std::max(pen().width, 1);
    const int spreadLow = -((penWidth - 1) / 2);
    const int spreadHigh = penWidth / 2;

    // k from the major axis: u0 + su * k within [0, uLimit).
    Wide kFirst = 0;
    Wide kLast = du - 1;
    if (su > 0) {
        kFirst = std::max<Wide>(kFirst, -u0);
        kLast = std::min<Wide>(kLast, uLimit - 1 - u0);
    } else {
        kFirst = std::max<Wide>(kFirst, u0 - (uLimit - 1));
        kLast = std::min<Wide>(kLast, u0);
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
        kFirst = std::max(kFirst, ceilDiv(Wide{2} * du * offsetLow - du, Wide{2} * dv));
    }
    if (offsetHigh < dv) {  // the last k with offset(k) <= offsetHigh
        kLast = std::min(kLast, floorDiv(Wide{2} * du * offsetHigh + du - 1, Wide{2} * dv));
    }
    if (kFirst > kLast) {
        return;
    }

    const std::int64_t first = static_cast<std::int64_t>(kFirst);
    const std::int64_t count = static_cast<std::int64_t>(kLast - kFirst) + 1;
    const Wide numerator = Wide{2} * first * dv + du;
    const std::int64_t twoDu = 2 * du;
    const std::int64_t twoDv = 2 * dv;
    std::int64_t offset = static_cast<std::int64_t>(numerator / twoDu);
    std::int64_t error = static_cast<std::int64_t>(numerator % twoDu);

    const std::ptrdiff_t uStep = (xMajor ? 1 : stride_) * su;
    const std::ptrdiff_t vStride = xMajor ? stride_ : 1;
    const std::ptrdiff_t vStep = vStride * sv;
    std::int64_t u = u0 + su * first;
    std::int64_t v = v0 + sv * offset;
    QRgb* pixel = pixels() + (xMajor ? v * stride_ + u : u * stride_ + v);

    const QRgb penColor = toRgb(pen().color);
    const QRgb gapColor = toRgb(brush());
    const bool dashed = pen().style == graph::PenStyle::Dashed;
    int dashPhase = static_cast<int>(first % dashPeriod);

    for (std::int64_t i = 0; i < count; ++i) {
        QRgb color = penColor;
        if (dashed) {
            color = dashPhase < dashOn ? penColor : gapColor;
            dashPhase = dashPhase + 1 == dashPeriod ? 0 : dashPhase + 1;
        }
        if (penWidth == 1) {
            *pixel = color;
        } else {
            for (int spread = spreadLow; spread <= spreadHigh; ++spread) {
                const std::int64_t across = v + spread;
                if (across >= 0 && across < vLimit) {
                    pixel[spread * vStride] = color;
                }
            }
        }
        pixel += uStep;
        error += twoDv;
        if (error >= twoDu) {
            error -= twoDu;
            pixel += vStep;
            v += sv;
        }
    }
}

void QtSurface::paintEllipse(graph::Point corner1, graph::Point corner2)
{
    const std::int64_t left = std::min(corner1.x, corner2.x);
    const std::int64_t right = std::max(corner1.x, corner2.x);
    const std::int64_t top = std::min(corner1.y, corner2.y);
    const std::int64_t bottom = std::max(corner1.y, corner2.y);
    if (left == right || top == bottom) {
        return;
    }
    const int penWidth = std::max(pen().width, 1);
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t endRow = std::min<std::int64_t>(bottom, height());
    if (firstRow >= endRow || right <= 0 || left >= width()) {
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

    const QRgb penColor = toRgb(pen().color);
    const QRgb fillColor = toRgb(brush());
    QRgb* base = pixels();
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        const Span row = span(y);
        // The interior: at least penWidth pixels from the row's ends and
        // inside the rows up to penWidth above and below.
        Span inner{row.first + penWidth, row.last - penWidth};
        for (int distance = 1; distance <= penWidth; ++distance) {
            for (const Span& near : {span(y - distance), span(y + distance)}) {
                inner.first = std::max(inner.first, near.first);
                inner.last = std::min(inner.last, near.last);
            }
        }
        QRgb* line = base + y * stride_;
        const std::int64_t from = std::max<std::int64_t>(row.first, 0);
        const std::int64_t to = std::min<std::int64_t>(row.last, width() - 1);
        for (std::int64_t x = from; x <= to; ++x) {
            line[x] = x >= inner.first && x <= inner.last ? fillColor : penColor;
        }
    }
}

graph::Size QtSurface::textExtent(const std::string& text) const
{
    LabelKey key{text, font(), graph::colors::white};
    key.font.color = graph::colors::black;  // the extent depends on face and size only
    if (const auto found = extents_.find(key); found != extents_.end()) {
        return found->second;
    }
    if (extents_.size() >= cacheLimit) {
        extents_.clear();
    }
    const QFontMetrics metrics(surfaceFont(font()));
    const graph::Size extent{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    extents_.emplace(std::move(key), extent);
    return extent;
}

const QImage& QtSurface::renderedLabel(const std::string& text, graph::Size extent)
{
    LabelKey key{text, font(), brush()};
    if (const auto found = labels_.find(key); found != labels_.end()) {
        return found->second;
    }
    if (labels_.size() >= cacheLimit) {
        labels_.clear();
    }
    QImage label(extent.width, extent.height, QImage::Format_RGB32);
    label.fill(toRgb(brush()));
    {
        QPainter painter(&label);
        const QFont qfont = surfaceFont(font());
        painter.setFont(qfont);
        painter.setPen(QColor(toRgb(font().color)));
        painter.drawText(0, QFontMetrics(qfont).ascent(), QString::fromStdString(text));
    }
    return labels_.emplace(std::move(key), std::move(label)).first->second;
}

void QtSurface::paintText(graph::Point topLeft, const std::string& text, graph::Size extent)
{
    const std::int64_t left = topLeft.x;
    const std::int64_t top = topLeft.y;
    const std::int64_t right = left + extent.width;
    const std::int64_t bottom = top + extent.height;
    const std::int64_t clipLeft = std::max<std::int64_t>(left, 0);
    const std::int64_t clipTop = std::max<std::int64_t>(top, 0);
    const std::int64_t clipRight = std::min<std::int64_t>(right, width());
    const std::int64_t clipBottom = std::min<std::int64_t>(bottom, height());
    if (clipLeft >= clipRight || clipTop >= clipBottom) {
        return;
    }
    const QImage& label = renderedLabel(text, extent);
    QRgb* base = pixels();
    const std::size_t bytes = static_cast<std::size_t>(clipRight - clipLeft) * sizeof(QRgb);
    for (std::int64_t y = clipTop; y < clipBottom; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(label.constScanLine(static_cast<int>(y - top)));
        std::memcpy(base + y * stride_ + clipLeft, source + (clipLeft - left), bytes);
    }
}

}  // namespace parabola::ui
