/*
 * Turns the paint calls of the drawing engine into a list of operations that tests can inspect.
 * The four paint overrides pass through one recording step, which adds the pen, brush and font in
 * force, so later state changes do not alter earlier entries. Text is measured by arithmetic
 * alone, which keeps expected positions independent of installed fonts.
 */
#include "recordingsurface.h"

#include <utility>

namespace parabola::testsupport {

using namespace parabola::graph;

Size simpleTextExtent(const Font& font, const std::string& text)
{
    // Integer division rounds down twice: size 10 gives height 13 and a character width of 6, so
    // "2,5" measures 18 by 13.
    const int height = font.size * 4 / 3;
    int characters = 0;
    for (const char byte : text) {
        // UTF-8 continuation bytes do not start a character.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    }
    return {characters * (height / 2), height};
}

std::vector<Operation> RecordingSurface::operationsOf(Operation::Kind kind) const
{
    std::vector<Operation> selected;
    for (const Operation& operation : operations_) {
        if (operation.kind == kind)
            selected.push_back(operation);
    }
    return selected;
}

void RecordingSurface::record(Operation::Kind kind, Point from, Point to, std::string text)
{
    operations_.push_back({kind, from, to, std::move(text), pen(), brush(), font()});
}

void RecordingSurface::paintRect(int left, int top, int right, int bottom)
{
    record(Operation::Kind::FillRect, {left, top}, {right, bottom});
}

void RecordingSurface::paintLine(Point from, Point to) { record(Operation::Kind::Line, from, to); }

void RecordingSurface::paintEllipse(Point corner1, Point corner2)
{
    record(Operation::Kind::Ellipse, corner1, corner2);
}

void RecordingSurface::paintText(Point topLeft, const std::string& text, Size extent)
{
    // The end point keeps the top edge's y, so the text's height is not recorded.
    record(Operation::Kind::Text, topLeft, {topLeft.x + extent.width, topLeft.y}, text);
}

}  // namespace parabola::testsupport
