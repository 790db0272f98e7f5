// Pixel tests of the Qt drawing surface: each draws one primitive on a small
// image and checks every pixel that matters.
#include "qtsurface.h"
#include "recentcache.h"
#include "vectorgeometry.h"

#include "casename.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using parabola::graph::Color;
using parabola::graph::FontStyle;
using parabola::graph::PenStyle;
using parabola::graph::Point;
using parabola::ui::QtSurface;
using parabola::ui::RecentCache;
namespace colors = parabola::graph::colors;

using PixelSet = std::set<std::pair<int, int>>;

QRgb rgb(Color color) { return qRgb(color.red, color.green, color.blue); }

// Every pixel of the image that is not white.
PixelSet paintedPixels(const QImage& image)
{
    PixelSet result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != rgb(colors::white)) {
                result.insert({x, y});
            }
        }
    }
    return result;
}

PixelSet pixelsOf(const QImage& image, Color color)
{
    PixelSet result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == rgb(color)) {
                result.insert({x, y});
            }
        }
    }
    return result;
}

PixelSet shifted(const PixelSet& pixels, int dx, int dy)
{
    PixelSet result;
    for (const auto& [x, y] : pixels) {
        result.insert({x + dx, y + dy});
    }
    return result;
}

PixelSet within(const PixelSet& pixels, int width, int height)
{
    PixelSet result;
    for (const auto& [x, y] : pixels) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            result.insert({x, y});
        }
    }
    return result;
}

// --- Lines -------------------------------------------------------------------

struct LineCase {
    const char* name;
    Point from, to;
    int penWidth;
    PixelSet expected;
};

// Names the case in test listings.
void PrintTo(const LineCase& testCase, std::ostream* out) { *out << testCase.name; }

class LinePixels : public testing::TestWithParam<LineCase> {};

TEST_P(LinePixels, PaintStartNotEndAndNothingElse)
{
    const LineCase& line = GetParam();
    QtSurface surface(20, 20);
    surface.setPenWidth(line.penWidth);
    surface.moveTo(line.from.x, line.from.y);
    surface.lineTo(line.to.x, line.to.y);
    EXPECT_EQ(paintedPixels(surface.image()), line.expected);
    EXPECT_EQ(pixelsOf(surface.image(), colors::black), line.expected);
    EXPECT_EQ(surface.penPosition(), line.to);
}

