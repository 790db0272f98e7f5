// A surface that draws on whichever surface it points at, so that the
// program core keeps one surface while the window chooses where its redraws
// go: the picture at the screen's resolution, drawn once per redraw, rather
// than also a picture at the logical resolution that no one looks at.
#pragma once

#include "surface.h"

namespace parabola::ui {

class RedirectedSurface : public graph::Surface {
public:
    explicit RedirectedSurface(graph::Surface& target) : target_(&target) {}

    graph::Surface& target() const { return *target_; }
    // Both surfaces must have the same logical size.
    void pointAt(graph::Surface& target) { target_ = &target; }

    int width() const override { return target_->width(); }
    int height() const override { return target_->height(); }
    void redrawStarts() override { target_->redrawStarts(); }
    bool drawsExactCurves() const override { return target_->drawsExactCurves(); }
    graph::Size textExtent(const std::string& text) const override
    {
        target_->setDrawingState(drawingState());
        return target_->textExtent(text);
    }

protected:
    // Each drawing call hands the target this surface's pen, brush, font
    // and pen position first.
    void paintRect(int left, int top, int right, int bottom) override
    {
        target_->setDrawingState(drawingState());
        target_->fillRect(left, top, right, bottom);
    }
    void paintLine(graph::Point from, graph::Point to) override
    {
        graph::DrawingState state = drawingState();
        state.penPosition = from;
        target_->setDrawingState(state);
        target_->lineTo(to.x, to.y);
    }
    void paintEllipse(graph::Point corner1, graph::Point corner2) override
    {
        target_->setDrawingState(drawingState());
        target_->ellipse(corner1.x, corner1.y, corner2.x, corner2.y);
    }
    void paintText(graph::Point topLeft, const std::string& text, graph::Size) override
    {
        target_->setDrawingState(drawingState());
        target_->textOut(topLeft.x, topLeft.y, text);
    }
    void paintCurve(const std::vector<graph::QuadraticSegment>& segments) override
    {
        target_->setDrawingState(drawingState());
        target_->quadraticCurve(segments);
    }

private:
    graph::Surface* target_;
};

}  // namespace parabola::ui
