// The page's way into the program core. The page keeps its own state (the
// group, the six field texts, the switches, the view, the points) and asks
// for it whole: pb_task replays that state into a fresh session (compute,
// draw, tick the switches, fix the view, enter the points) at the picture's
// size and returns the results, the faults, the spoken texts and the picture
// as one JSON object. Undo, links and a resized picture are then only another
// request. Every rule, default, fault and number text is the core's; text
// widths for the picture come from the browser (Module.measureText), so that
// labels land where the browser draws them.
//
// Strings go in and out as UTF-8; a returned pointer stays valid until the
// next call.
#include "session.h"
#include "spoken.h"
#include "svgsurface.h"

#include "equation.h"
#include "numbertext.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace parabola;
using session::Box;
using session::Effect;
using session::Effects;
using session::Field;
using session::Window;

}  // namespace

// The width of a text in a CSS font, as the page's canvas measures it; where
// the page gives no measure (node), an average character width.
EM_JS(int, pb_measure_text, (const char* font, int pixelSize, const char* text), {
    const measure = Module["measureText"];
    const string = UTF8ToString(text);
    if (measure)
        return measure(UTF8ToString(font), string) | 0;
    return Math.round(string.length * pixelSize * 0.55);
});

namespace {

struct WebFont {
    std::string family;
    int pixelSize;
    bool bold;
    std::string css() const { return (bold ? "bold " : "") + std::to_string(pixelSize) + "px " + family; }
    // Liberation Sans, the face the families fall back to here: ascent 0.905
    // and descent 0.212 of the size.
    int height() const { return static_cast<int>(std::lround(pixelSize * 1.117)); }
    int ascent() const { return static_cast<int>(std::lround(pixelSize * 0.905)); }
    int width(const std::string& text) const { return pb_measure_text(css().c_str(), pixelSize, text.c_str()); }
};

WebFont surfaceFont(const graph::Font& font)
{
    return {graph::svgFontFamily, graph::SvgSurface::pixelSize(font.size), font.style == graph::FontStyle::Bold};
}

graph::TextMetrics browserMetrics()
{
    return {[](const graph::Font& font, const std::string& text) {
                const WebFont web = surfaceFont(font);
                return graph::Size{web.width(text), web.height()};
            },
            [](const graph::Font& font) { return surfaceFont(font).ascent(); }};
}

// How a field's text reads, by the command line's never-guess rules: a
// text the desktop window would replace by a default, or a zero leading
// coefficient, is refused with the command line's Czech message. Either
// decimal mark is read.
enum class Reading { Number, Missing, NotANumber, OutOfRange, ZeroLeading };

std::string withComma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Number text as the program writes it: such a text without a value is out
// of range, not unreadable.
bool looksLikeNumber(std::string_view text)
{
    std::size_t at = 0;
    const auto skip = [&](auto is) {
        const std::size_t from = at;
        while (at < text.size() && is(text[at]))
            ++at;
        return at - from;
    };
    const auto digit = [](char character) { return character >= '0' && character <= '9'; };
    skip([](char character) { return character == ' '; });
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = skip(digit);
    if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
        ++at;
        digits += skip(digit);
    } else if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (skip(digit) == 0)
            return false;
    }
    skip([](char character) { return character == ' '; });
    return at == text.size();
}

Reading readField(const NumberText& numbers, const std::string& given, bool leading)
{
    if (given.find_first_not_of(' ') == std::string::npos)
        return Reading::Missing;
    const std::string text = withComma(given);
    const std::optional<Ext> value = numbers.parse(text);
    if (!value)
        return looksLikeNumber(given) ? Reading::OutOfRange : Reading::NotANumber;
    if (leading && fitsIn64Bits(*value) && narrow(*value) == 0)
        return Reading::ZeroLeading;
    return normalizefield(numbers, text, leading).text == text ? Reading::Number : Reading::OutOfRange;
}

std::string readingMessage(Reading reading, const std::string& text)
{
    switch (reading) {
    case Reading::NotANumber:
        return "„" + text + "“ není číslo";
    case Reading::OutOfRange:
        return "„" + text + "“ je mimo rozsah čísel";
    case Reading::ZeroLeading:
        return "„" + text + "“: parabola potřebuje a ≠ 0";
    case Reading::Number:
    case Reading::Missing:
        break;
    }
    return {};
}

// What the page asks for: one "key=value" per line.
struct Task {
    bool fromRoots = false;
    std::array<std::string, session::fieldCount> fields;
    std::vector<Box> boxes;
    std::optional<session::Range> xRange, yRange;
    std::vector<std::string> points;
    int width = 1002, height = 641;
};