INSTANTIATE_TEST_SUITE_P(
    QtSurface, LinePixels,
    testing::Values(
        LineCase{"RightwardHorizontal", {2, 5}, {7, 5}, 1, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        LineCase{"LeftwardHorizontal", {7, 5}, {2, 5}, 1, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        LineCase{"DownwardVertical", {4, 1}, {4, 5}, 1, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        LineCase{"UpwardVertical", {4, 5}, {4, 1}, 1, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        LineCase{"Diagonal", {1, 1}, {5, 5}, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"BackwardDiagonal", {5, 5}, {1, 1}, 1, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        LineCase{"AntiDiagonal", {5, 1}, {1, 5}, 1, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        // y = x / 3 rounded: 0, 0.33, 0.67, 1, 1.33, 1.67.
        LineCase{"Shallow", {0, 0}, {6, 2}, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        // x = 3 + y / 4 with the half at y = 2 rounded away from the start.
        LineCase{"Steep", {3, 0}, {4, 4}, 1, {{3, 0}, {3, 1}, {4, 2}, {4, 3}}},
        LineCase{"SteepUpward", {4, 4}, {3, 0}, 1, {{4, 4}, {4, 3}, {3, 2}, {3, 1}}},
        LineCase{"NoLength", {5, 5}, {5, 5}, 1, {}},
        LineCase{"FromLeftOfImage", {-3, 2}, {4, 2}, 1, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        LineCase{"ToRightOfImage", {17, 2}, {40, 2}, 1, {{17, 2}, {18, 2}, {19, 2}}},
        LineCase{"EndingOnImageEdge", {17, 3}, {20, 3}, 1, {{17, 3}, {18, 3}, {19, 3}}},
        LineCase{"Outside", {-5, -1}, {30, -1}, 1, {}},
        LineCase{"CornerToCorner", {-2, -2}, {22, 22}, 1, {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},
                                                           {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},
                                                           {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
                                                           {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}}},
        // A 2-pixel pen adds the pixel below an x-major line, right of a
        // y-major one; the end point's pair stays unpainted.
        LineCase{"WideHorizontal", {2, 5}, {6, 5}, 2, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
        LineCase{"WideVertical", {4, 4}, {4, 1}, 2, {{4, 4}, {4, 3}, {4, 2}, {5, 4}, {5, 3}, {5, 2}}},
        LineCase{"WideDiagonal", {1, 1}, {4, 4}, 2, {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}},
        LineCase{"WideOnBottomEdge", {0, 19}, {3, 19}, 2, {{0, 19}, {1, 19}, {2, 19}}},
        LineCase{"WideAboveTopEdge", {0, -1}, {3, -1}, 2, {{0, 0}, {1, 0}, {2, 0}}},
        LineCase{"WideLeftOfLeftEdge", {-1, 0}, {-1, 3}, 2, {{0, 0}, {0, 1}, {0, 2}}},
        LineCase{"WideTwoBelowBottom", {0, 20}, {3, 20}, 2, {}},
        LineCase{"ThreePixelPen", {2, 5}, {4, 5}, 3, {{2, 4}, {3, 4}, {2, 5}, {3, 5}, {2, 6}, {3, 6}}}),
    parabola::testsupport::CaseName());

TEST(QtSurface, PolylineJoinsWithoutGapsOrDoubleEnds)
{
    // Each segment starts where the previous one ended, so the joints are
    // painted once and only the polyline's last vertex stays unpainted.
    QtSurface surface(20, 20);
    surface.moveTo(1, 1);
    surface.lineTo(5, 1);
    surface.lineTo(5, 4);
    surface.lineTo(2, 4);
    const PixelSet expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}};
    EXPECT_EQ(paintedPixels(surface.image()), expected);
}

struct DashCase {
    const char* name;
    Point from, to;
    int width, height;
    // Along the major axis from the image's first pixel: 'p' pen, 'g' gap
    // in the brush colour, '.' untouched.
    std::string expected;
};

// Names the case in test listings.
void PrintTo(const DashCase& testCase, std::ostream* out) { *out << testCase.name; }

class DashedLine : public testing::TestWithParam<DashCase> {};

TEST_P(DashedLine, GapsInBrushColourCountedFromTheStart)
{
    const DashCase& dash = GetParam();
    QtSurface surface(dash.width, dash.height);
    surface.setPenColor(colors::gray);
    surface.setBrushColor(colors::green);
    surface.setPenStyle(PenStyle::Dashed);
    surface.moveTo(dash.from.x, dash.from.y);
    surface.lineTo(dash.to.x, dash.to.y);
    const bool horizontal = dash.from.y == dash.to.y;
    std::string seen;
    for (int i = 0; i < (horizontal ? dash.width : dash.height); ++i) {
        const QRgb pixel = horizontal ? surface.image().pixel(i, dash.from.y) : surface.image().pixel(dash.from.x, i);
        seen += pixel == rgb(colors::gray) ? 'p' : pixel == rgb(colors::green) ? 'g' : '.';
    }
    EXPECT_EQ(seen, dash.expected);
    // Nothing off the line.
    EXPECT_EQ(paintedPixels(surface.image()).size(),
              static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [](char c) { return c != '.'; })));
}

INSTANTIATE_TEST_SUITE_P(QtSurface, DashedLine,
                         testing::Values(DashCase{"Rightward",
                                                  {0, 1},
                                                  {30, 1},
                                                  40,
                                                  3,
                                                  "pppppppppppppppppp"
                                                  "gggggg"
                                                  "pppppp"
                                                  ".........."},
                                         DashCase{"Upward",
                                                  {1, 29},
                                                  {1, 0},
                                                  3,
                                                  30,
                                                  // Read downwards: the start is at row 29, the end row 0 stays.
                                                  "."
                                                  "ppppp"
                                                  "gggggg"
                                                  "pppppppppppppppppp"},
                                         // Clipping keeps the phase: pixel 0 is the 21st of the line.
                                         DashCase{"StartingLeftOfImage",
                                                  {-20, 1},
                                                  {30, 1},
                                                  30,
                                                  3,
                                                  "gggg"
                                                  "pppppppppppppppppp"
                                                  "gggggg"
                                                  "pp"}),
                         parabola::testsupport::CaseName());

// The pixels of one line by the definition, worked out for each pixel of the
// image on its own: pixel k of the major axis has the minor offset
// k * minor / major rounded half away from the start, and a pen of width w
// adds the pixels -(w - 1) / 2 to w / 2 across the major axis.
PixelSet referenceLine(Point from, Point to, int width, int height, int penWidth = 1)
{
    __extension__ using Wide = __int128;
    PixelSet result;
    const Wide deltaX = Wide{to.x} - from.x;
    const Wide deltaY = Wide{to.y} - from.y;
    const auto magnitude = [](Wide value) { return value < 0 ? -value : value; };
    const bool xMajor = magnitude(deltaX) >= magnitude(deltaY);
    const Wide major = xMajor ? deltaX : deltaY;
    const Wide minor = xMajor ? deltaY : deltaX;
    if (major == 0) {
        return result;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Wide step = xMajor ? (x - Wide{from.x}) : (y - Wide{from.y});
            const Wide k = major > 0 ? step : -step;
            if (k < 0 || k >= magnitude(major)) {
                continue;
            }
            // floor((2 k |minor| + |major|) / (2 |major|)), all terms >= 0
            const Wide offset = (2 * k * magnitude(minor) + magnitude(major)) / (2 * magnitude(major));
            const Wide across = (xMajor ? from.y : from.x) + (minor < 0 ? -offset : offset);
            for (int spread = -((penWidth - 1) / 2); spread <= penWidth / 2; ++spread) {
                if (across + spread == (xMajor ? y : x)) {
                    result.insert({x, y});
                }
            }
        }
    }
    return result;
}

TEST(QtSurface, ClippedLinesKeepThePixelsOfTheUnclippedLine)
{
    std::mt19937 random(20240517);
    constexpr int size = 20;
    // End points near the image, far from it, and at the limits of the
    // coordinates that the graph produces.
    const std::vector<std::pair<int, int>> ranges{{-30, 50},
                                                  {-100000, 100000},
                                                  {-(1 << 30), 1 << 30},
                                                  {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const auto& [low, high] : ranges) {
        std::uniform_int_distribution<int> coordinate(low, high);
        std::uniform_int_distribution<int> near(-5, size + 5);
        for (int trial = 0; trial < 300; ++trial) {
            // One end point near the image makes most lines cross it.
            const Point from{near(random), near(random)};
            const Point to{coordinate(random), coordinate(random)};
            for (const auto& [start, end] : {std::pair{from, to}, std::pair{to, from}}) {
                for (const int penWidth : {1, 2}) {
                    QtSurface surface(size, size);
                    surface.setPenWidth(penWidth);
                    surface.moveTo(start.x, start.y);
                    surface.lineTo(end.x, end.y);
                    ASSERT_EQ(paintedPixels(surface.image()), referenceLine(start, end, size, size, penWidth))
                        << "line (" << start.x << ", " << start.y << ") to (" << end.x << ", " << end.y
                        << "), pen width " << penWidth;
                }
            }
        }
    }
}

// Lines that lie inside the image with their pen take a shorter walk than
// those that must be clipped: every pixel still as the definition has it.
TEST(QtSurface, LinesInsideTheImageKeepThePixelsOfTheDefinition)
{
    std::mt19937 random(20261218);
    constexpr int size = 24;
    std::uniform_int_distribution<int> coordinate(0, size - 1);
    for (int trial = 0; trial < 400; ++trial) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        for (const int penWidth : {1, 2, 3, 4}) {
            QtSurface surface(size, size);
            surface.setPenWidth(penWidth);
            surface.moveTo(from.x, from.y);
            surface.lineTo(to.x, to.y);
            ASSERT_EQ(paintedPixels(surface.image()), referenceLine(from, to, size, size, penWidth))
                << "line (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << "), pen width "
                << penWidth;
        }
    }
}

TEST(QtSurface, SteepLongLineMatchesItsUnclippedCopy)
{
    // The same steep line drawn on a 20 x 20 image and, shifted, entirely
    // inside a large image: the small image shows exactly the window.
    const Point from{-300, -20000};
    const Point to{310, 20030};
    QtSurface small(20, 20);
    small.moveTo(from.x, from.y);
    small.lineTo(to.x, to.y);

    QtSurface large(700, 40100);
    large.moveTo(from.x + 320, from.y + 20020);
    large.lineTo(to.x + 320, to.y + 20020);
    const PixelSet window = within(shifted(paintedPixels(large.image()), -320, -20020), 20, 20);

    EXPECT_FALSE(window.empty());
    EXPECT_EQ(paintedPixels(small.image()), window);
}

TEST(QtSurface, WideClippedLineMatchesItsUnclippedCopy)
{
    const Point from{-4000, -97};
    const Point to{5000, 130};
    QtSurface small(20, 20);
    small.setPenWidth(2);
    small.moveTo(from.x, from.y);
    small.lineTo(to.x, to.y);

    QtSurface large(9100, 300);
    large.setPenWidth(2);
    large.moveTo(from.x + 4050, from.y + 120);
    large.lineTo(to.x + 4050, to.y + 120);
    const PixelSet window = within(shifted(paintedPixels(large.image()), -4050, -120), 20, 20);

    EXPECT_EQ(window.size(), 40u);  // two rows across the whole width
    EXPECT_EQ(paintedPixels(small.image()), window);
}

// --- Rectangles ----------------------------------------------------------------

struct RectCase {
    const char* name;
    int left, top, right, bottom;
    int expectedLeft, expectedTop, expectedRight, expectedBottom;  // empty when left == right
};

// Names the case in test listings.
void PrintTo(const RectCase& testCase, std::ostream* out) { *out << testCase.name; }

class FilledRect : public testing::TestWithParam<RectCase> {};

TEST_P(FilledRect, PaintsHalfOpenBoxClipped)
{
    const RectCase& box = GetParam();
    QtSurface surface(20, 20);
    surface.setBrushColor(colors::teal);
    surface.fillRect(box.left, box.top, box.right, box.bottom);
    PixelSet expected;
    for (int y = box.expectedTop; y < box.expectedBottom; ++y) {
        for (int x = box.expectedLeft; x < box.expectedRight; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(pixelsOf(surface.image(), colors::teal), expected);
    EXPECT_EQ(paintedPixels(surface.image()), expected);
}

INSTANTIATE_TEST_SUITE_P(QtSurface, FilledRect,
                         testing::Values(RectCase{"Inside", 2, 3, 5, 7, 2, 3, 5, 7},
                                         RectCase{"OverTopLeft", -4, -4, 2, 3, 0, 0, 2, 3},
                                         RectCase{"OverBottomRight", 17, 18, 40, 40, 17, 18, 20, 20},
                                         RectCase{"WholeImageAndMore", -1000, -1000, 1000, 1000, 0, 0, 20, 20},
                                         RectCase{"Outside", 20, 0, 25, 20, 0, 0, 0, 0},
                                         RectCase{"Reversed", 5, 5, 2, 8, 0, 0, 0, 0},
                                         RectCase{"NoHeight", 2, 5, 8, 5, 0, 0, 0, 0}),
                         parabola::testsupport::CaseName());

// --- Ellipses ------------------------------------------------------------------

struct EllipseCase {
    const char* name;
    Point corner1, corner2;
};

// Names the case in test listings.
void PrintTo(const EllipseCase& testCase, std::ostream* out) { *out << testCase.name; }

class Marker : public testing::TestWithParam<EllipseCase> {};

TEST_P(Marker, RoundOutlinedFilledAndInsideItsBox)
{
    const EllipseCase& marker = GetParam();
    QtSurface surface(20, 20);
    surface.setBrushColor(colors::red);
    surface.ellipse(marker.corner1.x, marker.corner1.y, marker.corner2.x, marker.corner2.y);
    const QImage& image = surface.image();

    const int left = std::min(marker.corner1.x, marker.corner2.x);
    const int top = std::min(marker.corner1.y, marker.corner2.y);
    const int size = std::abs(marker.corner1.x - marker.corner2.x);
    const PixelSet painted = paintedPixels(image);
    ASSERT_FALSE(painted.empty());
    // Exactly the box without its right and bottom edge.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const auto& [x, y] : painted) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, left + size - 1);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, top + size - 1);

    // Round: symmetric under both mirrors and the transposition of its box,
    // and clearly not a square (the box's corners stay white).
    for (const auto& [x, y] : painted) {
        const int col = x - left, row = y - top;
        EXPECT_TRUE(painted.contains({left + size - 1 - col, y})) << x << "," << y;
        EXPECT_TRUE(painted.contains({x, top + size - 1 - row})) << x << "," << y;
        EXPECT_TRUE(painted.contains({left + row, top + col})) << x << "," << y;
    }
    EXPECT_FALSE(painted.contains({left, top}));
    EXPECT_FALSE(painted.contains({left + 2, top}));
    EXPECT_FALSE(painted.contains({left + size - 1, top + size - 1}));
    EXPECT_LE(painted.size(), static_cast<std::size_t>(size * size * 85 / 100));
    EXPECT_GE(painted.size(), static_cast<std::size_t>(size * size * 70 / 100));

    // Outline in the pen colour closing in a red interior: no red pixel
    // touches white, and the centre is red.
    for (const auto& [x, y] : pixelsOf(image, colors::red)) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            EXPECT_TRUE(painted.contains({x + dx, y + dy})) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(left + size / 2, top + size / 2), rgb(colors::red));
    EXPECT_EQ(image.pixel(left, top + size / 2), rgb(colors::black));
    EXPECT_EQ(painted.size(), pixelsOf(image, colors::red).size() + pixelsOf(image, colors::black).size());
}

// The markers of the program are radius 5 and 6, given as (X - r, Y + r) and
// (X + r, Y - r).
INSTANTIATE_TEST_SUITE_P(QtSurface, Marker,
                         testing::Values(EllipseCase{"Radius5TopLeftFirst", {3, 4}, {13, 14}},
                                         EllipseCase{"Radius5BottomRightFirst", {13, 14}, {3, 4}},
                                         EllipseCase{"Radius5BottomLeftFirst", {3, 14}, {13, 4}},
                                         EllipseCase{"Radius6TopRightFirst", {15, 2}, {3, 14}},
                                         EllipseCase{"Radius6BottomLeftFirst", {3, 14}, {15, 2}}),
                         parabola::testsupport::CaseName());

TEST(QtSurface, EllipseCornerOrderDoesNotMatter)
{
    const auto draw = [](Point corner1, Point corner2) {
        QtSurface surface(20, 20);
        surface.setBrushColor(colors::fuchsia);
        surface.ellipse(corner1.x, corner1.y, corner2.x, corner2.y);
        return surface.image();
    };
    const QImage reference = draw({2, 3}, {17, 12});  // not a circle
    EXPECT_EQ(draw({17, 12}, {2, 3}), reference);
    EXPECT_EQ(draw({2, 12}, {17, 3}), reference);
    EXPECT_EQ(draw({17, 3}, {2, 12}), reference);
    EXPECT_EQ(paintedPixels(reference).size(),
              pixelsOf(reference, colors::fuchsia).size() + pixelsOf(reference, colors::black).size());
}

TEST(QtSurface, EllipseClippedAtTheEdgesKeepsItsPixels)
{
    const auto draw = [](int width, int height, Point corner1, Point corner2) {
        QtSurface surface(width, height);
        surface.setBrushColor(colors::red);
        surface.ellipse(corner1.x, corner1.y, corner2.x, corner2.y);
        return surface.image();
    };
    const QImage whole = draw(40, 40, {10, 10}, {22, 22});
    // Centred on the top-left corner of the image.
    const QImage corner = draw(20, 20, {-6, -6}, {6, 6});
    // Centred on the bottom-right corner.
    const QImage otherCorner = draw(20, 20, {14, 14}, {26, 26});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QRgb expectedTopLeft = x < 6 && y < 6 ? whole.pixel(x + 16, y + 16) : rgb(colors::white);
            const QRgb expectedBottomRight = x >= 14 && y >= 14 ? whole.pixel(x - 4, y - 4) : rgb(colors::white);
            EXPECT_EQ(corner.pixel(x, y), expectedTopLeft) << x << "," << y;
            EXPECT_EQ(otherCorner.pixel(x, y), expectedBottomRight) << x << "," << y;
        }
    }
    // Far outside: nothing, and no time spent on it.
    EXPECT_TRUE(paintedPixels(draw(20, 20, {1 << 30, 1 << 30}, {(1 << 30) + 12, (1 << 30) + 12})).empty());
    EXPECT_TRUE(paintedPixels(draw(20, 20, {-(1 << 30), 5}, {-(1 << 30) - 12, 17})).empty());
}

TEST(QtSurface, WidePenThickensTheEllipseOutline)
{
    QtSurface surface(20, 20);
    surface.setBrushColor(colors::red);
    surface.setPenWidth(2);
    surface.ellipse(2, 2, 14, 14);
    // The middle row: two pen pixels at each end, then red.
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixel(2, 8), rgb(colors::black));
    EXPECT_EQ(image.pixel(3, 8), rgb(colors::black));
    EXPECT_EQ(image.pixel(4, 8), rgb(colors::red));
    EXPECT_EQ(image.pixel(12, 8), rgb(colors::black));
    EXPECT_EQ(image.pixel(11, 8), rgb(colors::red));
}

// --- Text ------------------------------------------------------------------------

TEST(QtSurface, TextExtentIsTheFontCellOfLiberationSansAt96Dpi)
{
    QtSurface surface(20, 20);
    surface.setFontSize(12);
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(16);
    face.setKerning(false);
    const QFontMetrics metrics(face);
    EXPECT_EQ(QFontInfo(parabola::ui::surfaceFont(surface.font())).family(), QStringLiteral("Liberation Sans"));
    const auto extent = surface.textExtent("-12,5");
    EXPECT_EQ(extent.width, metrics.horizontalAdvance(QStringLiteral("-12,5")));
    EXPECT_EQ(extent.height, metrics.height());

    surface.setFontStyle(FontStyle::Bold);
    EXPECT_EQ(surface.textExtent("Body").width, [] {
        QFont bold(QStringLiteral("Liberation Sans"));
        bold.setPixelSize(16);
        bold.setBold(true);
        bold.setKerning(false);
        return QFontMetrics(bold).horizontalAdvance(QStringLiteral("Body"));
    }());
    surface.setFontSize(8);
    EXPECT_EQ(parabola::ui::surfaceFont(surface.font()).pixelSize(), 11);
    EXPECT_LT(surface.textExtent("-12,5").height, extent.height);
    EXPECT_EQ(surface.textExtent("").width, 0);
}

TEST(QtSurface, TextSitsOnAnOpaqueBrushBoxAndMovesThePen)
{
    QtSurface surface(60, 40);
    surface.setFontSize(12);
    surface.setFontColor(colors::red);
    surface.setFontStyle(FontStyle::Bold);
    surface.setBrushColor(colors::moneyGreen);
    surface.moveTo(0, 0);
    const auto extent = surface.textExtent("5,1");
    surface.textOut(3, 4, "5,1");
    EXPECT_EQ(surface.penPosition(), (Point{3 + extent.width, 4}));

    const QImage& image = surface.image();
    int brushPixels = 0, redPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inBox = x >= 3 && x < 3 + extent.width && y >= 4 && y < 4 + extent.height;
            const QRgb pixel = image.pixel(x, y);
            if (!inBox) {
                ASSERT_EQ(pixel, rgb(colors::white)) << x << "," << y;
            } else {
                ASSERT_NE(pixel, rgb(colors::white)) << x << "," << y;
                brushPixels += pixel == rgb(colors::moneyGreen);
                redPixels += pixel == rgb(colors::red);
            }
        }
    }
    EXPECT_GT(brushPixels, extent.width * extent.height / 2);
    EXPECT_GT(redPixels, 10);
}

