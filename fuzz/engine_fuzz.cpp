// The graph engine driven by a sequence of the graph window's actions read
// from the input. Only an arithmetic fault may end an action; the next one
// goes on, as in the program. The point store never holds more than 40
// points and an entry never lowers the count; no stored value is infinite or
// NaN; no redraw makes more drawing calls than the engine's limits allow; and
// every redraw drawn again onto another surface (a saved or printed copy)
// gives the same drawing operations, with the same pen, brush and font, and
// leaves the equation, the viewport and the ticks as the redraw left them.
//
// The input is text, one action per letter; other bytes are skipped. A
// decimal count before the letter repeats the action (at most 200 times).
//   c<a>;<b>;<c>\n     the main window's "from coefficients" on three texts
//   r<x1>;<x2>;<a>\n   the main window's "from roots"
//                      (a text "#n" is the n-th of the fixed texts below)
//   s                  showing the graph window: points emptied, automatic range, redraw
//   k<n>               a click on CheckBox<n> (1..7), with the redraws of its handler
//   +<n>, -<n>         a click up or down on UpDown<n> (1..4): zoom mode, redraw
//   =<n><position>     UpDown<n> set to a position (clamped to its range): zoom mode, redraw
//   z                  "Uprav souř.": every stepper to 0, automatic range, redraw
//   p<text>\n          "Zadej bod:" with the X field's text, then redraw
//   d                  "Smaž body": the store emptied, then redraw
#include "engine.h"
#include "recordingsurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace parabola;
using namespace parabola::graph;
using namespace parabola::testsupport;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

constexpr int imageWidth = 1002;
constexpr int imageHeight = 641;

// Drawing calls one redraw may make, from the engine's own limits:
// - background, two axes and the curve: 1 + 2 + (imageWidth + 2), the curve
//   having one segment per column from -1 to imageWidth;
// - per side of each axis at most maxTicksPerSide + 1 ticks: a side that
//   needs maxTicksPerSide steps to reach its bound is refused up front, and
//   the loop stops at the first tick past the bound; one more for rounding of
//   the running position;
// - per side at most as many labels as ticks plus one (the "0"): labels
//   advance by one, five or ten steps towards the same bound;
// - the points: 40 markers, and per point two labels and two guides;
// - intersections: three markers, three labels; the vertex: a marker, two
//   labels, two guides.
constexpr std::int64_t ticksPerSide = static_cast<std::int64_t>(maxTicksPerSide) + 2;
constexpr std::int64_t maxCallsPerRedraw = (1 + 2 + (imageWidth + 2)) + 4 * ticksPerSide + 4 * (ticksPerSide + 1)
                                           + PointStore::capacity * (1 + 2 + 2) + (3 + 3) + (1 + 2 + 2);

// Counts drawing calls and keeps a hash of them with the pen, brush and font
// of each, drawing nothing, so that a redraw with many ticks stays cheap and
// two redraws compare by their hashes; stops the run as soon as one redraw
// goes over the bound.
class HashingSurface final : public Surface {
public:
    int width() const override { return imageWidth; }
    int height() const override { return imageHeight; }
    Size textExtent(const std::string& text) const override { return simpleTextExtent(font(), text); }

    void startRedraw()
    {
        calls_ = 0;
        hash_ = fnvOffset;
    }
    std::uint64_t hash() const { return hash_; }

protected:
    void paintRect(int left, int top, int right, int bottom) override { record(1, {left, top}, {right, bottom}); }
    void paintLine(Point from, Point to) override { record(2, from, to); }
    void paintEllipse(Point corner1, Point corner2) override { record(3, corner1, corner2); }
    void paintText(Point topLeft, const std::string& text, Size extent) override
    {
        record(4, topLeft, {extent.width, extent.height});
        for (const char byte : text)
            mix(static_cast<unsigned char>(byte));
    }

private:
    static constexpr std::uint64_t fnvOffset = 14695981039346656037u;

