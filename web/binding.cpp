// The page's way into the program core. The page keeps its own state (the
// group, the six field texts, the switches, the view, the points) and asks
// for it whole, as the core's actions in their text form (action.h), one a
// line, after a line "size W H" for the picture: pb_task replays them into a
// fresh model at that size and returns the readings of the typed texts, the
// results or the fault, the points, the spoken texts and the picture as one
// JSON object. Undo, links and a resized picture are then only another
// request. A typed text is taken only as the number grammar reads it
// (numberreading.h): a refused one stops the replay there, so nothing is
// computed from it. Every rule, default, fault and number text is the core's;
// text widths for the picture come from the browser (Module.measureText), so
// that labels land where the browser draws them.
//
// Strings go in and out as UTF-8; a returned pointer stays valid until the
// next call.
#include "action.h"
#include "browserfonts.h"
#include "json.h"
#include "picturelayout.h"
#include "session.h"
#include "working.h"
#include "spoken.h"
#include "svgsurface.h"

#include "numberreading.h"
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
using web::appendString;
using web::browserMetrics;
using web::Object;
using web::WebFont;

// A label laid over the picture, in the face of the picture's own texts.
WebFont labelFont(const session::PictureLabelStyle& style, int characterHeight)
{
    return {graph::svgFontFamily, characterHeight, style.style == graph::FontStyle::Bold};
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

void appendNumber(std::string& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", std::isfinite(value) ? value : 0.0);
    out += text;
}

// The field's name in the actions' text form, as the page knows its fields.
const char* fieldName(Field field)
{
    static constexpr const char* names[] = {"x1", "x2", "roots-a", "a", "b", "c"};
    return names[static_cast<std::size_t>(field)];
}

// What became of a typed x: the point as the table writes it, or why not.
struct PointOutcome {
    std::string x, y, note;
};

// The actions replayed into a fresh model, written as JSON.
void solve(std::string_view request, std::string& out)
{
    session::Model model(NumberText(","));
    std::vector<session::Command> commands;
    while (!request.empty()) {
        const std::size_t end = std::min(request.find('\n'), request.size());
        const std::string_view line = request.substr(0, end);
        request.remove_prefix(std::min(end + 1, request.size()));
        int width = 0, height = 0;
        if (line.substr(0, 5) == "size "
            && std::sscanf(std::string(line.substr(5)).c_str(), "%d %d", &width, &height) == 2) {
            model.pictureSize = {std::clamp(width, 40, 4000), std::clamp(height, 40, 4000)};
        } else if (const std::optional<session::Command> command = session::decode(line)) {
            commands.push_back(*command);
        }
    }
    const NumberText& numbers = model.numbers;

    Object root(out);
    struct Reading {
        Field field;
        bool missing;
        std::string message;
    };
    std::vector<Reading> readings;
    std::string fault, drawFault;
    bool computed = false;
    working::Group group = working::Group::Coefficients;
    std::vector<PointOutcome> points;
    std::optional<PointOutcome> refusedX;  // a typed x the next point entry refuses
    for (session::Command& command : commands) {
        session::Action& action = command.action;
        if (auto* typed = std::get_if<session::act::TypeField>(&action)) {
            const bool missing = typed->text.find_first_not_of(' ') == std::string::npos;
            const NumberReading reading =
                readNumber(numbers, typed->text,
                           typed->field == Field::A || typed->field == Field::RootA ? NumberRole::LeadingCoefficient
                                                                                    : NumberRole::Coefficient);
            readings.push_back({typed->field, missing, missing ? "" : refusalMessage(reading.outcome, typed->text)});
            if (reading.isNumber()) {
                typed->text = reading.text;
                session::update(model, command);
            }
            continue;
        }
        const bool computes = std::holds_alternative<session::act::ComputeFromRoots>(action)
                              || std::holds_alternative<session::act::ComputeFromCoefficients>(action);
        if (computes) {
            // A text that is not read leaves nothing computed, nor drawn.
            if (std::any_of(readings.begin(), readings.end(),
                            [](const Reading& reading) { return reading.missing || !reading.message.empty(); }))
                break;
            fault = firstReport(session::update(model, command));
            computed = true;
            group = std::holds_alternative<session::act::ComputeFromRoots>(action) ? working::Group::Roots
                                                                                    : working::Group::Coefficients;
            if (!fault.empty())
                break;
            continue;
        }
        if (auto* typed = std::get_if<session::act::TypeX>(&action)) {
            const NumberReading reading = readNumber(numbers, typed->text, NumberRole::Value);
            refusedX.reset();
            if (!reading.isNumber()) {
                refusedX = PointOutcome{typed->text, "", refusalMessage(reading.outcome, typed->text)};
                continue;
            }
            typed->text = reading.text;
        } else if (std::holds_alternative<session::act::EnterPoint>(action)) {
            if (refusedX) {
                points.push_back(*refusedX);
                refusedX.reset();
                continue;
            }
            const std::string xText = model.windows.graph.xField;
            const int before = model.points.pointcount;
            const std::string report = firstReport(session::update(model, command));
            if (drawFault.empty())
                drawFault = report;
            const graph::PointStore& store = model.points;
            if (store.pointcount > before)
                points.push_back({numbers.format(store.slot(store.pointcount).x),
                                  numbers.format(store.slot(store.pointcount).y), ""});
            else if (store.pointcount == graph::PointStore::capacity)
                points.push_back({xText, model.windows.graph.newPointY, "víc než 40 bodů graf neukáže"});
            else
                points.push_back({xText, "", "tento bod už je zadaný"});
            continue;
        }
        const std::string report = firstReport(session::update(model, command));
        if (drawFault.empty())
            drawFault = report;
    }

    root.list("readings", readings, [](std::string& to, const Reading& reading) {
        Object field(to);
        field.text("field", fieldName(reading.field));
        field.flag("missing", reading.missing);
        field.text("message", reading.message);
    });
    root.flag("computed", computed);
    root.text("fault", fault);
    if (!computed || !fault.empty())
        return;
    {
        const session::MainWindowState& main = model.windows.main;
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
        // The working of the settled texts the results come from, as MathML.
        const std::size_t first = group == working::Group::Roots ? 0 : 3;
        results.text("working",
                     working::workingMathml(group, {main.fields[first], main.fields[first + 1], main.fields[first + 2]}));
    }

    const session::GraphWindowState& graph = model.windows.graph;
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
    {
        // Which switches can be set, by the actions' names of the boxes.
        Object enabled(root.key("enabled"));
        for (const Box box : {Box::Intersections, Box::Vertex, Box::IntersectionValues, Box::VertexValues, Box::Curve,
                              Box::PointMarkers, Box::PointValues, Box::Discriminant})
            enabled.flag(std::string(session::nameOf(box)).c_str(), graph.isEnabled(box));
    }
    root.list("points", points, [](std::string& to, const PointOutcome& point) {
        to += '[';
        appendString(to, point.x);
        to += ',';
        appendString(to, point.y);
        to += ',';
        appendString(to, point.note);
        to += ']';
    });
    {
        // The visible ranges, for the page's zoom and drag.
        Object range(root.key("view"));
        appendNumber(range.key("xmin"), toDouble(model.view.xmin));
        appendNumber(range.key("xmax"), toDouble(model.view.xmax));
        appendNumber(range.key("ymin"), toDouble(model.view.ymin));
        appendNumber(range.key("ymax"), toDouble(model.view.ymax));
    }
    root.text("description", session::pictureDescription(model));
    graph::SvgSurface surface(model.pictureSize.width, model.pictureSize.height, browserMetrics());
    session::draw(model, surface);
    // The caption and the panel where the one layout puts them at this size,
    // as the desktop's SVG has them.
    const std::vector<session::VectorLabel> labels = session::vectorLabels(
        graph, model.pictureSize, surface.textBoxes(),
        [](const session::PictureLabelStyle& style, int characterHeight, const std::string& text) {
            const WebFont font = labelFont(style, characterHeight);
            return graph::Size{font.width(text), font.height()};
        });
    for (const session::VectorLabel& label : labels) {
        const session::PictureLabelStyle& style = session::pictureLabelStyle(label.label);
        const WebFont font = labelFont(style, label.characterHeight);
        surface.setBrushColor(graph::colors::white);
        surface.fillRect(label.box.left, label.box.top, label.box.right(), label.box.bottom());
        surface.overlayText({label.box.left, label.box.top}, label.text,
                            {font.family, font.pixelSize, font.ascent(), style.color, style.style});
    }
    std::string svg = surface.svg();
    svg.erase(0, svg.find("<svg"));
    root.text("picture", svg);
}

}  // namespace

extern "C" {

// The page's actions in, the results and the picture out (see the top).
EMSCRIPTEN_KEEPALIVE const char* pb_task(const char* request)
{
    returned.clear();
    solve(request, returned);
    return returned.c_str();
}

}  // extern "C"