TEST(QtSurface, TextColourAndBrushAreNotMixedUpBetweenLabels)
{
    // The same text in two colours on two brushes, one after the other.
    QtSurface surface(80, 20);
    surface.setFontSize(12);
    surface.setFontColor(colors::red);
    surface.textOut(0, 0, "7");
    surface.setFontColor(colors::blue);
    surface.setBrushColor(colors::moneyGreen);
    surface.textOut(40, 0, "7");
    const auto extent = surface.textExtent("7");
    for (int y = 0; y < extent.height; ++y) {
        for (int x = 0; x < extent.width; ++x) {
            const QRgb first = surface.image().pixel(x, y);
            const QRgb second = surface.image().pixel(x + 40, y);
            EXPECT_EQ(first == rgb(colors::white), second == rgb(colors::moneyGreen)) << x << "," << y;
            EXPECT_EQ(first == rgb(colors::red), second == rgb(colors::blue)) << x << "," << y;
        }
    }
    EXPECT_FALSE(pixelsOf(surface.image(), colors::red).empty());
}

TEST(QtSurface, TextClippedAtTheEdgesKeepsItsPixels)
{
    const auto draw = [](int x, int y) {
        QtSurface surface(60, 60);
        surface.setFontSize(12);
        surface.setBrushColor(colors::moneyGreen);
        surface.textOut(x, y, "-0,25");
        return surface.image();
    };
    const QImage inside = draw(6, 7);
    const QImage cut = draw(-4, -5);  // 10 columns left and 12 rows up
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb expected = x + 10 < 60 && y + 12 < 60 ? inside.pixel(x + 10, y + 12) : rgb(colors::white);
            ASSERT_EQ(cut.pixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_TRUE(paintedPixels(draw(1 << 30, 3)).empty());
    EXPECT_TRUE(paintedPixels(draw(3, -(1 << 30))).empty());
}

// A long run of distinct keys keeps the cache at its bound, holding the ones
// used most recently; a key found again counts as recent.
TEST(RecentCache, KeepsTheMostRecentWithinItsBound)
{
    constexpr std::size_t limit = 4;
    RecentCache<std::string, int> cache(limit);
    cache.insert("-12,5", -1);
    for (int i = 0; i < 20; ++i) {
        cache.insert(std::to_string(i), i);
        EXPECT_LE(cache.size(), limit);
    }
    EXPECT_EQ(cache.size(), limit);
    for (const char* key : {"19", "18", "17", "16"})
        EXPECT_TRUE(cache.contains(key)) << key;
    for (const char* key : {"15", "0", "-12,5"})
        EXPECT_FALSE(cache.contains(key)) << key;

    // Found again, the oldest becomes the most recent: the next new key
    // drops the one after it.
    ASSERT_NE(cache.find("16"), nullptr);
    EXPECT_EQ(*cache.find("16"), 16);
    cache.insert("20", 20);
    EXPECT_TRUE(cache.contains("16"));
    EXPECT_FALSE(cache.contains("17"));
    EXPECT_EQ(cache.size(), limit);
    EXPECT_EQ(cache.find("17"), nullptr);
}

// A surface whose label cache is far smaller than the labels it draws: a
// label dropped long ago and rendered anew has the pixels it had, and a
// label in another brush is not taken for it.
TEST(QtSurface, LabelDroppedFromTheCacheRendersTheSame)
{
    constexpr std::size_t limit = 4;
    QtSurface surface(200, 40, limit);
    surface.setFontSize(12);
    surface.setBrushColor(colors::moneyGreen);
    surface.textOut(0, 0, "-12,5");
    const QImage firstPicture = surface.image();
    for (int i = 0; i < 20; ++i)
        surface.textOut(100, 20, std::to_string(i));
    const auto extent = surface.textExtent("-12,5");
    surface.setBrushColor(colors::white);
    surface.textOut(0, 0, "-12,5");
    for (int y = 0; y < extent.height; ++y) {
        for (int x = 0; x < extent.width; ++x)
            ASSERT_NE(surface.image().pixel(x, y), rgb(colors::moneyGreen)) << x << "," << y;
    }

    surface.setBrushColor(colors::moneyGreen);
    surface.textOut(0, 0, "-12,5");
    for (int y = 0; y < extent.height; ++y) {
        for (int x = 0; x < extent.width; ++x)
            ASSERT_EQ(surface.image().pixel(x, y), firstPicture.pixel(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(pixelsOf(surface.image(), colors::moneyGreen).empty());
}

// --- Device pixel ratio ------------------------------------------------------------

// The ratio-1 picture with every pixel made a 2 x 2 block: what a screen at
// ratio 2 would show of it, scaled up.
QImage doubled(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The first device pixel of `image` whose colour `other` has nowhere within
// two device pixels of it (one logical pixel: a line rounds differently at
// each resolution); nullopt when every colour is found.
std::optional<std::pair<int, int>> colourAwayFrom(const QImage& image, const QImage& other)
{
    constexpr int near = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool found = false;
            for (int ny = std::max(y - near, 0); ny <= std::min(y + near, other.height() - 1) && !found; ++ny) {
                for (int nx = std::max(x - near, 0); nx <= std::min(x + near, other.width() - 1) && !found; ++nx) {
                    found = other.pixel(nx, ny) == image.pixel(x, y);
                }
            }
            if (!found) {
                return std::pair{x, y};
            }
        }
    }
    return std::nullopt;
}

// Whether some colour changes between an even and the next odd device pixel,
// across a row or a column: a picture made of 2 x 2 blocks never does.
bool stepsWithinBlocks(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((x % 2 == 1 && image.pixel(x, y) != image.pixel(x - 1, y))
                || (y % 2 == 1 && image.pixel(x, y) != image.pixel(x, y - 1))) {
                return true;
            }
        }
    }
    return false;
}

struct RatioCase {
    const char* name;
    std::function<void(QtSurface&)> draw;
    // Whether the ratio-2 picture is exactly the ratio-1 one scaled up (so
    // for everything along the pixel grid); otherwise it must be finer.
    bool blocks;
};

void PrintTo(const RatioCase& testCase, std::ostream* out) { *out << testCase.name; }

class DrawnAtRatioTwo : public testing::TestWithParam<RatioCase> {};

TEST_P(DrawnAtRatioTwo, SameGeometryInDevicePixels)
{
    QtSurface logical(20, 20);
    QtSurface sharp(20, 20, QtSurface::PixelRatio{2});
    for (QtSurface* surface : {&logical, &sharp}) {
        surface->setBrushColor(colors::moneyGreen);
        GetParam().draw(*surface);
    }
    ASSERT_EQ(sharp.image().size(), QSize(40, 40));
    EXPECT_EQ(sharp.penPosition(), logical.penPosition());
    const QImage scaledUp = doubled(logical.image());
    if (GetParam().blocks) {
        EXPECT_EQ(sharp.image(), scaledUp);
        return;
    }
    EXPECT_EQ(colourAwayFrom(sharp.image(), scaledUp), std::nullopt);
    EXPECT_EQ(colourAwayFrom(scaledUp, sharp.image()), std::nullopt);
    // As thick as the scaled-up pen, give or take the corners of a square
    // pen: about as many pixels in the pen colour.
    for (const Color pen : {colors::blue, colors::maroon}) {
        const auto expected = static_cast<double>(pixelsOf(scaledUp, pen).size());
        const auto painted = static_cast<double>(pixelsOf(sharp.image(), pen).size());
        EXPECT_GE(painted, expected * 0.8);
        EXPECT_LE(painted, expected * 1.4);
    }
    EXPECT_TRUE(stepsWithinBlocks(sharp.image()));
}

// One line from `from` to `to` in a pen of the width and style.
std::function<void(QtSurface&)> line(Point from, Point to, int width, PenStyle style = PenStyle::Solid)
{
    return [=](QtSurface& surface) {
        surface.setPenColor(colors::blue);
        surface.setPenWidth(width);
        surface.setPenStyle(style);
        surface.moveTo(from.x, from.y);
        surface.lineTo(to.x, to.y);
    };
}

std::function<void(QtSurface&)> ellipse(Point corner1, Point corner2, int width)
{
    return [=](QtSurface& surface) {
        surface.setPenColor(colors::maroon);
        surface.setPenWidth(width);
        surface.ellipse(corner1.x, corner1.y, corner2.x, corner2.y);
    };
}

INSTANTIATE_TEST_SUITE_P(
    QtSurface, DrawnAtRatioTwo,
    testing::Values(RatioCase{"ClippedRect", [](QtSurface& s) { s.fillRect(-3, 5, 12, 30); }, true},
                    RatioCase{"Row", line({2, 3}, {17, 3}, 1), true},
                    RatioCase{"WideUpwardColumn", line({4, 18}, {4, 1}, 2), true},
                    RatioCase{"ThreeWideLeftwardRow", line({18, 9}, {1, 9}, 3), true},
                    RatioCase{"DashedRow", line({-30, 7}, {20, 7}, 1, PenStyle::Dashed), true},
                    RatioCase{"DashedWideColumn", line({9, 0}, {9, 40}, 2, PenStyle::Dashed), true},
                    RatioCase{"Shallow", line({1, 2}, {18, 7}, 1), false},
                    RatioCase{"WideSteep", line({3, 1}, {9, 19}, 2), false},
                    RatioCase{"BackwardDiagonal", line({17, 17}, {2, 2}, 1), false},
                    RatioCase{"WideClipped", line({-7, 3}, {26, 15}, 2), false},
                    RatioCase{"DashedSlope", line({0, 19}, {19, 11}, 2, PenStyle::Dashed), false},
                    RatioCase{"Parabola",
                              [](QtSurface& s) {
                                  s.setPenWidth(2);
                                  s.setPenColor(colors::blue);
                                  s.moveTo(1, 16);
                                  for (int x = 2; x <= 17; ++x) {
                                      s.lineTo(x, (x - 9) * (x - 9) / 4);
                                  }
                              },
                              false},
                    RatioCase{"Circle", ellipse({2, 3}, {15, 16}, 1), false},
                    RatioCase{"WideClippedEllipse", ellipse({12, -4}, {25, 11}, 2), false}),
    parabola::testsupport::CaseName{});

// A sloped line in a pen wider than one logical pixel at a ratio above 1, by
// its definition: the one-pixel line between the device pixels of its ends,
// each of its pixels painting a box of the pen's device width across the
// major axis and as many pixels along it, centred (qtsurface.h). Worked out
// pixel by pixel of the unclipped line, then cut to the image.
PixelSet squarePenLine(Point from, Point to, int penWidth, double ratio, QSize image)
{
    const auto device = [ratio](std::int64_t logical) { return std::llround(static_cast<double>(logical) * ratio); };
    const std::int64_t spreadLow = device(-((penWidth - 1) / 2));
    const std::int64_t spreadHigh = device(penWidth / 2 + 1) - 1;
    const std::int64_t sweepLow = -((spreadHigh - spreadLow) / 2);
    const std::int64_t sweepHigh = sweepLow + (spreadHigh - spreadLow);
    const std::int64_t x0 = device(from.x), y0 = device(from.y);
    const std::int64_t deltaX = device(to.x) - x0, deltaY = device(to.y) - y0;
    const bool xMajor = std::llabs(deltaX) >= std::llabs(deltaY);
    const std::int64_t major = xMajor ? deltaX : deltaY, minor = xMajor ? deltaY : deltaX;
    const std::int64_t du = std::llabs(major), dv = std::llabs(minor);
    PixelSet result;
    for (std::int64_t k = 0; k < du; ++k) {
        const std::int64_t offset = (2 * k * dv + du) / (2 * du);
        const std::int64_t u = (xMajor ? x0 : y0) + (major > 0 ? k : -k);
        const std::int64_t v = (xMajor ? y0 : x0) + (minor < 0 ? -offset : offset);
        for (std::int64_t along = u + sweepLow; along <= u + sweepHigh; ++along) {
            for (std::int64_t across = v + spreadLow; across <= v + spreadHigh; ++across) {
                const std::int64_t x = xMajor ? along : across, y = xMajor ? across : along;
                if (x >= 0 && x < image.width() && y >= 0 && y < image.height()) {
                    result.insert({static_cast<int>(x), static_cast<int>(y)});
                }
            }
        }
    }
    return result;
}

// Every direction and slope, lines inside the image, crossing its edges and
// passing just outside it, at whole and fractional ratios, in the pens the
// graph uses and wider ones.
TEST(QtSurface, WideSlopedLineAtRatioIsItsSquarePen)
{
    constexpr int width = 40, height = 30;
    std::vector<std::pair<Point, Point>> lines{
        {{3, 4}, {30, 9}},    {{30, 9}, {3, 4}},     {{5, 25}, {9, 2}},   {{9, 2}, {5, 25}},
        {{2, 2}, {20, 20}},   {{20, 2}, {2, 20}},    {{1, 1}, {2, 3}},    {{7, 7}, {8, 6}},
        {{-15, 5}, {50, 22}}, {{10, -40}, {14, 60}}, {{-9, -3}, {45, 1}}, {{0, -3}, {39, -1}},
        {{41, -2}, {44, 33}}, {{-2, 29}, {-1, 0}},   {{39, 31}, {0, 28}}, {{38, 0}, {39, 29}}};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-12, 50);
    std::uniform_int_distribution<int> step(-6, 6);
    for (int index = 0; index < 120; ++index) {
        // Long lines and the short segments of a curve.
        const Point from{coordinate(random), coordinate(random)};
        const Point to = index % 2 == 0 ? Point{coordinate(random), coordinate(random)}
                                        : Point{from.x + step(random), from.y + step(random)};
        if (from.x != to.x && from.y != to.y) {
            lines.emplace_back(from, to);
        }
    }
    for (const double ratio : {1.25, 1.5, 2.0, 2.5, 3.0, 4.0}) {
        for (const int penWidth : {2, 3, 4, 5}) {
            for (const auto& [from, to] : lines) {
                QtSurface surface(width, height, QtSurface::PixelRatio{ratio});
                surface.setPenWidth(penWidth);
                surface.moveTo(from.x, from.y);
                surface.lineTo(to.x, to.y);
                const QImage& image = surface.image();
                ASSERT_EQ(paintedPixels(image), squarePenLine(from, to, penWidth, ratio, image.size()))
                    << "line (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << "), pen " << penWidth
                    << ", ratio " << ratio;
            }
        }
    }
}

