/*
 * Checks the surface that writes the picture as an SVG document, by reading the document back and
 * comparing its elements with what was drawn. parse turns the text into elements in document
 * order, and small helpers pick out the drawn ones and take path data apart. Some tests let a
 * whole GraphEngine draw and compare the result with a recording of the same redraw or with the
 * exact parabola. Others call the surface directly with texts, boxes, ellipses and lines, many of
 * them partly or wholly outside the picture.
 */
#include "svgsurface.h"

#include "controls.h"
#include "engine.h"
#include "recordingsurface.h"

#include "equation.h"

#include "casename.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace parabola::graph {
namespace {

using testsupport::CaseName;
using testsupport::Operation;
using testsupport::RecordingSurface;

constexpr int pictureWidth = 1002, pictureHeight = 641;
// 2^30 fits an int, but the span from -far to far is 2^31 and does not, so differences of such
// coordinates have to be taken in double.
constexpr int far = 1 << 30;

// Four fifths of the text height in integer arithmetic: a height of 16 gives 64 / 5 = 12.
int plainAscent(const Font& font) { return testsupport::simpleTextExtent(font, "").height * 4 / 5; }

// The font measures are passed in as functions, so the tests can compute the expected boxes and
// baselines with the same ones.
SvgSurface plainSurface()
{
    return SvgSurface(pictureWidth, pictureHeight, {testsupport::simpleTextExtent, plainAscent});
}

// Two lower-case digits for each channel: 128 gives 128 / 16 = 8 and 128 % 16 = 0, hence 80.
// Channels must lie in 0 to 255, or the index leaves the digits.
std::string hex(Color color)
{
    static const char digits[] = "0123456789abcdef";
    std::string result = "#";
    for (const int channel : {color.red, color.green, color.blue}) {
        result += digits[channel / 16];
        result += digits[channel % 16];
    }
    return result;
}

// An element of the document as read back: the root first, then its children
// in document order.
struct Element {
    std::string name;
    std::string namespaceUri;
    // Keyed by the qualified name, so xml:space is found with its prefix.
    std::map<std::string, std::string> attributes;
    // Filled for text elements and left empty for the others.
    std::string text;

    // A missing attribute reads as (none), so a comparison fails with a readable message instead
    // of throwing.
    std::string operator[](const std::string& attribute) const
    {
        const auto found = attributes.find(attribute);
        return found == attributes.end() ? "(none)" : found->second;
    }
    // Throws when the attribute is missing or is no number, which fails the test; ask has first
    // where an attribute is optional.
    double number(const std::string& attribute) const { return std::stod(attributes.at(attribute)); }
    bool has(const std::string& attribute) const { return attributes.count(attribute) != 0; }
};

std::vector<Element> parse(const std::string& svg)
{
    QXmlStreamReader reader(QString::fromStdString(svg));
    std::vector<Element> elements;
    // atEnd also turns true on a parse error, so a malformed document ends the loop and is
    // reported after it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element element{
                reader.name().toString().toStdString(), reader.namespaceUri().toString().toStdString(), {}, {}};
            // The attributes are copied before readElementText moves the reader on to the end tag,
            // where they are no longer available.
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes[attribute.qualifiedName().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            if (element.name == "text")
                element.text = reader.readElementText().toStdString();
            elements.push_back(element);
        }
    }
    // Not fatal: the caller still gets the elements read up to the error.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber() << "\n"
                                    << svg;
    return elements;
}

// The children of the root.
std::vector<Element> drawn(const SvgSurface& surface)
{
    std::vector<Element> elements = parse(surface.svg());
    // A document that fails to parse may yield no element at all, and erasing from an empty vector
    // is undefined.
    if (!elements.empty())
        elements.erase(elements.begin());
    return elements;
}

std::vector<Element> named(const std::vector<Element>& elements, const std::string& name)
{
    std::vector<Element> result;
    for (const Element& element : elements) {
        if (element.name == name)
            result.push_back(element);
    }
    return result;
}

// Coordinates are fractional because lines run through pixel centres, such as 10.5.
struct Vertex {
    double x, y;
};

std::vector<Vertex> pathVertices(const Element& path)
{
    // Blanks in place of the command letters leave plain pairs: M10.5 10.5L20.5 10.5 becomes two
    // vertices. Any other letter ends the reading at that place, so curves need curveSegments.
    std::string d = path["d"];
    for (char& character : d) {
        if (character == 'M' || character == 'L')
            character = ' ';
    }
    std::istringstream in(d);
    // Numbers are read with a decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    std::vector<Vertex> vertices;
    for (Vertex vertex; in >> vertex.x >> vertex.y;)
        vertices.push_back(vertex);
    return vertices;
}

