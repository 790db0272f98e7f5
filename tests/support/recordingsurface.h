// Surfaces that draw no pixels. The recording surface keeps every operation
// with the whole pen, brush and font state at that moment, so a test can say
// "a red bold label «2,5» with its corner at (x, y)". The null surface keeps
// nothing, for measuring the engine alone. Both answer a text's extent with
// the same simple metric: half the font's pixel height per character.
#pragma once

#include "surface.h"

#include <string>
#include <vector>

namespace parabola::testsupport {

using graph::Color;
using graph::Font;
using graph::Pen;
using graph::Point;
using graph::Size;

// Character height in pixels of a font size in points, at 96 dots per inch,
// and the width of a text of that height.
Size simpleTextExtent(const Font& font, const std::string& text);

struct Operation {
    enum class Kind { FillRect, Line, Ellipse, Text };
    Kind kind = Kind::Line;
    // FillRect: top-left and bottom-right (exclusive) corners; Line: start
    // and end point; Ellipse: the two corners as given; Text: top-left
    // corner, and as `to` the top-right corner where the pen ends up.
    Point from, to;
    std::string text;
    Pen pen;
    Color brush;
    Font font;
};

class RecordingSurface : public graph::Surface {
public:
    explicit RecordingSurface(Size size = graph::windowPictureSize) : size_(size) {}

    int width() const override { return size_.width; }
    int height() const override { return size_.height; }
    Size textExtent(const std::string& text) const override { return simpleTextExtent(font(), text); }

    const std::vector<Operation>& operations() const { return operations_; }
    std::vector<Operation> operationsOf(Operation::Kind kind) const;
    void clearOperations() { operations_.clear(); }

protected:
    void paintRect(int left, int top, int right, int bottom) override;
    void paintLine(Point from, Point to) override;
    void paintEllipse(Point corner1, Point corner2) override;
    void paintText(Point topLeft, const std::string& text, Size extent) override;

private:
    void record(Operation::Kind kind, Point from, Point to, std::string text = {});

    Size size_;
    std::vector<Operation> operations_;
};

class NullSurface : public graph::Surface {
public:
    explicit NullSurface(Size size = graph::windowPictureSize) : size_(size) {}

    int width() const override { return size_.width; }
    int height() const override { return size_.height; }
    Size textExtent(const std::string& text) const override { return simpleTextExtent(font(), text); }

protected:
    void paintRect(int, int, int, int) override {}
    void paintLine(Point, Point) override {}
    void paintEllipse(Point, Point) override {}
    void paintText(Point, const std::string&, Size) override {}

private:
    Size size_;
};

}  // namespace parabola::testsupport