TEST(QtSurface, TextAtRatioTwoFillsTheScaledBoxWithFinerGlyphs)
{
    QtSurface logical(60, 40);
    QtSurface sharp(60, 40, QtSurface::PixelRatio{2});
    for (QtSurface* surface : {&logical, &sharp}) {
        surface->setFontSize(12);
        surface->setFontColor(colors::red);
        surface->setBrushColor(colors::moneyGreen);
        surface->textOut(3, 4, "5,1");
    }
    // Labels are placed by logical extents: both surfaces measure alike.
    const auto extent = logical.textExtent("5,1");
    EXPECT_EQ(sharp.textExtent("5,1"), extent);
    EXPECT_EQ(sharp.penPosition(), logical.penPosition());

    const QImage& image = sharp.image();
    const QRect box(6, 8, 2 * extent.width, 2 * extent.height);
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_EQ(pixel != rgb(colors::white), box.contains(x, y)) << x << "," << y;
            redPixels += pixel == rgb(colors::red);
        }
    }
    // Glyphs at twice the size, about four times the logical glyph pixels
    // (not the logical glyphs in a corner of the box), and not scaled up.
    EXPECT_GT(redPixels, 2 * static_cast<int>(pixelsOf(logical.image(), colors::red).size()));
    EXPECT_TRUE(stepsWithinBlocks(image.copy(box)));
}