    // FNV-1a over the values' bytes.
    void mix(std::uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8) {
            hash_ ^= (value >> shift) & 0xFF;
            hash_ *= 1099511628211u;
        }
    }
    void mix(Color color) { mix(std::uint64_t{color.red} << 16 | std::uint64_t{color.green} << 8 | color.blue); }

    void record(int kind, Point first, Point second)
    {
        require(++calls_ <= maxCallsPerRedraw);
        mix(static_cast<std::uint64_t>(kind));
        for (const int value : {first.x, first.y, second.x, second.y, pen().width, font().size})
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        mix(pen().color);
        mix(static_cast<std::uint64_t>(pen().style));
        mix(brush());
        mix(font().color);
        mix(static_cast<std::uint64_t>(font().style));
    }

    std::int64_t calls_ = 0;
    std::uint64_t hash_ = fnvOffset;
};

// Texts that reached faults and long redraws before, hard to find by chance.
constexpr std::array<const char*, 10> fixedTexts = {"1E18", "-1E8", "1E16", "0,5",   "148323970",
                                                    "-1",   "1E-8", "1E15", "1E300", "-0,01"};
constexpr std::size_t maxTextLength = 24;
constexpr int maxRepeat = 200;
// Keep an input's run time bounded: a redraw with the most ticks takes
// milliseconds, an equation operation microseconds.
constexpr int maxRedraws = 300;
constexpr int maxActions = 5000;

class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return bytes_.empty(); }
    bool nextIsDigit() const { return !done() && bytes_.front() >= '0' && bytes_.front() <= '9'; }
    bool skip(char ch)
    {
        if (done() || bytes_.front() != ch)
            return false;
        bytes_.remove_prefix(1);
        return true;
    }
    unsigned char next()
    {
        if (done())
            return 0;
        const auto byte = static_cast<unsigned char>(bytes_.front());
        bytes_.remove_prefix(1);
        return byte;
    }
    int number(int limit)
    {
        int value = 0;
        while (nextIsDigit())
            value = std::min(limit, value * 10 + (next() - '0'));
        return value;
    }
    // The rest of the line, without the line break.
    std::string_view line()
    {
        const std::size_t end = std::min(bytes_.find('\n'), bytes_.size());
        const std::string_view text = bytes_.substr(0, end);
        bytes_.remove_prefix(std::min(end + 1, bytes_.size()));
        return text;
    }

private:
    std::string_view bytes_;
};

std::string fieldText(std::string_view text)
{
    if (text.size() == 2 && text[0] == '#' && text[1] >= '0' && text[1] <= '9')
        return fixedTexts[static_cast<std::size_t>(text[1] - '0')];
    return std::string(text.substr(0, maxTextLength));
}