Task readTask(std::string_view request)
{
    Task task;
    while (!request.empty()) {
        const std::size_t end = std::min(request.find('\n'), request.size());
        const std::string_view line = request.substr(0, end);
        request.remove_prefix(std::min(end + 1, request.size()));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string value(line.substr(equals + 1));
        if (key == "group") {
            task.fromRoots = value == "roots";
        } else if (key.size() == 6 && key.substr(0, 5) == "field" && key[5] >= '0' && key[5] < '6') {
            task.fields[static_cast<std::size_t>(key[5] - '0')] = value;
        } else if (key == "box") {
            const int box = std::atoi(value.c_str());
            if (box >= 0 && static_cast<std::size_t>(box) < session::boxCount && box != static_cast<int>(Box::Table))
                task.boxes.push_back(static_cast<Box>(box));
        } else if (key == "range") {
            double bounds[4];
            if (std::sscanf(value.c_str(), "%lf %lf %lf %lf", &bounds[0], &bounds[1], &bounds[2], &bounds[3]) == 4
                && std::isfinite(bounds[0]) && std::isfinite(bounds[1]) && std::isfinite(bounds[2])
                && std::isfinite(bounds[3]) && bounds[0] < bounds[1] && bounds[2] < bounds[3]) {
                task.xRange = session::Range{Ext(bounds[0]), Ext(bounds[1])};
                task.yRange = session::Range{Ext(bounds[2]), Ext(bounds[3])};
            }
        } else if (key == "point") {
            task.points.push_back(value);
        } else if (key == "size") {
            int width = 0, height = 0;
            if (std::sscanf(value.c_str(), "%d %d", &width, &height) == 2) {
                task.width = std::clamp(width, 40, 4000);
                task.height = std::clamp(height, 40, 4000);
            }
        }
    }
    return task;
}

std::string firstReport(const Effects& effects)
{
    for (const Effect& effect : effects) {
        if (effect.kind == Effect::Kind::Report)
            return session::errorBoxText(effect.message);
    }
    return {};
}

double toDouble(Ext value) { return fitsIn64Bits(value) ? narrow(value) : 0.0; }

std::string returned;

void appendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char character : text) {
        switch (character) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
                out += escape;
            } else {
                out += character;
            }
        }
    }
    out += '"';
}

// A JSON object written member by member.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    ~Object() { out_ += '}'; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string& key(const char* name)
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        appendString(out_, name);
        out_ += ':';
        return out_;
    }
    void text(const char* name, std::string_view value) { appendString(key(name), value); }
    void flag(const char* name, bool value) { key(name) += value ? "true" : "false"; }
    void number(const char* name, long long value) { key(name) += std::to_string(value); }
    template <typename List, typename Each>
    void list(const char* name, const List& items, Each each)
    {
        std::string& out = key(name);
        out += '[';
        bool firstItem = true;
        for (const auto& item : items) {
            if (!firstItem)
                out += ',';
            firstItem = false;
            each(out, item);
        }
        out += ']';
    }

private:
    std::string& out_;
    bool first_ = true;
};

void appendNumber(std::string& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", std::isfinite(value) ? value : 0.0);
    out += text;
}