TEST(QtSurface, KeepsLogicalSizeOverItsDevicePixels)
{
    struct Case {
        double ratio;
        QSize devicePixels;
    };
    for (const Case& ratio : {Case{2, {202, 128}}, Case{1.5, {152, 96}}, Case{1, {101, 64}}, Case{0.5, {101, 64}}}) {
        QtSurface surface(101, 64, QtSurface::PixelRatio{ratio.ratio});
        EXPECT_EQ(surface.width(), 101) << ratio.ratio;
        EXPECT_EQ(surface.height(), 64) << ratio.ratio;
        EXPECT_EQ(surface.image().size(), ratio.devicePixels) << ratio.ratio;
        // Painted at its devicePixelRatio, the image covers the logical size.
        EXPECT_EQ(surface.image().devicePixelRatio(), std::max(ratio.ratio, 1.0)) << ratio.ratio;
        // Clipped at the device edges: the logical image fills them all.
        surface.setBrushColor(colors::teal);
        surface.fillRect(0, 0, 101, 64);
        EXPECT_EQ(pixelsOf(surface.image(), colors::teal).size(),
                  static_cast<std::size_t>(ratio.devicePixels.width() * ratio.devicePixels.height()))
            << ratio.ratio;
    }
}

// --- The image ---------------------------------------------------------------------

