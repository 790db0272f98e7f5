// The program core driven by a sequence of the user's actions read from the
// input, one action per line in the actions' own text form ("type a \"1\"",
// "compute-from-coefficients", "box curve on", "stepper x-scale 3",
// "key enter-point"); a line that is no action is skipped. A fault is
// reported by the action and the next action goes on, as in the program.
// The point store never holds more than 40 points and an entry never lowers
// the count; no stored value is infinite or NaN; no redraw makes more drawing
// calls than the engine's limits allow; drawing the model changes nothing in
// it and gives the same drawing operations, with the same pen, brush and
// font, from a copy of the model; and the whole sequence replayed on a copy
// of the starting model gives the same model and the same picture; the
// model's text form reads back as the same model (every eighth run).
#include "modeltext.h"
#include "session.h"

#include "recordingsurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace parabola;
using namespace parabola::graph;
using namespace parabola::testsupport;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

constexpr int imageWidth = windowPictureSize.width;
constexpr int imageHeight = windowPictureSize.height;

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

// Keep an input's run time bounded: a redraw with the most ticks takes
// milliseconds, an equation operation microseconds.
constexpr int maxRedraws = 300;
constexpr int maxActions = 5000;
constexpr std::size_t maxTextLength = 24;

// The actions of the input: every line that is one, texts cut to a length
// that no field needs more of.
std::vector<session::Command> commandsOf(std::string_view bytes)
{
    std::vector<session::Command> commands;
    while (!bytes.empty() && commands.size() < static_cast<std::size_t>(maxActions)) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::optional<session::Command> command = session::decode(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!command)
            continue;
        if (auto* typed = std::get_if<session::act::TypeField>(&command->action))
            typed->text.resize(std::min(typed->text.size(), maxTextLength));
        if (auto* typed = std::get_if<session::act::TypeX>(&command->action))
            typed->text.resize(std::min(typed->text.size(), maxTextLength));
        commands.push_back(std::move(*command));
    }
    return commands;
}

void checkStoredValues(const session::Model& model)
{
    const PointStore& store = model.points;
    require(store.pointcount >= 0 && store.pointcount <= PointStore::capacity);
    for (const StoredPoint& point : store.entries)
        require(std::isfinite(point.x.value()) && std::isfinite(point.y.value()));
    const Viewport& view = model.view;
    for (const Ext value : {view.xmax, view.xmin, view.ymax, view.ymin, view.xmax0, view.xmin0, view.ymax0,
                            view.ymin0, view.kx, view.qx, view.ky, view.qy, view.stepx, view.stepy})
        require(std::isfinite(value.value()));
    const EquationState& state = model.equation;
    for (double value : {state.a, state.b, state.c, state.D, state.sqrtD, state.x1, state.x2, state.xv, state.yv})
        require(std::isfinite(value));
}

// The picture of the model, drawn on a fresh surface, as a hash.
std::uint64_t pictureOf(const session::Model& model)
{
    HashingSurface surface;
    session::draw(model, surface);
    return surface.hash();
}

bool entersPoint(const session::Command& command, const session::Model& model)
{
    return std::holds_alternative<session::act::EnterPoint>(command.action)
           || (std::holds_alternative<session::act::Back>(command.action) && model.windows.graph.pointEntryArmed);
}

void run(const std::vector<session::Command>& commands)
{
    // As after the main window's first computation with empty fields and
    // the first showing of the graph window.
    session::Model model;
    for (const session::Action& action :
         {session::Action{session::act::Start{}}, session::Action{session::act::ComputeFromCoefficients{}},
          session::Action{session::act::DrawGraph{}}})
        session::update(model, action);
    const session::Model start = model;
    std::size_t applied = 0;
    int redraws = 0;
    for (const session::Command& command : commands) {
        if (redraws >= maxRedraws)
            break;
        const bool graphShown = model.windows.isShown(session::Window::Graph);
        const bool entry = entersPoint(command, model);
        const std::int32_t before = model.points.pointcount;
        const session::Effects effects = session::update(model, command);
        ++applied;
        const std::int32_t after = model.points.pointcount;
        require(!(graphShown && entry) || (after >= before && after <= before + 1));
        checkStoredValues(model);
        const auto draws = std::count(effects.begin(), effects.end(), session::Effect::draw());
        redraws += static_cast<int>(draws);
        if (draws == 0)
            continue;
        // Drawing reads the model only: twice, and from a copy, the same.
        const session::Model drawn = model;
        const std::uint64_t picture = pictureOf(model);
        require(model == drawn);
        require(pictureOf(drawn) == picture);
    }
    session::Model replayed = start;
    for (std::size_t index = 0; index < applied; ++index)
        session::update(replayed, commands[index]);
    require(replayed == model);
    require(pictureOf(replayed) == pictureOf(model));
    // The model's text costs more than the run itself under the sanitizers:
    // every eighth run, the first of each included, so that a saved input
    // replayed alone is checked.
    static unsigned runs = 0;
    if (runs++ % 8 == 0) {
        const std::optional<session::Model> read = session::readModelText(session::modelText(model));
        require(read && *read == model);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    run(commandsOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