// The task replayed into a fresh session, written as JSON.
void solve(const Task& task, std::string& out)
{
    graph::SvgSurface surface(task.width, task.height, browserMetrics());
    session::Session session(NumberText(","), surface);
    session.start();
    const NumberText& numbers = session.numbers();

    Object root(out);
    // Each field of the group that is computed, read by the number grammar.
    const std::size_t first = task.fromRoots ? 0 : 3;
    bool readable = true;
    root.list("readings", std::array<std::size_t, 3>{first, first + 1, first + 2},
              [&](std::string& to, std::size_t index) {
                  const bool leading = index == 2 || index == 3;
                  const Reading reading = readField(numbers, task.fields[index], leading);
                  readable = readable && reading == Reading::Number;
                  Object field(to);
                  field.number("field", static_cast<long long>(index));
                  field.flag("missing", reading == Reading::Missing);
                  field.text("message", readingMessage(reading, task.fields[index]));
              });
    root.flag("computed", readable);
    if (!readable)
        return;

    for (std::size_t index = first; index < first + 3; ++index)
        session.typeField(static_cast<Field>(index), withComma(task.fields[index]));
    const std::string fault =
        firstReport(task.fromRoots ? session.computeFromRoots() : session.computeFromCoefficients());
    root.text("fault", fault);
    if (!fault.empty())
        return;
    {
        const session::MainWindowState& main = session.state().main;
        const session::SpokenResults spoken = session::spokenResults(main);
        Object results(root.key("results"));
        results.text("vertexX", main.vertexX);
        results.text("vertexY", main.vertexY);
        results.text("relation", main.relation);
        results.text("discriminantValue", main.discriminantValue);
        results.text("radicalSign", main.radicalSign);
        results.text("radicalText", main.radicalText);
        results.text("root1", main.root1);
        results.text("root2", main.root2);
        results.text("coefficient", main.coefficient);
        results.text("exponent", main.exponent);
        results.text("tail", main.tail);
        results.text("spokenVertexX", spoken.vertexX);
        results.text("spokenVertexY", spoken.vertexY);
        results.text("spokenDiscriminant", spoken.discriminant);
        results.text("spokenRoot1", spoken.root1);
        results.text("spokenRoot2", spoken.root2);
        results.text("spokenEquation", spoken.equation);
    }

    // The graph: drawn, the switches as the page has them, the page's view,
    // then the points in the order they were entered.
    std::string drawFault = firstReport(session.drawGraph());
    const auto note = [&drawFault](const Effects& effects) {
        if (drawFault.empty())
            drawFault = firstReport(effects);
    };
    for (std::size_t box = 0; box < session::boxCount; ++box) {
        const bool wanted = std::find(task.boxes.begin(), task.boxes.end(), static_cast<Box>(box)) != task.boxes.end();
        if (static_cast<Box>(box) != Box::Table && session.state().graph.isChecked(static_cast<Box>(box)) != wanted)
            note(session.setBox(static_cast<Box>(box), wanted));
    }
    if (task.xRange)
        note(session.showRange(task.xRange, task.yRange));
    // Each of the page's points as the core took it: x and y as the table
    // writes them, or why it was not stored.
    const graph::PointStore& store = session.points();
    std::vector<std::array<std::string, 3>> points;
    for (const std::string& point : task.points) {
        const std::string text = withComma(point);
        if (!numbers.parse(text)) {
            points.push_back(
                {point, "", readingMessage(looksLikeNumber(point) ? Reading::OutOfRange : Reading::NotANumber, point)});
            continue;
        }
        const int before = store.pointcount;
        session.typeX(text);
        note(session.enterPoint());
        if (store.pointcount > before)
            points.push_back(
                {numbers.format(store.slot(store.pointcount).x), numbers.format(store.slot(store.pointcount).y), ""});
        else if (store.pointcount == graph::PointStore::capacity)
            points.push_back({point, session.state().graph.newPointY, "víc než 40 bodů graf neukáže"});
        else
            points.push_back({point, "", "tento bod už je zadaný"});
    }

    const session::GraphWindowState& graph = session.state().graph;
    root.text("drawFault", drawFault);
    root.text("caption", session::captionText(graph.caption));
    root.text("spokenCaption", session::spokenFormula(session::captionText(graph.caption)));
    {
        Object panel(root.key("panel"));
        panel.text("name", graph.panel.name);
        panel.text("value", graph.panel.value);
        panel.text("radicalSign", graph.panel.radicalSign);
        panel.text("radicalName", graph.panel.radicalName);
        panel.text("root", graph.panel.root);
        panel.text("spoken", session::spokenPanel(graph.panel));
    }
    root.list("enabled", graph.enabled, [](std::string& to, bool value) { to += value ? "true" : "false"; });
    root.list("points", points, [](std::string& to, const std::array<std::string, 3>& point) {
        to += '[';
        appendString(to, point[0]);
        to += ',';
        appendString(to, point[1]);
        to += ',';
        appendString(to, point[2]);
        to += ']';
    });
    {
        // The visible ranges, for the page's zoom and drag.
        const graph::Viewport& view = session.engine().viewport();
        Object range(root.key("view"));
        appendNumber(range.key("xmin"), toDouble(view.xmin));
        appendNumber(range.key("xmax"), toDouble(view.xmax));
        appendNumber(range.key("ymin"), toDouble(view.ymin));
        appendNumber(range.key("ymax"), toDouble(view.ymax));
    }
    root.text("description", session::pictureDescription(session));
    std::string svg = surface.svg();
    svg.erase(0, svg.find("<svg"));
    root.text("picture", svg);
}

}  // namespace

extern "C" {

// The page's state in, the results and the picture out (see the top).
EMSCRIPTEN_KEEPALIVE const char* pb_task(const char* request)
{
    returned.clear();
    solve(readTask(request), returned);
    return returned.c_str();
}

}  // extern "C"
