#include "engine.h"

#include "vectorgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parabola::graph {

namespace {

[[noreturn]] void invalid() { raiseFault(FaultKind::InvalidOperation); }

void requireFinite(Ext value)
{
    if (!isFinite(value))
        invalid();
}

PARABOLA_EXT_HOT std::int32_t toPixel(Ext value)
{
    const std::int64_t truncated = truncToInt64(value);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(truncated, -GraphEngine::coordinateLimit, GraphEngine::coordinateLimit));
}

}  // namespace

GraphEngine::GraphEngine(EquationState& state, PointStore& points, const NumberText& numbers, Surface& surface,
                         GraphControls& controls)
    : state_(state), numbers_(numbers), ownLabels_(std::make_unique<RecentNumberTexts>(numbers)),
      labels_(*ownLabels_), surface_(&surface), controls_(&controls), store_(points)
{
}

GraphEngine::GraphEngine(EquationState& state, PointStore& points, const RecentNumberTexts& labels,
                         Surface& surface, GraphControls& controls)
    : state_(state), numbers_(labels.numbers()), labels_(labels), surface_(&surface), controls_(&controls),
      store_(points)
{
}

void GraphEngine::vykresli()
{
    surface_->redrawStarts();
    pipeline();
}

RedrawStart GraphEngine::redrawStart() const
{
    RedrawStart start{viewport_, ticks_, surface_->drawingState(), state_, store_, {}};
    for (std::size_t index = 0; index < overlayCount; ++index) {
        const auto overlay = static_cast<Overlay>(index);
        start.controls.turn(overlay, controls_->isOn(overlay));
    }
    for (std::size_t index = 0; index < zoomCount; ++index) {
        const auto zoom = static_cast<Zoom>(index);
        start.controls.setPosition(zoom, controls_->position(zoom));
    }
    return start;
}

bool isShowable(Ext from, Ext to, std::int32_t pixels)
{
    if (!(from < to))
        return false;
    try {
        const Ext scale = Ext(pixels) / (to - from);
        static_cast<void>(scale * from);
        static_cast<void>(scale * to);
    } catch (const ArithmeticFault&) {
        return false;
    }
    return true;
}

void drawRedraw(const RedrawStart& start, const RecentNumberTexts& labels, Surface& surface)
{
    // The overlay steps write the equation and the points, and set the
    // controls' availability: on copies here.
    EquationState equation = start.equation;
    PointStore points = start.points;
    ControlValues controls = start.controls;
    GraphEngine engine(equation, points, labels, surface, controls);
    engine.viewport() = start.viewport;
    engine.ticks() = start.ticks;
    surface.setDrawingState(start.drawing);
    try {
        engine.vykresli();
    } catch (const ArithmeticFault&) {
        // The redraw it draws again stopped at the same fault, which was reported then.
    }
}

void GraphEngine::pipeline()
{
    souradurci();
    zaklkresba();
    znackyos();
    kreslibody();
    pruseciky();
    vrchol();
}

// ---------------------------------------------------------------- viewport

PARABOLA_EXT_HOT std::int32_t mapx(const Viewport& view, Ext x) { return toPixel(view.kx * x + view.qx); }

PARABOLA_EXT_HOT std::int32_t mapy(const Viewport& view, Ext y) { return toPixel(view.ky * y + view.qy); }

PARABOLA_EXT_HOT std::int32_t GraphEngine::mapx(Ext x) const { return graph::mapx(viewport_, x); }

PARABOLA_EXT_HOT std::int32_t GraphEngine::mapy(Ext y) const { return graph::mapy(viewport_, y); }

Ext GraphEngine::unmapx(std::int32_t column) const { return unmapx(column, ExtDivisor(viewport_.kx)); }

PARABOLA_EXT_HOT Ext GraphEngine::unmapx(std::int32_t column, const ExtDivisor& columnScale) const
{
    return columnScale.divide(Ext(column) - viewport_.qx);
}