// The quadratic Bezier segments of a path of "M" and "Q" commands.
std::vector<QuadraticSegment> curveSegments(const Element& path)
{
    // A command letter may touch its first number.
    std::string d;
    // Sets each letter apart so that it reads as a word of its own: M1 2Q3 4 5 6 becomes M 1 2 Q 3
    // 4 5 6.
    for (const char character : path["d"]) {
        if (character == 'M' || character == 'Q')
            d += std::string(" ") + character + " ";
        else
            d += character;
    }
    std::istringstream in(d);
    in.imbue(std::locale::classic());
    std::vector<QuadraticSegment> segments;
    // The current point of the path: M sets it, and each Q starts from it and moves it to its own
    // end. M by itself yields no segment.
    PointF current;
    for (std::string command; in >> command;) {
        if (command == "M") {
            in >> current.x >> current.y;
        } else if (command == "Q") {
            QuadraticSegment segment{current, {}, {}};
            in >> segment.control.x >> segment.control.y >> segment.end.x >> segment.end.y;
            segments.push_back(segment);
            current = segment.end;
        } else {
            ADD_FAILURE() << "unexpected command " << command << " in " << path["d"];
            break;
        }
    }
    // Running out of text sets both flags and is the normal end. A failure before the end means
    // that something other than a number stood where one was due.
    EXPECT_FALSE(in.fail() && !in.eof()) << path["d"];
    return segments;
}

// The picture of y = x^2 - 5x + 6 with every overlay on and three points,
// at the graph window's 12 pt.
void drawTypicalPicture(Surface& surface)
{
    // Everything but the surface is built anew in each call, so two calls make the same sequence
    // of drawing calls.
    EquationState state;
    const NumberText numbers{","};
    ControlValues controls;
    PointStore points;
    GraphEngine engine{state, points, numbers, surface, controls};
    // The equation has to come before the points, because bodzadat computes each y from it: 2, 2
    // and 8.75 here.
    fromcoefficients(state, numbers, {"1", "-5", "6"});
    for (const Overlay overlay : {Overlay::Curve, Overlay::Intersections, Overlay::IntersectionValues, Overlay::Vertex,
                                  Overlay::VertexValues, Overlay::PointMarkers, Overlay::PointValues})
        controls.turn(overlay);
    for (const char* x : {"1", "4", "-0,5"})
        engine.bodzadat(x);
    surface.setFontSize(12);
    engine.vykresli();
}

bool inside(Point point) { return point.x >= 0 && point.x < pictureWidth && point.y >= 0 && point.y < pictureHeight; }

// Whether a box [left, right) x [top, bottom) shares a pixel with the picture.
bool showsIn(int left, int top, int right, int bottom)
{
    // The comparisons are strict: a box that starts at column 1002 or ends at column 0 only
    // touches the edge and shows no pixel.
    return left < pictureWidth && right > 0 && top < pictureHeight && bottom > 0;
}

