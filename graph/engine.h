// The graph engine: turns the equation state into the picture of the graph
// window on an abstract drawing surface (surface.h). It owns the viewport, the
// tick state and the zoom flag (graphstate.h); it takes the equation state
// (which its overlay steps also write: D, the roots and the vertex) and the
// point store, the number text of the locale, the surface, and the overlays
// and zoom through `GraphControls` (controls.h). The image's width and
// height are the surface's, so the same redraw can be drawn at any size.
// Knows no windows and no Qt.
//
// The program core (session/) drives it: a redraw is `vykresli()` (steps 1
// to 6: souradurci, zaklkresba, znackyos, kreslibody, pruseciky, vrchol),
// run once to learn what it decides (view, ticks, the equation's results,
// the value overlays' availability) and again by `drawRedraw` from what it
// started from, on whatever surface a front end shows.
// Every step computes through checked arithmetic: an `ArithmeticFault` ends
// the step where it happens, and whatever was drawn or stored before stays.
#pragma once

#include "controls.h"
#include "graphstate.h"
#include "surface.h"
#include "ticks.h"

#include "arithmetic.h"
#include "equation.h"
#include "numbertext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace parabola::graph {

// What became of an x entered as a point, and its y where it has one.
struct PointEntry {
    enum class Outcome {
        NotReadable,    // not a number text (an empty text too): nothing stored
        AlreadyStored,  // the same x is stored already: nothing stored
        Stored,
        StoreFull,  // 40 points stored: the y is only shown
    };
    Outcome outcome = Outcome::NotReadable;
    std::optional<Ext> y;
};

// All that a redraw reads, as it stood when the redraw started: drawn again
// from this, a redraw gives the same picture whatever changed since.
struct RedrawStart {
    Viewport viewport;
    TickState ticks;
    DrawingState drawing;
    EquationState equation;
    PointStore points;
    ControlValues controls;

    friend bool operator==(const RedrawStart&, const RedrawStart&) = default;
};

// World to pixel: k * v + q, truncated toward zero through a 64-bit integer,
// then clamped to +-2^30 so that far-away points still give coordinates a
// surface can add to without overflow.
std::int32_t mapx(const Viewport& view, Ext x);
std::int32_t mapy(const Viewport& view, Ext y);

// Whether a range from < to can be shown across `pixels`: the mapping's
// scale, pixels over the width, and both bounds scaled by it are numbers.
bool isShowable(Ext from, Ext to, std::int32_t pixels);

// Draws the redraw that started from `start` on `surface`, at the surface's
// size. A fault ends the drawing where it ended the redraw and is not raised
// again (the redraw reported it). Changes nothing but the surface.
void drawRedraw(const RedrawStart& start, const RecentNumberTexts& labels, Surface& surface);

class GraphEngine {
public:
    // With a memo of label texts of its own.
    GraphEngine(EquationState& state, PointStore& points, const NumberText& numbers, Surface& surface,
                GraphControls& controls);
    // With a memo of label texts that outlives it (the program's, across
    // redraws).
    GraphEngine(EquationState& state, PointStore& points, const RecentNumberTexts& labels, Surface& surface,
                GraphControls& controls);

    // The redraw pipeline without the table refresh.
    void vykresli();
    // What a redraw that starts now reads.
    RedrawStart redrawStart() const;

    void souradurci();
    void zaklkresba();
    void znackyos();
    void kreslibody();
    void pruseciky();
    void vrchol();

    // Enters the point whose x is given as number text.
    PointEntry bodzadat(std::string_view xText);
    // The store part of "Smaž body": every slot to (0, 0), no points.
    void deletePoints();
    // Empties the store without clearing its slots, as showing the window does.
    void emptyPoints() { store_.pointcount = 0; }
    void setZoomMode(std::int32_t mode) { viewport_.zoommode = mode; }

    // World to pixel: k * v + q, truncated toward zero through a 64-bit
    // integer, then clamped to +-2^30 so that far-away points still give
    // coordinates a surface can add to without overflow.
    std::int32_t mapx(Ext x) const;
    std::int32_t mapy(Ext y) const;
    Ext unmapx(std::int32_t column) const;
    // The same with the columns' scale, kx, made once for a walk over the columns.
    Ext unmapx(std::int32_t column, const ExtDivisor& columnScale) const;

    // The anchors of value labels: the row at the lower end of an x-axis
    // tick and the column 17 pixels left of a y-axis tick, by `tickdivisor`.
    std::int32_t xLabelRow() const;
    std::int32_t yLabelColumn() const;

    const Viewport& viewport() const { return viewport_; }
    Viewport& viewport() { return viewport_; }
    const TickState& ticks() const { return ticks_; }
    TickState& ticks() { return ticks_; }
    const PointStore& points() const { return store_; }

    static constexpr std::int32_t coordinateLimit = 1 << 30;

private:
    void pipeline();
    // The tick steps, powers of ten by the widths of the visible ranges.
    void setTickSteps();
    Ext curveValue(std::int32_t column, const ExtDivisor& columnScale) const;
    // Whether no vertex of the curve's polyline can fault.
    bool curveStaysMappable() const;
    // The curve on a surface that draws exact curves: Bezier segments over
    // the columns the polyline would cover.
    void drawExactCurve();
    void drawAxisPlan(Axis axis, const AxisPlan& plan);
    // A marker of the radius in pixels around the world point (x, y).
    void marker(Ext x, Ext y, std::int32_t radius);
    // Dashed guides from a point to the y-axis, then to the x-axis, in the
    // pen of the moment; a guide of no length draws nothing.
    void guides(Ext x, Ext y);
    // Black regular text and a black solid pen, as the overlays leave them.
    void restoreTextAndPen();

    EquationState& state_;
    const NumberText& numbers_;
    std::unique_ptr<RecentNumberTexts> ownLabels_;
    // Labels: every redraw writes mostly the texts of the one before.
    const RecentNumberTexts& labels_;
    Surface* surface_;
    GraphControls* controls_;
    Viewport viewport_;
    TickState ticks_;
    PointStore& store_;
    // The tick plan of the axis being drawn, kept for its storage.
    AxisPlan plan_;
};

}  // namespace parabola::graph