void GraphEngine::souradurci()
{
    Viewport& view = viewport_;
    const Ext zero(0);
    if (view.zoommode == 0) {
        const Ext x1(state_.x1), x2(state_.x2);
        const Ext hix = maxExt(maxExt(x1, x2), zero);
        const Ext lox = minExt(minExt(x1, x2), zero);
        const Ext mx = (hix - lox) / Ext(4);
        // 1.7L: the factor is the 80-bit value nearest to 1.7.
        view.xmax = Ext(1.7L) * hix + mx;
        view.xmin = Ext(1.7L) * lox - mx;
        if (state_.D < 0) {
            // No real roots: the range comes from the 64-bit vertex.
            const Ext xv(state_.xv);
            view.xmax = Ext(4) * absExt(xv) + xv;
            view.xmin = xv - Ext(4) * absExt(xv);
        }
        const Ext c(state_.c), yv(state_.yv);
        const Ext hiy = state_.a >= 0 ? maxExt(c, zero) : maxExt(zero, yv);
        const Ext loy = state_.a >= 0 ? minExt(zero, yv) : minExt(zero, c);
        const Ext my = (hiy - loy) / Ext(4);
        view.ymax = my + hiy;
        view.ymin = loy - my;
        if (view.xmax == view.xmin)
            view.xmax = view.xmin + Ext(1);
        if (view.ymax == view.ymin)
            view.ymax = view.ymin + Ext(1);
        if (state_.D >= 0 && state_.x1 == 0 && state_.x2 == 0) {
            view.xmax = 11;
            view.xmin = -11;
            view.ymax = 11;
            view.ymin = -11;
        }
        view.xmax0 = view.xmax;
        view.xmin0 = view.xmin;
        view.ymax0 = view.ymax;
        view.ymin0 = view.ymin;
    } else {
        const Ext p1(controls_->position(Zoom::YScale));
        const Ext p2(controls_->position(Zoom::XScale));
        const Ext p3(controls_->position(Zoom::YShift));
        const Ext p4(controls_->position(Zoom::XShift));
        const Ext twenty(20), two(2), one(1);
        // The scale pivots about the origin of the base range; the shift is
        // measured in the tick steps of the previous redraw.
        view.xmax = (p2 / twenty + one) * view.xmax0;
        view.xmin = (p2 / twenty + one) * view.xmin0;
        view.ymax = (p1 / twenty + one) * view.ymax0;
        view.ymin = (p1 / twenty + one) * view.ymin0;
        view.xmax = (p4 * view.stepx) / two + view.xmax;
        view.xmin = (p4 * view.stepx) / two + view.xmin;
        view.ymax = (p3 * view.stepy) / two + view.ymax;
        view.ymin = (p3 * view.stepy) / two + view.ymin;
    }

    if (view.xmax == view.xmin)
        view.xmax = view.xmin + Ext(1);
    view.kx = Ext(surface_->width()) / (view.xmax - view.xmin);
    view.qx = -view.kx * view.xmin;
    if (view.ymax == view.ymin)
        view.ymax = view.ymin + Ext(1);
    view.ky = Ext(surface_->height()) / (view.ymin - view.ymax);
    view.qy = -view.ky * view.ymax;

    // znackyos sets the same steps from the same bounds later in this redraw.
    // Setting them here too means that a redraw which stops before it (a fault
    // in the curve) leaves the next zoom the steps of this range, never those
    // of an older range or another equation.
    setTickSteps();
}

void GraphEngine::setTickSteps()
{
    Viewport& view = viewport_;
    const TickStep x = tickStep(view.xmin, view.xmax);
    const TickStep y = tickStep(view.ymin, view.ymax);
    ticks_.expx = x.exponent;
    ticks_.expy = y.exponent;
    view.stepx = x.step;
    view.stepy = y.step;
}

// ---------------------------------------------------------- axes and curve

PARABOLA_EXT_HOT Ext GraphEngine::curveValue(std::int32_t column, const ExtDivisor& columnScale) const
{
    const Ext x = unmapx(column, columnScale);
    const Ext a(state_.a), b(state_.b), c(state_.c);
    const Ext quadratic = x * (a * x);
    const Ext linear = b * x;
    return (linear + quadratic) + c;
}