TEST(SvgPicture, EngineDrawsTheRecordedPictureAsWellFormedSvg)
{
    // The same redraw goes to both surfaces; the recording then tells what the document has to
    // contain.
    RecordingSurface recording;
    drawTypicalPicture(recording);
    SvgSurface surface = plainSurface();
    drawTypicalPicture(surface);

    const std::vector<Element> document = parse(surface.svg());
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(document[0].name, "svg");
    EXPECT_EQ(document[0].namespaceUri, "http://www.w3.org/2000/svg");
    EXPECT_EQ(document[0]["width"], "1002");
    EXPECT_EQ(document[0]["height"], "641");
    EXPECT_EQ(document[0]["viewBox"], "0 0 1002 641");
    // The root is left out, so index 0 is now the background rectangle.
    const std::vector<Element> elements(document.begin() + 1, document.end());
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "rect");
    EXPECT_EQ(elements[0]["width"], "1002");
    EXPECT_EQ(elements[0]["fill"], "#ffffff");

    // Every label that shows, in order and colour, each on its box in the
    // brush colour.
    std::vector<std::string> expectedTexts, texts;
    std::size_t hiddenLabels = 0;
    // Labels wholly outside the picture are not expected, because the SVG surface does not write
    // them.
    for (const Operation& label : recording.operationsOf(Operation::Kind::Text)) {
        const Size extent = testsupport::simpleTextExtent(label.font, label.text);
        if (showsIn(label.from.x, label.from.y, label.from.x + extent.width, label.from.y + extent.height))
            expectedTexts.push_back(label.text + " " + hex(label.font.color) + " on " + hex(label.brush));
        else
            ++hiddenLabels;
    }
    // Makes sure that the case of a dropped label occurs at all in this picture.
    EXPECT_GT(hiddenLabels, 0u) << "some tick and point labels fall outside";
    // Starts at 1 so that i - 1 exists. A text has to come right after its own box: SVG paints in
    // document order, so a later box would cover it.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].name == "text") {
            EXPECT_EQ(elements[i - 1].name, "rect");
            texts.push_back(elements[i].text + " " + elements[i]["fill"] + " on " + elements[i - 1]["fill"]);
        }
    }
    EXPECT_EQ(texts, expectedTexts);
    ASSERT_GE(texts.size(), 5u);

    // Markers: one circle each, filled with the brush of the moment.
    std::multiset<std::string> expectedFills, fills;
    // The multisets compare how many markers have each colour and not their order.
    for (const Operation& marker : recording.operationsOf(Operation::Kind::Ellipse)) {
        if (showsIn(std::min(marker.from.x, marker.to.x), std::min(marker.from.y, marker.to.y),
                    std::max(marker.from.x, marker.to.x), std::max(marker.from.y, marker.to.y)))
            expectedFills.insert(hex(marker.brush));
    }
    for (const Element& circle : named(elements, "circle"))
        fills.insert(circle["fill"]);
    EXPECT_EQ(fills, expectedFills);
    EXPECT_EQ(fills.count("#ff0000"), 4u) << "three intersections and the vertex";

    // The curve, a polyline of hundreds of lines on the recording surface,
    // is one blue path of Bezier segments; the dashed guides keep their pen
    // colours.
    std::size_t blueLinesInside = 0;
    std::set<std::string> expectedDashColors, dashColors;
    for (const Operation& line : recording.operationsOf(Operation::Kind::Line)) {
        // Lines with an end outside are left out, so this count is a lower bound for the pieces of
        // the recorded curve.
        if (line.pen.color == colors::blue && inside(line.from) && inside(line.to))
            ++blueLinesInside;
        if (line.pen.style == PenStyle::Dashed)
            expectedDashColors.insert(hex(line.pen.color));
    }
    std::size_t bluePaths = 0;
    for (const Element& path : named(elements, "path")) {
        if (path["stroke"] == "#0000ff") {
            ++bluePaths;
            EXPECT_EQ(path["d"].find('L'), std::string::npos) << path["d"];
            // One segment is enough, since an arc of a parabola is exactly a quadratic Bezier
            // curve.
            EXPECT_EQ(curveSegments(path).size(), 1u) << path["d"];
            EXPECT_EQ(path["stroke-width"], "2");
            EXPECT_EQ(path["fill"], "none");
        }
    }
    EXPECT_EQ(bluePaths, 1u);
    EXPECT_GT(blueLinesInside, 300u);
    for (const Element& line : named(elements, "line")) {
        if (line.has("stroke-dasharray"))
            dashColors.insert(line["stroke"]);
    }
    EXPECT_EQ(dashColors, expectedDashColors);
    // Gray comes from the guides of the points, maroon from those of the vertex. Checking the
    // expected set too keeps the comparison above from passing with both sets empty.
    EXPECT_EQ(expectedDashColors, (std::set<std::string>{hex(colors::gray), hex(colors::maroon)}));
}

// The curve of a redraw as SVG, sampled along its segments: every sample lies
// on the exact parabola y = a x^2 + b x + c mapped to pixels, and every column
// where that parabola shows in the picture is covered.
struct SvgCurveCase {
    std::string name;
    std::string a, b, c;
    // The number of Bezier segments expected over all blue paths together.
    std::size_t pieces;
};
void PrintTo(const SvgCurveCase& test, std::ostream* out) { *out << test.name; }

const SvgCurveCase svgCurveCases[] = {
    {"roots_2_and_3", "1", "-5", "6", 1},
    {"fixed_range", "1", "0", "0", 1},
    {"opening_down", "-1", "0", "4", 1},
    {"no_real_roots", "1", "2", "5", 1},
    {"steep", "1000000", "0", "0", 1},
    {"fractions", "0,3", "-1,7", "0,2", 1},
};

