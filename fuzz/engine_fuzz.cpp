// The program core driven by a sequence of the user's actions read from the
// input: the main window's computations and the graph window's check boxes,
// steppers, buttons and point entry, through the session's own transitions.
// A fault is reported by the transition and the next action goes on, as in
// the program. The point store never holds more than 40 points and an entry
// never lowers the count; no stored value is infinite or NaN; no redraw makes
// more drawing calls than the engine's limits allow; and the last redraw of
// every action drawn again onto another surface (a saved or printed copy)
// gives the same drawing operations, with the same pen, brush and font, and
// leaves the equation, the points, the viewport, the ticks and the check
// boxes as the redraw left them.
//
// The input is text, one action per letter; other bytes are skipped. A
// decimal count before the letter repeats the action (at most 200 times).
//   c<a>;<b>;<c>\n     leave the graph window if it shows, "Vypočítej" of the
//                      coefficients on three texts, then "Kresli graf"
//   r<x1>;<x2>;<a>\n   the same with the roots
//                      (a text "#n" is the n-th of the fixed texts below)
//   s                  leave the graph window if it shows, then "Kresli graf"
//   k<n>               a click on check box <n> (1..7)
//   t, q               a click on "tabulka", on "Diskr.:"
//   +<n>, -<n>         a click up or down on stepper <n> (1..4)
//   =<n><position>     stepper <n> moved to a position (clamped to its range)
//   z                  "Uprav souř."
//   p<text>\n          "Zadej bod:" with the X field's text
//   a<text>\n          a click into the X field, the text typed, then Enter
//                      (which clicks "Zpět", armed)
//   m                  the pointer over "Zpět", which disarms the X field
//   b                  a click on "Zpět"
//   e                  Enter, which runs "Zpět" as the default button
//   x                  the graph window closed by its frame
//   d                  "Smaž body"
#include "session.h"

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

    void redrawStarts() override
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
session::Box checkBox(int number) { return static_cast<session::Box>(number - 1); }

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

class Run {
public:
    Run() : session_(NumberText(","), surface_)
    {
        // As after the main window's first computation with empty fields and
        // the first showing of the graph window.
        act(session_.start());
        act(session_.computeFromCoefficients());
        act(session_.drawGraph());
    }

    bool step(Input& input);

private:
    bool exhausted() const { return actions_ >= maxActions || redraws_ >= maxRedraws; }
    bool graphShown() const { return session_.state().isShown(session::Window::Graph); }

    // One transition done: its redraws counted, the store and the values
    // checked, and its last redraw drawn again.
    void act(const session::Effects& effects)
    {
        const auto redraws = std::count(effects.begin(), effects.end(), session::Effect::redrawn());
        redraws_ += static_cast<int>(redraws);
        checkStoredValues();
        if (redraws > 0)
            checkCopy();
    }

    // The last redraw, drawn again as a copy: the same operations, and
    // nothing of the engine's, the equation's, the points' or the check
    // boxes' state changed by it.
    void checkCopy()
    {
        GraphEngine& engine = session_.engine();
        const EquationState equation = session_.equation();
        const PointStore points = session_.points();
        const Viewport view = engine.viewport();
        const TickState ticks = engine.ticks();
        const session::GraphWindowState boxes = session_.state().graph;
        engine.redrawOn(copy_);
        require(copy_.hash() == surface_.hash());
        require(sameEquation(session_.equation(), equation));
        require(session_.points().pointcount == points.pointcount);
        for (std::size_t slot = 0; slot < PointStore::capacity; ++slot)
            require(sameBits(session_.points().entries[slot].x, points.entries[slot].x)
                    && sameBits(session_.points().entries[slot].y, points.entries[slot].y));
        require(session_.state().graph.checked == boxes.checked && session_.state().graph.enabled == boxes.enabled);
        const Viewport& after = engine.viewport();
        for (const auto field : {&Viewport::xmax, &Viewport::xmin, &Viewport::ymax, &Viewport::ymin, &Viewport::xmax0,
                                 &Viewport::xmin0, &Viewport::ymax0, &Viewport::ymin0, &Viewport::kx, &Viewport::qx,
                                 &Viewport::ky, &Viewport::qy, &Viewport::stepx, &Viewport::stepy})
            require(sameBits(after.*field, view.*field));
        require(after.zoommode == view.zoommode);
        require(engine.ticks().expx == ticks.expx && engine.ticks().expy == ticks.expy
                && engine.ticks().tickdivisor == ticks.tickdivisor);
    }