void GraphEngine::zaklkresba()
{
    const Viewport& view = viewport_;
    const std::int32_t width = surface_->width();
    surface_->setBrushColor(colors::white);
    surface_->fillRect(0, 0, width, surface_->height());
    surface_->setPenColor(colors::black);
    surface_->setPenWidth(1);

    // One mapping per call: see marker.
    const Ext zero(0);
    const std::int32_t axisRow = mapy(zero);
    surface_->moveTo(mapx(view.xmin), axisRow);
    surface_->lineTo(mapx(view.xmax), axisRow);
    const std::int32_t axisColumn = mapx(zero);
    surface_->moveTo(axisColumn, mapy(view.ymin));
    surface_->lineTo(axisColumn, mapy(view.ymax));

    if (!controls_->isOn(Overlay::Curve))
        return;
    if (surface_->drawsExactCurves()) {
        drawExactCurve();
        return;
    }
    const ExtDivisor columnScale(view.kx);
    if (surface_->keepsStateOnly() && curveStaysMappable()) {
        // Nothing to draw and nothing that can fault: the pen only, as the
        // polyline leaves it.
        const std::int32_t lastRow = mapy(curveValue(width, columnScale));
        surface_->setPenColor(colors::blue);
        surface_->setPenWidth(2);
        surface_->moveTo(width, lastRow);
        return;
    }
    // One vertex per column, from one column left of the image to one right
    // of it; the surface clips what runs off the image.
    surface_->moveTo(-1, mapy(curveValue(-1, columnScale)));
    surface_->setPenColor(colors::blue);
    surface_->setPenWidth(2);
    for (std::int64_t column = -1; column <= width; ++column) {
        const auto current = static_cast<std::int32_t>(column);
        surface_->lineTo(current, mapy(curveValue(current, columnScale)));
    }
}

// The columns' x run monotonically from the left edge to the right one, so
// no column's |x|, nor any term of its value, exceeds what the larger edge
// gives; a bound that maps within half the 64-bit range leaves every vertex
// room for its rounding. A fault in working out the bound only means the
// polyline must be walked.
bool GraphEngine::curveStaysMappable() const
{
    try {
        const Ext x = maxExt(absExt(unmapx(-1)), absExt(unmapx(surface_->width())));
        const Ext a = absExt(Ext(state_.a)), b = absExt(Ext(state_.b)), c = absExt(Ext(state_.c));
        const Ext bound = (b * x + x * (a * x)) + c;
        return absExt(viewport_.ky) * bound + absExt(viewport_.qy) < Ext(4611686018427387904.0L);  // 2^62
    } catch (const ArithmeticFault&) {
        return false;
    }
}

void GraphEngine::drawExactCurve()
{
    const std::int32_t width = surface_->width();
    // The polyline's vertices are worked out all the same, for their faults:
    // a vector picture stops where the pixel picture stops, its curve ending
    // at the last vertex that mapped, and the pen is where the polyline
    // leaves it. The first vertex faults before the pen changes, as there.
    std::vector<std::int32_t> rows;
    rows.reserve(static_cast<std::size_t>(std::max(width, -1)) + 2);
    const ExtDivisor columnScale(viewport_.kx);
    rows.push_back(mapy(curveValue(-1, columnScale)));
    surface_->setPenColor(colors::blue);
    surface_->setPenWidth(2);
    std::exception_ptr fault;
    try {
        for (std::int64_t column = 0; column <= width; ++column)
            rows.push_back(mapy(curveValue(static_cast<std::int32_t>(column), columnScale)));
    } catch (const ArithmeticFault&) {
        fault = std::current_exception();
    }
    const auto lastColumn = static_cast<std::int32_t>(rows.size()) - 2;

    if (lastColumn >= 0) {
        // Widened by more than the pen reaches, so that no cut end shows;
        // after a fault the curve ends where the polyline would.
        const double margin = surface_->pen().width + 1;
        const PixelBox box{-1 - margin, -margin, fault ? lastColumn : width + margin, surface_->height() + margin};
        const MappedParabola parabola{state_.a,      state_.b,      state_.c,     viewport_.kx,
                                      viewport_.qx, viewport_.ky, viewport_.qy};
        std::optional<std::vector<QuadraticSegment>> segments;
        try {
            segments = parabolaSegments(parabola, box);
        } catch (const ArithmeticFault&) {
            // Coefficients beyond what the Bezier arithmetic holds: the
            // polyline, which mapped, stands in.
        }
        if (segments) {
            surface_->quadraticCurve(*segments);
        } else {
            surface_->moveTo(-1, rows.front());
            for (std::int32_t column = -1; column <= lastColumn; ++column)
                surface_->lineTo(column, rows[static_cast<std::size_t>(column + 1)]);
        }
    }
    surface_->moveTo(lastColumn, rows.back());
    if (fault)
        std::rethrow_exception(fault);
}

// ----------------------------------------------------------- ticks, labels

std::int32_t GraphEngine::xLabelRow() const
{
    return mapy(-((viewport_.ymax - viewport_.ymin) / Ext(ticks_.tickdivisor)));
}

std::int32_t GraphEngine::yLabelColumn() const
{
    return mapx(-((viewport_.xmax - viewport_.xmin) / Ext(ticks_.tickdivisor))) - 17;
}