TEST(QtSurface, StartsWhiteWithTheCanvasDefaultsAndLeavesCopiesAlone)
{
    QtSurface surface(1002, 641);
    EXPECT_EQ(surface.width(), 1002);
    EXPECT_EQ(surface.height(), 641);
    EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
    EXPECT_TRUE(paintedPixels(surface.image()).empty());

    // Every primitive after the window (or a test) took a copy of the
    // image draws into the surface's own pixels, never into the copy.
    const auto drawings = std::vector<std::function<void()>>{
        [&] { surface.fillRect(0, 0, 1002, 641); },
        [&] {
            surface.setBrushColor(colors::teal);
            surface.fillRect(0, 0, 10, 10);
        },
        [&] {
            surface.moveTo(0, 20);
            surface.lineTo(30, 20);
        },
        [&] { surface.ellipse(40, 40, 52, 52); },
        [&] { surface.textOut(100, 100, "1"); },
    };
    surface.setBrushColor(colors::navy);
    for (const auto& draw : drawings) {
        const QImage copy = surface.image();
        const QImage before = copy.copy();
        draw();
        EXPECT_EQ(copy, before);
        EXPECT_NE(surface.image(), before);
    }
    EXPECT_EQ(surface.image().pixel(5, 5), rgb(colors::teal));
    EXPECT_EQ(surface.image().pixel(500, 5), rgb(colors::navy));
}