class SvgCurve : public ::testing::TestWithParam<SvgCurveCase> {};

TEST_P(SvgCurve, SamplesLieOnTheExactParabola)
{
    const SvgCurveCase& test = GetParam();
    EquationState state;
    const NumberText numbers{","};
    ControlValues controls;
    PointStore points;
    SvgSurface surface = plainSurface();
    GraphEngine engine{state, points, numbers, surface, controls};
    fromcoefficients(state, numbers, {test.a, test.b, test.c});
    controls.turn(Overlay::Curve);
    engine.vykresli();

    std::vector<QuadraticSegment> segments;
    for (const Element& path : named(drawn(surface), "path")) {
        if (path["stroke"] == "#0000ff") {
            const std::vector<QuadraticSegment> found = curveSegments(path);
            segments.insert(segments.end(), found.begin(), found.end());
        }
    }
    ASSERT_EQ(segments.size(), test.pieces);

    const Viewport& view = engine.viewport();
    // The engine's own mapping, read back after the redraw: column = kx x + qx and row = ky y +
    // qy.
    const long double kx = view.kx.value(), qx = view.qx.value(), ky = view.ky.value(), qy = view.qy.value();
    const long double a = state.a, b = state.b, c = state.c;
    // Turns the column back into x and evaluates the polynomial there, so the exact row carries
    // none of the rounding of the printed coordinates.
    const auto row = [&](long double column) {
        const long double x = (column - qx) / kx;
        return ky * (a * x * x + b * x + c) + qy;
    };
    // The derivative of the row by the column: 2 a x + b in equation units, scaled by ky / kx.
    const auto slope = [&](long double column) { return ky / kx * (2 * a * (column - qx) / kx + b); };
    for (const QuadraticSegment& segment : segments) {
        for (int step = 0; step <= 200; ++step) {
            // The segment's point at t weighs start, control and end by u^2, 2ut and t^2, which is
            // 0.25, 0.5 and 0.25 in the middle. Steps 0 and 200 are the two ends.
            const double t = step / 200.0, u = 1 - t;
            const PointF point{u * u * segment.start.x + 2 * u * t * segment.control.x + t * t * segment.end.x,
                               u * u * segment.start.y + 2 * u * t * segment.control.y + t * t * segment.end.y};
            // The distance from the curve; across a steep stretch the
            // printed hundredths of a column weigh as much as of a row.
            const long double s = slope(point.x);
            // Dividing the vertical error by sqrt(1 + s^2) gives the distance to the tangent: an
            // error of 0.5 rows at slope 100 is about 0.005 pixels.
            const long double distance = std::fabs(point.y - row(point.x)) / std::sqrt(1 + s * s);
            EXPECT_LT(distance, 0.05) << "at (" << point.x << ", " << point.y << "), t = " << t;
        }
    }
    // The samples above cannot notice a stretch that was never drawn, so this pass goes the other
    // way, from the columns of the picture to the segments.
    for (double column = 0; column < pictureWidth; column += 0.5) {
        const long double exact = row(column);
        if (exact < 0 || exact > pictureHeight)
            continue;
        bool covered = false;
        // Relies on segments running from left to right; a reversed one would cover nothing.
        for (const QuadraticSegment& segment : segments)
            covered = covered || (segment.start.x <= column && column <= segment.end.x);
        EXPECT_TRUE(covered) << "column " << column << " shows the curve at row " << static_cast<double>(exact);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgCurve, ::testing::ValuesIn(svgCurveCases), CaseName());

// A decimal comma in the global locale would show in streamed numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 asks for groups of three digits, so a width of 1002 streamed in this locale would
    // read 1.002.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SvgPicture, SameCallsGiveTheSameBytesInAnyLocale)
{
    SvgSurface first = plainSurface();
    drawTypicalPicture(first);
    // The locale takes over the facet, so nothing deletes it here. The second surface is built
    // after the switch, so that streams created with it start out in the new locale too.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    SvgSurface second = plainSurface();
    drawTypicalPicture(second);
    // Restored before the checks, so that failure messages and later tests do not run with the
    // comma.
    std::locale::global(previous);
    EXPECT_EQ(first.svg(), second.svg());
    // Shows that the document holds fractions at all; with whole numbers alone the decimal comma
    // could not show.
    EXPECT_NE(first.svg().find(".5"), std::string::npos) << "half-pixel coordinates printed with a point";

    // A redraw starts the document afresh.
    drawTypicalPicture(first);
    EXPECT_EQ(first.svg(), second.svg());
}

struct TextCase {
    const char* name;
    std::string text;
    // Differs from text where the input holds something that XML cannot carry or that is not valid
    // UTF-8; U+FFFD stands in its place.
    std::string readBack;
};

void PrintTo(const TextCase& testCase, std::ostream* out) { *out << testCase.name; }

// The lookalike needs its ampersand escaped again, or it would read back as a bare one. FF occurs
// nowhere in UTF-8, and C3 is a lead byte without its follower. That literal is split because a
// hex escape would otherwise take in the digit 2.
const TextCase textCases[] = {
    {"markup", "<&\">'", "<&\">'"},
    {"entity lookalike", "&amp;", "&amp;"},
    {"blanks kept", "  1  2 ", "  1  2 "},
    {"utf-8", "−2,5 ž", "−2,5 ž"},
    {"malformed utf-8",
     "1\xff"
     "2\xc3",
     "1\uFFFD2\uFFFD"},
    {"control character", "a\x01z", "a\uFFFDz"},
};

class SvgTextContent : public ::testing::TestWithParam<TextCase> {};

TEST_P(SvgTextContent, ReadsBackAsWritten)
{
    const TextCase& expected = GetParam();
    SvgSurface surface = plainSurface();
    surface.textOut(10, 10, expected.text);
    // The text goes through both ways of writing it. The family name holds both kinds of quotes
    // and markup characters, which checks the escaping of attribute values as well.
    surface.overlayText({10, 40}, expected.text, {"'Odd \"Face\" <&>', sans-serif"});
    const std::vector<Element> texts = named(drawn(surface), "text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, expected.readBack);
    EXPECT_EQ(texts[1].text, expected.readBack);
    EXPECT_EQ(texts[1]["font-family"], "'Odd \"Face\" <&>', sans-serif");
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgTextContent, ::testing::ValuesIn(textCases), CaseName());

struct LabelCase {
    const char* name;
    Font font;
    // Points become pixels at 96 to the inch: 12 * 96 / 72 = 16, and 8 * 96 / 72 = 10.67 is
    // rounded to 11.
    const char* fontSize;
    bool bold;
};

void PrintTo(const LabelCase& testCase, std::ostream* out) { *out << testCase.name; }

const LabelCase labelCases[] = {
    {"graph window labels", {colors::red, FontStyle::Bold, 12}, "16px", true},
    {"default font", {colors::navy, FontStyle::Regular, 8}, "11px", false},
};

class SvgLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SvgLabel, BoxAtTheCornerBaselineAtTopPlusAscent)
{
    const LabelCase& expected = GetParam();
    SvgSurface surface = plainSurface();
    surface.setBrushColor(colors::moneyGreen);
    surface.setFontColor(expected.font.color);
    surface.setFontStyle(expected.font.style);
    surface.setFontSize(expected.font.size);
    surface.textOut(100, 50, "12,5");
    // Column 1002 is the first one right of the picture. This label and the next leave neither a
    // box nor a text, so three elements remain: box, label and overlay.
    surface.textOut(pictureWidth, 50, "outside");
    surface.textOut(-100, -100, "outside");
    surface.overlayText({7, 300}, "y", {"serif", 13, 10, colors::teal, FontStyle::Bold});

    const std::vector<Element> elements = drawn(surface);
    ASSERT_EQ(elements.size(), 3u) << surface.svg();
    const Size extent = testsupport::simpleTextExtent(expected.font, "12,5");
    const Element& box = elements[0];
    EXPECT_EQ(box.name, "rect");
    EXPECT_EQ(box.number("x"), 100);
    EXPECT_EQ(box.number("y"), 50);
    EXPECT_EQ(box.number("width"), extent.width);
    EXPECT_EQ(box.number("height"), extent.height);
    EXPECT_EQ(box["fill"], hex(colors::moneyGreen));

    const Element& label = elements[1];
    EXPECT_EQ(label.name, "text");
    EXPECT_EQ(label.number("x"), 100);
    // SVG places a text by its baseline while textOut names the top left corner, so the ascent is
    // added to the row.
    EXPECT_EQ(label.number("y"), 50 + plainAscent(expected.font));
    EXPECT_EQ(label["fill"], hex(expected.font.color));
    EXPECT_EQ(label["font-size"], expected.fontSize);
    EXPECT_EQ(label.has("font-weight"), expected.bold);
    EXPECT_EQ(label["font-family"], svgFontFamily);
    EXPECT_EQ(label["font-kerning"], "none");
    // Without this attribute, blanks at the ends of a text and runs of blanks would collapse when
    // shown.
    EXPECT_EQ(label["xml:space"], "preserve");

    // No box under an overlay text.
    const Element& overlay = elements[2];
    EXPECT_EQ(overlay.name, "text");
    EXPECT_EQ(overlay.number("x"), 7);
    // The row 300 plus the ascent of 10 given in the style; the size of 13 is in pixels already
    // and is not converted.
    EXPECT_EQ(overlay.number("y"), 310);
    EXPECT_EQ(overlay["font-size"], "13px");
    EXPECT_EQ(overlay["font-family"], "serif");
    EXPECT_EQ(overlay["fill"], hex(colors::teal));
    EXPECT_EQ(overlay["font-weight"], "bold");
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgLabel, ::testing::ValuesIn(labelCases), CaseName());

// The boxes of the texts drawn, cut to the picture, are what a text laid over
// the picture keeps clear of; overlays are not among them, and a fill of the
// whole picture forgets them with what it hides.
TEST(SvgLabel, KeepsTheBoxesOfItsTextsInThePicture)
{
    SvgSurface surface = plainSurface();
    const Size extent = testsupport::simpleTextExtent(surface.font(), "12,5");
    surface.textOut(100, 50, "12,5");
    // Starts 3 columns left of the picture and 4 rows above its lower edge, so the kept box loses
    // 3 columns and has 4 rows left.
    surface.textOut(-3, pictureHeight - 4, "12,5");
    surface.textOut(pictureWidth, 50, "outside");
    surface.overlayText({7, 300}, "y", {});
    EXPECT_EQ(surface.textBoxes(), (std::vector<Rect>{{100, 50, extent.width, extent.height},
                                                       {0, pictureHeight - 4, extent.width - 3, 4}}));
    surface.fillRect(0, 0, pictureWidth, pictureHeight);
    EXPECT_TRUE(surface.textBoxes().empty());
}

TEST(SvgShapes, RectsAndEllipsesKeepThePixelBoxes)
{
    SvgSurface surface = plainSurface();
    surface.setBrushColor(colors::green);
    // The arguments are edges and not sizes: left, top, right, bottom. Cutting at 0 leaves a box
    // of 5 by 5.
    surface.fillRect(-10, -10, 5, 5);
    surface.fillRect(5, 5, 5, 9);  // empty
    // Cut at 1002 and 641, which leaves 12 columns and 11 rows.
    surface.fillRect(990, 630, 2000, 2000);
    surface.setPenColor(colors::purple);
    surface.ellipse(40, 30, 10, 20);      // corners in any order
    surface.ellipse(494, 326, 506, 314);  // a marker of radius 6
    surface.ellipse(-far, -far, -far + 12, -far + 12);
    surface.setPenWidth(3);
    surface.ellipse(0, 0, 4, 4);  // thinner than its outline

    const std::vector<Element> elements = drawn(surface);
    // Five of the seven shapes leave an element; the empty rectangle and the ellipse far outside
    // do not.
    ASSERT_EQ(elements.size(), 5u) << surface.svg();
    const auto box = [](const Element& rect) {
        return std::vector<double>{rect.number("x"), rect.number("y"), rect.number("width"), rect.number("height")};
    };
    EXPECT_EQ(box(elements[0]), (std::vector<double>{0, 0, 5, 5}));
    EXPECT_EQ(box(elements[1]), (std::vector<double>{990, 630, 12, 11}));
    EXPECT_EQ(elements[1]["fill"], "#008000");

    // Pixels left..right-1 span [left, right]; the outline lies inside.
    const Element& ellipse = elements[2];
    EXPECT_EQ(ellipse.name, "ellipse");
    // The corners span columns 10 to 40 and rows 20 to 30, so the centre is (25, 25). Half the
    // pen's width comes off the radii: 15 - 0.5 and 5 - 0.5.
    EXPECT_EQ(
        (std::vector<double>{ellipse.number("cx"), ellipse.number("cy"), ellipse.number("rx"), ellipse.number("ry")}),
        (std::vector<double>{25, 25, 14.5, 4.5}));
    EXPECT_EQ(ellipse["fill"], "#008000");
    EXPECT_EQ(ellipse["stroke"], "#800080");
    EXPECT_EQ(ellipse["stroke-width"], "1");
    const Element& marker = elements[3];
    EXPECT_EQ(marker.name, "circle");
    // Equal radii make a circle element; its radius is 6 less half the pen's width.
    EXPECT_EQ((std::vector<double>{marker.number("cx"), marker.number("cy"), marker.number("r")}),
              (std::vector<double>{500, 320, 5.5}));
    const Element& dot = elements[4];
    EXPECT_EQ(dot.name, "circle");
    // An outline 3 wide in a box 4 wide leaves no interior, so the shape becomes a disc of radius
    // 2 filled with the pen's colour.
    EXPECT_EQ(dot.number("r"), 2);
    EXPECT_EQ(dot["fill"], "#800080");
    EXPECT_FALSE(dot.has("stroke"));
}

struct FarLineCase {
    const char* name;
    Point from, to;
    bool visible;
};

void PrintTo(const FarLineCase& testCase, std::ostream* out) { *out << testCase.name; }

// Along the line past the corner x + y is -100, so it misses the picture although its bounding box
// contains the whole picture. Testing the box alone would keep it.
const FarLineCase farLineCases[] = {
    {"inside", {10, 10}, {20, 30}, true},
    {"horizontal through", {-far, 100}, {far, 100}, true},
    {"vertical through, upwards", {500, far}, {500, -far}, true},
    {"diagonal through", {-far, -far}, {far, far}, true},
    {"steep through", {0, -far}, {1000, far}, true},
    {"from inside to far away", {300, 300}, {-far, far}, true},
    {"above the picture", {-far, -50}, {far, -50}, false},
    {"past the top-left corner", {-far, far - 100}, {far - 100, -far}, false},
    {"far right, short", {far - 10, 5}, {far, 5}, false},
};

class SvgFarLine : public ::testing::TestWithParam<FarLineCase> {};

TEST_P(SvgFarLine, CutToItsVisiblePartOrDropped)
{
    const FarLineCase& line = GetParam();
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dashed}) {
        SCOPED_TRACE(style == PenStyle::Solid ? "solid" : "dashed");
        SvgSurface surface = plainSurface();
        surface.setPenStyle(style);
        surface.moveTo(line.from.x, line.from.y);
        surface.lineTo(line.to.x, line.to.y);
        const std::vector<Element> elements = drawn(surface);
        if (!line.visible) {
            EXPECT_TRUE(elements.empty()) << surface.svg();
            continue;
        }
        ASSERT_FALSE(elements.empty());
        // A dashed line gives two elements, the gaps first, so the last one holds the dashes. A
        // solid line gives a path instead.
        const Element& element = elements.back();
        const std::vector<Vertex> ends = element.name == "path"
                                             ? pathVertices(element)
                                             : std::vector<Vertex>{{element.number("x1"), element.number("y1")},
                                                                   {element.number("x2"), element.number("y2")}};
        ASSERT_EQ(ends.size(), 2u) << surface.svg();
        const double x0 = line.from.x + 0.5, y0 = line.from.y + 0.5;
        // Widened before the subtraction, since the span of the far lines would overflow an int.
        const double dx = static_cast<double>(line.to.x) - line.from.x;
        const double dy = static_cast<double>(line.to.y) - line.from.y;
        // A cut end may overhang the picture by up to 10 pixels. The cross product of its offset
        // from the start with (dx, dy), divided by the line's length, is its distance from the
        // line.
        for (const Vertex& end : ends) {
            EXPECT_GE(end.x, -10);
            EXPECT_LE(end.x, pictureWidth + 10);
            EXPECT_GE(end.y, -10);
            EXPECT_LE(end.y, pictureHeight + 10);
            // On the line, to a hundredth of a pixel.
            EXPECT_NEAR((end.x - x0) * dy - (end.y - y0) * dx, 0, 0.02 * std::hypot(dx, dy));
        }
        // In the line's direction, the start exact where it is inside.
        EXPECT_GT((ends[1].x - ends[0].x) * dx + (ends[1].y - ends[0].y) * dy, 0);
        if (inside(line.from)) {
            EXPECT_EQ(ends[0].x, x0);
            EXPECT_EQ(ends[0].y, y0);
        }
        if (inside(line.to)) {
            EXPECT_EQ(ends[1].x, line.to.x + 0.5);
            EXPECT_EQ(ends[1].y, line.to.y + 0.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgFarLine, ::testing::ValuesIn(farLineCases), CaseName());

TEST(SvgLines, TicksOutsideThePictureAddNothing)
{
    const std::string empty = plainSurface().svg();
    SvgSurface surface = plainSurface();
    for (int tick = 0; tick < 5000; ++tick) {
        // Runs from -2^30 to about 9.3E8 without overflow and steps over the picture: the nearest
        // columns are -141824 and 258176.
        const int column = -far + tick * 400000;
        surface.moveTo(column, 318);
        surface.lineTo(column, 324);
        // These columns lie within the picture, but the rows stay above 1E9.
        surface.moveTo(700, far - tick * 1000);
        surface.lineTo(707, far - tick * 1000);
    }
    EXPECT_EQ(surface.svg(), empty);
}

TEST(SvgLines, SolidRunsOfOnePenBecomeOnePath)
{
    SvgSurface surface = plainSurface();
    surface.moveTo(10, 10);
    for (const Point point : {Point{20, 10}, Point{20, 20}, Point{30, 25}})
        surface.lineTo(point.x, point.y);
    surface.setPenColor(colors::blue);  // a new pen
    surface.lineTo(40, 25);
    surface.moveTo(100, 100);  // not continuing
    surface.lineTo(110, 100);
    surface.lineTo(110, 100);  // no length: nothing, the run goes on
    surface.lineTo(120, 105);
    surface.moveTo(300, 300);  // out of the picture and back
    surface.lineTo(300, -far);
    surface.lineTo(310, 300);
    surface.setPenWidth(2);
    surface.lineTo(320, 300);

    std::vector<std::size_t> runs;
    for (const Element& path : named(drawn(surface), "path"))
        runs.push_back(pathVertices(path).size());
    // In order: the four points up to (30, 25); the blue line; the run from (100, 100) without its
    // step of no length; the line leaving the picture; the line coming back, which cannot join on
    // to a cut end; the line with the wider pen.
    EXPECT_EQ(runs, (std::vector<std::size_t>{4, 2, 3, 2, 2, 2}));
}

TEST(SvgLines, DashesOverTheBrushEachFromItsStart)
{
    SvgSurface surface = plainSurface();
    surface.setBrushColor(colors::moneyGreen);
    surface.setPenColor(colors::maroon);
    surface.setPenStyle(PenStyle::Dashed);
    surface.moveTo(10, 20);
    surface.lineTo(100, 20);
    surface.lineTo(100, 200);  // continues, yet restarts its pattern
    surface.moveTo(-100, 50);  // starts outside: the pattern keeps its phase
    surface.lineTo(50, 50);

    const std::vector<Element> elements = drawn(surface);
    // Three lines, each written twice: a solid one in the brush colour and the dashes over it.
    ASSERT_EQ(elements.size(), 6u) << surface.svg();
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        const Element& gaps = elements[i];
        const Element& dashes = elements[i + 1];
        EXPECT_EQ(gaps.name, "line");
        EXPECT_EQ(gaps["stroke"], hex(colors::moneyGreen));
        EXPECT_FALSE(gaps.has("stroke-dasharray"));
        EXPECT_EQ(dashes.name, "line");
        EXPECT_EQ(dashes["stroke"], hex(colors::maroon));
        EXPECT_EQ(dashes["stroke-dasharray"], "18 6");
        // Both of a pair share their ends, or the brush colour would show beyond the dashes.
        for (const char* end : {"x1", "y1", "x2", "y2"})
            EXPECT_EQ(gaps[end], dashes[end]);
    }
    EXPECT_EQ(elements[1].number("x1"), 10.5);
    EXPECT_FALSE(elements[1].has("stroke-dashoffset"));
    EXPECT_EQ(elements[3].number("y1"), 20.5);
    // The first line is 90 long and ends 18 into the pattern of 18 + 6 = 24, so carrying the
    // pattern on would have needed an offset here.
    EXPECT_FALSE(elements[3].has("stroke-dashoffset"));

    const Element& cut = elements[5];
    ASSERT_LT(cut.number("x1"), 0);
    // Uncut, the line would start at -99.5. The offset has to make up for the length cut away, up
    // to whole patterns of 24: a cut at -9.5 would skip 90 and need an offset of 18.
    const double skipped = cut.number("x1") - (-99.5);
    const double offset = cut.has("stroke-dashoffset") ? cut.number("stroke-dashoffset") : 0;
    // remainder takes the nearest multiple of 24, so a tiny rounding error gives a value near 0 on
    // either side and not one near 24.
    EXPECT_NEAR(std::remainder(skipped - offset, 24), 0, 0.01);
}

}  // namespace
}  // namespace parabola::graph