void GraphEngine::znackyos()
{
    Viewport& view = viewport_;
    // The viewport never gives a non-finite bound; should one arrive, no loop
    // may run against it.
    requireFinite(view.xmax);
    requireFinite(view.xmin);
    requireFinite(view.ymax);
    requireFinite(view.ymin);
    if (!(view.xmin < view.xmax))
        view.xmax = view.xmin + Ext(1);
    if (!(view.ymin < view.ymax))
        view.ymax = view.ymin + Ext(1);

    setTickSteps();

    surface_->setPenColor(colors::black);
    surface_->setPenWidth(1);

    // One axis after the other, as planned: its ticks, then its labels.
    planAxis(Axis::X, view.stepx, view.xmin, view.xmax, labels_, plan_);
    drawAxisPlan(Axis::X, plan_);
    planAxis(Axis::Y, view.stepy, view.ymin, view.ymax, labels_, plan_);
    drawAxisPlan(Axis::Y, plan_);
}

void GraphEngine::drawAxisPlan(Axis axis, const AxisPlan& plan)
{
    const Viewport& view = viewport_;
    // A tick runs across the axis, its half-length a fixed share of the other
    // axis's range.
    const Ext across = axis == Axis::X ? view.ymax - view.ymin : view.xmax - view.xmin;
    // Ticks come in runs of one divisor: the same quotient, divided once.
    std::int32_t halfDivisor = 0;
    Ext half;
    for (const std::vector<Tick>* side : {&plan.positiveTicks, &plan.negativeTicks}) {
        for (const Tick& tick : *side) {
            // Kept tick by tick, so that a fault in a mapping leaves the
            // divisor of the last tick drawn.
            ticks_.tickdivisor = tick.divisor;
            if (tick.divisor != halfDivisor || halfDivisor == 0) {
                half = across / Ext(tick.divisor);
                halfDivisor = tick.divisor;
            }
            if (axis == Axis::X) {
                const std::int32_t column = mapx(tick.position);
                surface_->moveTo(column, mapy(-half));
                surface_->lineTo(column, mapy(half));
            } else {
                const std::int32_t left = mapx(-half);
                const std::int32_t row = mapy(tick.position);
                surface_->moveTo(left, row);
                surface_->lineTo(mapx(half), row);
            }
        }
    }
    for (const std::vector<TickLabel>* side : {&plan.positiveLabels, &plan.negativeLabels}) {
        for (const TickLabel& label : *side) {
            if (axis == Axis::X) {
                const std::int32_t column = mapx(label.position) + 2;
                surface_->textOut(column, xLabelRow(), label.text);
            } else {
                const std::int32_t column = yLabelColumn();
                surface_->textOut(column, mapy(label.position) - 2, label.text);
            }
        }
    }
}

// ---------------------------------------------------------------- overlays

void GraphEngine::marker(Ext x, Ext y, std::int32_t radius)
{
    // Named values, x first: as two arguments of one call the order would be
    // the compiler's, and a point whose x and y both fault would report the
    // y's fault with one compiler and the x's with another.
    const std::int32_t column = mapx(x);
    const std::int32_t row = mapy(y);
    surface_->ellipse(column - radius, row + radius, column + radius, row - radius);
}

void GraphEngine::kreslibody()
{
    if (store_.pointcount == 0)
        return;
    // Every marker first, so no marker covers a label or a guide.
    if (controls_->isOn(Overlay::PointMarkers)) {
        for (int number = 1; number <= store_.pointcount; ++number) {
            const StoredPoint& point = store_.slot(number);
            surface_->setBrushColor(colors::fuchsia);
            marker(point.x, point.y, 5);
            surface_->setBrushColor(colors::white);
        }
    }
    if (!controls_->isOn(Overlay::PointValues))
        return;
    surface_->setFontColor(colors::fuchsia);
    surface_->setFontStyle(FontStyle::Bold);
    surface_->setPenColor(colors::gray);
    surface_->setPenStyle(PenStyle::Dashed);
    for (int number = 1; number <= store_.pointcount; ++number) {
        const Ext x = store_.slot(number).x, y = store_.slot(number).y;
        const std::int32_t column = mapx(x) + 2;
        surface_->textOut(column, xLabelRow() - 2, labels_.format(x));
        const std::int32_t labelColumn = yLabelColumn();
        surface_->textOut(labelColumn, mapy(y) - 2, labels_.format(y));
        guides(x, y);
    }
    restoreTextAndPen();
}