    void leaveGraph()
    {
        if (graphShown())
            act(session_.closeGraphWindow());
    }

    void compute(bool fromRoots, const FieldTexts& texts)
    {
        leaveGraph();
        const session::Field first = fromRoots ? session::Field::RootX1 : session::Field::A;
        for (std::size_t index = 0; index < texts.size(); ++index)
            session_.typeField(static_cast<session::Field>(static_cast<std::size_t>(first) + index), texts[index]);
        act(fromRoots ? session_.computeFromRoots() : session_.computeFromCoefficients());
        act(session_.drawGraph());
    }

    void enterPoint(const std::string& text, bool armed)
    {
        const std::int32_t before = session_.points().pointcount;
        const bool shown = graphShown();
        if (armed) {
            act(session_.armPointEntry());
            session_.typeX(text);
            act(session_.back());
        } else {
            session_.typeX(text);
            act(session_.enterPoint());
        }
        const std::int32_t after = session_.points().pointcount;
        require(!shown || (after >= before && after <= before + 1));
    }

    void checkStoredValues() const
    {
        const PointStore& store = session_.points();
        require(store.pointcount >= 0 && store.pointcount <= PointStore::capacity);
        for (const StoredPoint& point : store.entries)
            require(std::isfinite(point.x.value()) && std::isfinite(point.y.value()));
        const Viewport& view = session_.engine().viewport();
        for (const Ext value : {view.xmax, view.xmin, view.ymax, view.ymin, view.xmax0, view.xmin0, view.ymax0,
                                view.ymin0, view.kx, view.qx, view.ky, view.qy, view.stepx, view.stepy})
            require(std::isfinite(value.value()));
        const EquationState& state = session_.equation();
        for (double value : {state.a, state.b, state.c, state.D, state.sqrtD, state.x1, state.x2, state.xv, state.yv})
            require(std::isfinite(value));
    }

    HashingSurface surface_;
    HashingSurface copy_;
    session::Session session_;
    int actions_ = 0;
    int redraws_ = 0;
};

bool Run::step(Input& input)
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
    case 'a':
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
    case 't':
    case 'q':
    case 'm':
    case 'b':
    case 'e':
    case 'x':
        break;
    default:
        return !input.done();
    }
    for (int round = 0; round < repeat && !exhausted(); ++round) {
        ++actions_;
        const session::GraphWindowState& graph = session_.state().graph;
        switch (letter) {
        case 'c':
        case 'r':
            compute(letter == 'r', texts);
            break;
        case 's':
            leaveGraph();
            act(session_.drawGraph());
            break;
        case 'k':
        case 't':
        case 'q': {
            const session::Box box = letter == 'k'   ? checkBox(argument)
                                     : letter == 't' ? session::Box::Table
                                                     : session::Box::Discriminant;
            act(session_.setBox(box, !graph.isChecked(box)));
            break;
        }
        case '+':
        case '-':
            act(session_.moveStepper(upDown(argument), graph.position(upDown(argument)) + (letter == '+' ? 1 : -1)));
            break;
        case '=':
            act(session_.moveStepper(upDown(argument), position));
            break;
        case 'z':
            act(session_.resetView());
            break;
        case 'p':
        case 'a':
            enterPoint(text, letter == 'a');
            break;
        case 'm':
            act(session_.pointerOverBack());
            break;
        case 'b':
            act(session_.clickBack());
            break;
        case 'e':
            act(session_.back());
            break;
        case 'x':
            act(session_.closeGraphWindow());
            break;
        case 'd':
            act(session_.deletePoints());
            require(!graphShown() || session_.points().pointcount == 0);
            break;
        }
    }
    return !input.done() && !exhausted();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(std::string_view(reinterpret_cast<const char*>(data), size));
    Run run;
    while (run.step(input)) {
    }
    return 0;
}