// A redraw checks once that the picture is the surface's own; a copy
// taken after it starts is left alone as well.
TEST(QtSurface, CopiesTakenBeforeOrDuringARedrawAreLeftAlone)
{
    QtSurface surface(40, 40);
    const auto line = [&surface](int row) {
        surface.moveTo(0, row);
        surface.lineTo(30, row);
    };
    const QImage before = surface.image();
    surface.redrawStarts();
    line(5);
    EXPECT_TRUE(paintedPixels(before).empty());
    const QImage during = surface.image();
    line(9);
    EXPECT_EQ(paintedPixels(during).size(), 30u);
    surface.redrawStarts();
    line(13);
    EXPECT_EQ(paintedPixels(during).size(), 30u);
    EXPECT_EQ(paintedPixels(surface.image()).size(), 90u);
}

}  // namespace

// ------------------------------------------------------ the vector surface

namespace {

using parabola::graph::PixelBox;
using parabola::graph::QuadraticSegment;
using parabola::ui::PainterSurface;

// An image painted white and drawn on through a painter surface.
struct PaintedImage {
    QImage image{200, 120, QImage::Format_RGB32};
    PaintedImage() { image.fill(Qt::white); }
    template <typename Draw>
    void draw(Draw&& drawing)
    {
        QPainter painter(&image);
        PainterSurface surface(painter, image.width(), image.height());
        drawing(surface);
    }
    QColor at(int x, int y) const { return QColor(image.pixel(x, y)); }
};

bool isBlue(const QColor& color) { return color.blue() > 200 && color.red() < 110 && color.green() < 110; }

// The curve lies where the parabola is, not on the pixel picture's steps:
// every column's pixel on the exact row is blue, and every pixel more than
// three pixels from the curve is white.
TEST(PainterSurface, CurveFollowsTheExactParabola)
{
    // y = x^2 / 4 over x in [-10, 10], y in [-2, 10]: rows grow downward.
    const long double kx = 10, qx = 100, ky = -10, qy = 100;
    const parabola::graph::MappedParabola parabola{0.25L, 0, 0, kx, qx, ky, qy};
    const std::vector<QuadraticSegment> segments = parabolaSegments(parabola, {-4, -3, 204, 123});
    ASSERT_EQ(segments.size(), 1u);
    PaintedImage painted;
    painted.draw([&](PainterSurface& surface) {
        surface.setPenColor(colors::blue);
        surface.setPenWidth(2);
        surface.quadraticCurve(segments);
    });
    const auto row = [&](double column) {
        const long double x = (column - qx) / kx;
        return static_cast<double>(ky * x * x / 4 + qy);
    };
    int checked = 0;
    for (int column = 0; column < painted.image.width(); ++column) {
        const double exact = row(column + 0.5);
        if (exact >= 0 && exact < painted.image.height()) {
            EXPECT_TRUE(isBlue(painted.at(column, static_cast<int>(exact)))) << column << ", " << exact;
            ++checked;
        }
        for (int y = 0; y < painted.image.height(); ++y) {
            // Away from the curve by more than three pixels, across and along.
            bool far = true;
            for (double dx = -3; dx <= 3 && far; dx += 0.25)
                far = std::abs(row(column + 0.5 + dx) - (y + 0.5)) > 3;
            if (far) {
                EXPECT_EQ(painted.image.pixel(column, y), qRgb(255, 255, 255)) << column << ", " << y;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// The primitives keep the pixel surface's geometry: a dashed line of 18 on
// and 6 in the brush, a box without its right and bottom edge, a label on a
// box of the pixel surface's extent.
TEST(PainterSurface, DashesBoxesAndLabelsWhereThePixelSurfacePutsThem)
{
    PaintedImage painted;
    parabola::graph::Size extent;
    painted.draw([&](PainterSurface& surface) {
        surface.setBrushColor(colors::red);
        surface.setPenColor(colors::navy);
        surface.setPenStyle(PenStyle::Dashed);
        surface.moveTo(10, 10);
        surface.lineTo(190, 10);
        surface.setBrushColor(colors::teal);
        surface.fillRect(20, 30, 40, 50);
        surface.setBrushColor(colors::moneyGreen);
        surface.setFontSize(12);
        extent = surface.textExtent("-0,25");
        surface.textOut(60, 60, "-0,25");
    });
    // Through pixel centres: the pixels where a dash starts or ends are
    // shared half and half.
    for (int x = 10; x < 190; ++x) {
        const int along = (x - 10) % 24;
        if (along != 0 && along != 18) {
            EXPECT_EQ(painted.image.pixel(x, 10), along < 18 ? rgb(colors::navy) : rgb(colors::red)) << x;
        }
    }
    EXPECT_EQ(painted.image.pixel(20, 30), rgb(colors::teal));
    EXPECT_EQ(painted.image.pixel(39, 49), rgb(colors::teal));
    EXPECT_EQ(painted.image.pixel(40, 49), qRgb(255, 255, 255));
    EXPECT_EQ(painted.image.pixel(39, 50), qRgb(255, 255, 255));

    QtSurface pixels(200, 120);
    pixels.setFontSize(12);
    EXPECT_EQ(extent, pixels.textExtent("-0,25"));
    // The box's corners show the brush; beyond them, white.
    EXPECT_EQ(painted.image.pixel(60, 60), rgb(colors::moneyGreen));
    EXPECT_EQ(painted.image.pixel(60 + extent.width - 1, 60 + extent.height - 1), rgb(colors::moneyGreen));
    EXPECT_EQ(painted.image.pixel(60 + extent.width, 60), qRgb(255, 255, 255));
    EXPECT_EQ(painted.image.pixel(59, 60), qRgb(255, 255, 255));
    bool glyphs = false;
    for (int y = 60; y < 60 + extent.height; ++y)
        for (int x = 60; x < 60 + extent.width; ++x)
            glyphs = glyphs || painted.image.pixel(x, y) != rgb(colors::moneyGreen);
    EXPECT_TRUE(glyphs);
}

}  // namespace