void GraphEngine::pruseciky()
{
    discriminant(state_);
    if (state_.D >= 0)
        realroots(state_);
    const Ext zero(0);
    if (controls_->isOn(Overlay::Intersections)) {
        controls_->setAvailable(Overlay::IntersectionValues, true);
        surface_->setBrushColor(colors::red);
        const Ext x1(state_.x1), x2(state_.x2), c(state_.c);
        if (state_.D >= 0) {
            marker(x1, zero, 6);
            marker(x2, zero, 6);
        }
        marker(zero, c, 6);
        surface_->setFontColor(colors::red);
        surface_->setFontStyle(FontStyle::Bold);
        surface_->setBrushColor(colors::white);
        if (controls_->isOn(Overlay::IntersectionValues)) {
            bool labelC = true;
            if (state_.D >= 0) {
                std::int32_t column = mapx(x1) + 2;
                surface_->textOut(column, xLabelRow() - 2, labels_.format(state_.x1));
                column = mapx(x2) + 2;
                surface_->textOut(column, xLabelRow() - 2, labels_.format(state_.x2));
                // A root at the origin already says c = 0; the test is on the
                // rounded roots.
                labelC = !(state_.D > 0 && x1 * x2 == zero);
            }
            if (labelC) {
                const std::int32_t column = yLabelColumn();
                surface_->textOut(column, mapy(c) - 2, labels_.format(state_.c));
            }
        }
    } else {
        controls_->setAvailable(Overlay::IntersectionValues, false);
    }
    surface_->setFontColor(colors::black);
    surface_->setFontStyle(FontStyle::Regular);
}

void GraphEngine::vrchol()
{
    vertex(state_);
    if (!controls_->isOn(Overlay::Vertex)) {
        controls_->setAvailable(Overlay::VertexValues, false);
        return;
    }
    controls_->setAvailable(Overlay::VertexValues, true);
    const Ext xv(state_.xv), yv(state_.yv);
    surface_->setBrushColor(colors::red);
    marker(xv, yv, 6);
    surface_->setBrushColor(colors::white);
    surface_->setFontColor(colors::red);
    surface_->setFontStyle(FontStyle::Bold);
    if (controls_->isOn(Overlay::VertexValues)) {
        // The vertex's x hangs on the label row itself, two pixels below the
        // labels of roots and points.
        const std::int32_t column = mapx(xv) + 2;
        surface_->textOut(column, xLabelRow(), labels_.format(state_.xv));
        if (state_.xv != 0) {
            const std::int32_t labelColumn = yLabelColumn();
            surface_->textOut(labelColumn, mapy(yv) - 2, labels_.format(state_.yv));
        }
        surface_->setPenColor(colors::maroon);
        surface_->setPenStyle(PenStyle::Dashed);
        guides(xv, yv);
    }
    restoreTextAndPen();
}

void GraphEngine::guides(Ext x, Ext y)
{
    // The point's x mapped before its y: see marker.
    const std::int32_t column = mapx(x);
    const std::int32_t row = mapy(y);
    const Ext zero(0);
    surface_->moveTo(column, row);
    surface_->lineTo(mapx(zero), row);
    surface_->moveTo(column, row);
    surface_->lineTo(column, mapy(zero));
}

void GraphEngine::restoreTextAndPen()
{
    surface_->setFontColor(colors::black);
    surface_->setFontStyle(FontStyle::Regular);
    surface_->setPenColor(colors::black);
    surface_->setPenStyle(PenStyle::Solid);
}

// ------------------------------------------------------------- user points

PointEntry GraphEngine::bodzadat(std::string_view xText)
{
    const std::optional<Ext> parsed = numbers_.parse(xText);
    // An empty text ends here as well.
    if (!parsed)
        return {PointEntry::Outcome::NotReadable, std::nullopt};
    const Ext x(*parsed);
    for (int number = 1; number <= store_.pointcount; ++number) {
        if (store_.slot(number).x == x)
            return {PointEntry::Outcome::AlreadyStored, std::nullopt};
    }
    const Ext y = ((x * Ext(state_.a)) * x + x * Ext(state_.b)) + Ext(state_.c);
    // A full store keeps the user's 40 points: the new point is only shown,
    // not stored. "Smaž body" starts a new set.
    if (store_.pointcount == PointStore::capacity)
        return {PointEntry::Outcome::StoreFull, y};
    ++store_.pointcount;
    store_.entries[static_cast<std::size_t>(store_.pointcount - 1)] = {x, y};
    return {PointEntry::Outcome::Stored, y};
}

void GraphEngine::deletePoints()
{
    store_.entries.fill(StoredPoint{});
    store_.pointcount = 0;
}

}  // namespace parabola::graph