FieldTexts fieldTexts(std::string_view line)
{
    FieldTexts texts;
    for (std::string& text : texts) {
        const std::size_t end = std::min(line.find(';'), line.size());
        text = fieldText(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return texts;
}

// The graph window's check boxes 1 to 7 and steppers 1 to 4, by the numbers
// the input names them with.
Overlay checkBox(int number)
{
    const Overlay boxes[] = {Overlay::Intersections, Overlay::Vertex, Overlay::IntersectionValues,
                             Overlay::VertexValues,  Overlay::Curve,  Overlay::PointMarkers,
                             Overlay::PointValues};
    return boxes[number - 1];
}

Zoom upDown(int number)
{
    const Zoom steppers[] = {Zoom::YScale, Zoom::XScale, Zoom::YShift, Zoom::XShift};
    return steppers[number - 1];
}

// Equal to the last bit: a negative zero is not a zero here.
bool sameBits(Ext left, Ext right)
{
    const Float80 one = asFloat80(left.raw()), other = asFloat80(right.raw());
    return one.signAndExponent() == other.signAndExponent() && one.significand() == other.significand();
}

bool sameBits(double left, double right) { return std::memcmp(&left, &right, sizeof left) == 0; }

bool sameEquation(const EquationState& left, const EquationState& right)
{
    for (const auto field :
         {&EquationState::a, &EquationState::b, &EquationState::c, &EquationState::D, &EquationState::sqrtD,
          &EquationState::x1, &EquationState::x2, &EquationState::xv, &EquationState::yv}) {
        if (!sameBits(left.*field, right.*field))
            return false;
    }
    return left.texta == right.texta && left.textb == right.textb && left.signb == right.signb
           && left.signc == right.signc;
}

std::int16_t lowestPosition(Zoom stepper) { return stepper == Zoom::YScale || stepper == Zoom::XScale ? -19 : -100; }
constexpr std::int16_t highestPosition = 100;

class Session {
public:
    Session() : engine_(state_, points_, numbers(), surface_, controls_)
    {
        // As after the main window's first computation with empty fields and
        // the first showing of the graph window.
        fromcoefficients(state_, numbers(), {"", "", ""});
        surface_.setFontSize(12);
        controls_.turn(Overlay::PointMarkers);
        controls_.setAvailable(Overlay::IntersectionValues, false);
        controls_.setAvailable(Overlay::VertexValues, false);
        show();
    }

    bool step(Input& input);

private:
    static const NumberText& numbers()
    {
        static const NumberText czech(",");
        return czech;
    }

    template <typename Action>
    void guarded(Action action)
    {
        try {
            action();
        } catch (const ArithmeticFault&) {
        }
        checkStoredValues();
    }

    bool exhausted() const { return actions_ >= maxActions || redraws_ >= maxRedraws; }

    void redraw()
    {
        if (redraws_ >= maxRedraws)
            return;
        ++redraws_;
        surface_.startRedraw();
        guarded([&] { engine_.vykresli(); });
        checkCopy();
    }

    // The redraw just made, drawn again as a copy: the same operations, and
    // nothing of the engine's, the equation's, the points' or the check
    // boxes' state changed by it.
    void checkCopy()
    {
        const EquationState equation = state_;
        const PointStore points = points_;
        const Viewport view = engine_.viewport();
        const TickState ticks = engine_.ticks();
        const bool available[] = {controls_.isAvailable(Overlay::IntersectionValues),
                                  controls_.isAvailable(Overlay::VertexValues)};
        copy_.startRedraw();
        engine_.redrawOn(copy_);
        require(copy_.hash() == surface_.hash());
        require(sameEquation(state_, equation));
        require(points_.pointcount == points.pointcount);
        for (std::size_t slot = 0; slot < PointStore::capacity; ++slot)
            require(sameBits(points_.entries[slot].x, points.entries[slot].x)
                    && sameBits(points_.entries[slot].y, points.entries[slot].y));
        require(controls_.isAvailable(Overlay::IntersectionValues) == available[0]
                && controls_.isAvailable(Overlay::VertexValues) == available[1]);
        const Viewport& after = engine_.viewport();
        for (const auto field : {&Viewport::xmax, &Viewport::xmin, &Viewport::ymax, &Viewport::ymin, &Viewport::xmax0,
                                 &Viewport::xmin0, &Viewport::ymax0, &Viewport::ymin0, &Viewport::kx, &Viewport::qx,
                                 &Viewport::ky, &Viewport::qy, &Viewport::stepx, &Viewport::stepy})
            require(sameBits(after.*field, view.*field));
        require(after.zoommode == view.zoommode);
        require(engine_.ticks().expx == ticks.expx && engine_.ticks().expy == ticks.expy
                && engine_.ticks().tickdivisor == ticks.tickdivisor);
    }

    void show()
    {
        engine_.emptyPoints();
        engine_.setZoomMode(0);
        redraw();
    }

    void toggle(Overlay box)
    {
        // A disabled box takes no click.
        if (!controls_.isAvailable(box))
            return;
        controls_.turn(box, !controls_.isOn(box));
        // Unticking the markers unticks their labels, whose handler redraws.
        if (box == Overlay::PointMarkers && !controls_.isOn(box) && controls_.isOn(Overlay::PointValues)) {
            controls_.turn(Overlay::PointValues, false);
            redraw();
        }
        redraw();
    }

    void setPosition(Zoom stepper, int position)
    {
        controls_.setPosition(
            stepper, static_cast<std::int16_t>(std::clamp<int>(position, lowestPosition(stepper), highestPosition)));
        engine_.setZoomMode(1);
        redraw();
    }

    void click(Zoom stepper, int direction)
    {
        const int position = controls_.position(stepper);
        const int next = std::clamp<int>(position + direction, lowestPosition(stepper), highestPosition);
        // A stepper at the end of its range does not click.
        if (next != position)
            setPosition(stepper, next);
    }

    void resetZoom()
    {
        for (Zoom stepper : {Zoom::YScale, Zoom::XScale, Zoom::YShift, Zoom::XShift})
            controls_.setPosition(stepper, 0);
        engine_.setZoomMode(0);
        redraw();
    }

    void enterPoint(const std::string& text)
    {
        const std::int32_t before = engine_.points().pointcount;
        guarded([&] { engine_.bodzadat(text); });
        const std::int32_t after = engine_.points().pointcount;
        require(after >= before && after <= before + 1);
        redraw();
    }

    void deletePoints()
    {
        guarded([&] { engine_.deletePoints(); });
        require(engine_.points().pointcount == 0);
        redraw();
    }

    void checkStoredValues() const
    {
        const PointStore& store = engine_.points();
        require(store.pointcount >= 0 && store.pointcount <= PointStore::capacity);
        for (const StoredPoint& point : store.entries)
            require(std::isfinite(point.x.value()) && std::isfinite(point.y.value()));
        const Viewport& view = engine_.viewport();
        for (const Ext value : {view.xmax, view.xmin, view.ymax, view.ymin, view.xmax0, view.xmin0, view.ymax0,
                                view.ymin0, view.kx, view.qx, view.ky, view.qy, view.stepx, view.stepy})
            require(std::isfinite(value.value()));
        for (double value :
             {state_.a, state_.b, state_.c, state_.D, state_.sqrtD, state_.x1, state_.x2, state_.xv, state_.yv})
            require(std::isfinite(value));
    }

    EquationState state_;
    PointStore points_;
    HashingSurface surface_;
    HashingSurface copy_;
    ControlValues controls_;
    GraphEngine engine_;
    int actions_ = 0;
    int redraws_ = 0;
};

bool Session::step(Input& input)
{
    const int repeat = input.nextIsDigit() ? std::max(1, input.number(maxRepeat)) : 1;
    const unsigned char letter = input.next();
    // Arguments are read once; the action is repeated.
    FieldTexts texts;
    std::string text;
    int argument = 0;
    int position = 0;
    switch (letter) {
    case 'c':
    case 'r':
        texts = fieldTexts(input.line());
        break;
    case 'p':
        text = fieldText(input.line());
        break;
    case 'k':
        argument = input.next() % 7 + 1;  // '1'..'7' give 1..7
        break;
    case '+':
    case '-':
        argument = (input.next() + 3) % 4 + 1;  // '1'..'4' give 1..4
        break;
    case '=': {
        argument = (input.next() + 3) % 4 + 1;
        const bool negative = input.skip('-');
        position = negative ? -input.number(1000) : input.number(1000);
        break;
    }
    case 's':
    case 'z':
    case 'd':
        break;
    default:
        return !input.done();
    }
    for (int round = 0; round < repeat && !exhausted(); ++round) {
        ++actions_;
        switch (letter) {
        case 'c':
            guarded([&] { fromcoefficients(state_, numbers(), texts); });
            break;
        case 'r':
            guarded([&] { fromroots(state_, numbers(), texts); });
            break;
        case 's':
            show();
            break;
        case 'k':
            toggle(checkBox(argument));
            break;
        case '+':
        case '-':
            click(upDown(argument), letter == '+' ? 1 : -1);
            break;
        case '=':
            setPosition(upDown(argument), position);
            break;
        case 'z':
            resetZoom();
            break;
        case 'p':
            enterPoint(text);
            break;
        case 'd':
            deletePoints();
            break;
        }
    }
    return !input.done() && !exhausted();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(std::string_view(reinterpret_cast<const char*>(data), size));
    Session session;
    while (session.step(input)) {
    }
    return 0;
}
