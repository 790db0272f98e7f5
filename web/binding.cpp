// The page's way into the program core: one session, its transitions as
// exported C functions, and its state, effects and picture as JSON and SVG
// text. The page (app.js) renders what it gets back and carries out the
// effects; every rule, default, fault and number text is the session's, as
// in the desktop windows. Text widths for the picture come from the browser
// (Module.measureText), so that labels land where the browser draws them.
//
// Strings go in and out as UTF-8; a returned pointer stays valid until the
// next call.
#include "session.h"
#include "spoken.h"
#include "svgsurface.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace parabola;
using session::Box;
using session::Control;
using session::Effect;
using session::Effects;
using session::Field;
using session::Window;

constexpr int pictureWidth = graph::windowPictureSize.width;
constexpr int pictureHeight = graph::windowPictureSize.height;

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
    std::string css() const
    {
        return (bold ? "bold " : "") + std::to_string(pixelSize) + "px " + family;
    }
    // Liberation Sans, the face the families fall back to here: ascent 0.905
    // and descent 0.212 of the size.
    int height() const { return static_cast<int>(std::lround(pixelSize * 1.117)); }
    int ascent() const { return static_cast<int>(std::lround(pixelSize * 0.905)); }
    int width(const std::string& text) const { return pb_measure_text(css().c_str(), pixelSize, text.c_str()); }
};

WebFont surfaceFont(const graph::Font& font)
{
    // Points at 96 dpi, as the pixel surface rounds them (8 pt = 11 px).
    return {graph::svgFontFamily, graph::fontPixelSize(font.size), font.style == graph::FontStyle::Bold};
}

graph::TextMetrics browserMetrics()
{
    return {[](const graph::Font& font, const std::string& text) {
                const WebFont web = surfaceFont(font);
                return graph::Size{web.width(text), web.height()};
            },
            [](const graph::Font& font) { return surfaceFont(font).ascent(); }};
}

// The labels the graph window lays over the picture: where they stand, their
// face and colour. The caption's 2 and tail move with the state's places.
const std::string equationFamily = "'Arial Unicode MS', 'Liberation Sans', Arial, sans-serif";
const std::string sansFamily = graph::svgFontFamily;
const std::string symbolFamily = "Symbol, 'DejaVu Sans', sans-serif";

struct Label {
    graph::Point place;
    WebFont font;
    graph::Color color;
};

const Label captionLead{{16, 16}, {equationFamily, 32, false}, graph::colors::maroon};
const Label captionExponent{{40, 8}, {sansFamily, 23, false}, graph::colors::maroon};
const Label captionTail{{80, 16}, {equationFamily, 32, false}, graph::colors::maroon};
const Label panelText{{102, 616}, {sansFamily, 16, true}, graph::colors::teal};
const Label panelSign{{211, 616}, {symbolFamily, 19, true}, graph::colors::teal};
const Label programName{{880, 624}, {"Arial, 'Liberation Sans', sans-serif", 13, true}, graph::colors::maroon};

class WebSession {
public:
    WebSession() : session_(NumberText(",")) {}

    session::Session& session() { return session_; }

    // The engine's picture with the window's labels over it: what the graph
    // window shows, and what a copy, a download or a print gets.
    std::string picture() const
    {
        graph::SvgSurface labels(pictureWidth, pictureHeight, browserMetrics());
        const session::GraphWindowState& graph = session_.state().graph;
        const auto draw = [&labels](const Label& label, int left, const std::string& text) {
            if (text.empty())
                return;
            labels.setBrushColor(graph::colors::white);
            labels.fillRect(left, label.place.y, left + label.font.width(text), label.place.y + label.font.height());
            labels.overlayText({left, label.place.y}, text,
                               {label.font.family, label.font.pixelSize, label.font.ascent(), label.color,
                                label.font.bold ? graph::FontStyle::Bold : graph::FontStyle::Regular});
        };
        // The desktop's places, moved right where the browser's face is wider
        // than the window's, so that the 2 never covers the x.
        const int exponentLeft = std::max(graph.caption.places.exponentLeft,
                                          captionLead.place.x + captionLead.font.width(graph.caption.lead));
        const int tailLeft =
            std::max(graph.caption.places.tailLeft, exponentLeft + captionExponent.font.width(graph.caption.exponent));
        draw(captionLead, captionLead.place.x, graph.caption.lead);
        draw(captionExponent, exponentLeft, graph.caption.exponent);
        draw(captionTail, tailLeft, graph.caption.tail);

        // "Diskr.:" with its box, ticked while the panel shows.
        labels.setPenColor(graph::colors::black);
        labels.setPenWidth(1);
        labels.setPenStyle(graph::PenStyle::Solid);
        labels.setBrushColor(graph::colors::white);
        labels.fillRect(10, 618, 23, 631);
        labels.moveTo(10, 618);
        labels.lineTo(22, 618);
        labels.lineTo(22, 630);
        labels.lineTo(10, 630);
        labels.lineTo(10, 618);
        if (graph.isChecked(Box::Discriminant)) {
            labels.moveTo(13, 624);
            labels.lineTo(15, 626);
            labels.lineTo(20, 621);
        }
        const Label boxCaption{{27, 616}, panelText.font, panelText.color};
        draw(boxCaption, boxCaption.place.x, "Diskr.:");

        // The panel's texts follow each other as the window's labels do.
        int left = panelText.place.x;
        const auto next = [&](const Label& label, const std::string& text, int fixedLeft) {
            left = std::max(left, fixedLeft);
            draw(label, left, text);
            left += label.font.width(text);
        };
        next(panelText, graph.panel.name, 102);
        next(panelText, graph.panel.value, 136);
        next(panelSign, graph.panel.radicalSign, 211);
        next(panelText, graph.panel.radicalName, 224);
        next(panelText, graph.panel.root, 264);
        draw(programName, programName.place.x, "Parabola 1.0");

        graph::SvgSurface surface(pictureWidth, pictureHeight, browserMetrics());
        session::draw(session_.model(), surface);
        std::string document = surface.svg();
        const std::string overlay = labels.svg();
        const std::size_t start = overlay.find(">\n", overlay.find("<svg")) + 2;
        const std::size_t end = overlay.rfind("</svg>");
        document.insert(document.rfind("</svg>"), overlay, start, end - start);
        return document;
    }

private:
    session::Session session_;
};

std::unique_ptr<WebSession> web;
std::string returned;

void appendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char character : text) {
        switch (character) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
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

const char* windowName(Window window)
{
    static constexpr const char* names[] = {"main", "graph", "table"};
    return names[static_cast<int>(window)];
}

const char* controlName(Control control)
{
    static constexpr const char* names[] = {"none",    "rootX1Field", "computeFromRoots", "computeFromCoefficients",
                                            "drawGraph", "end",        "xField",           "enterPoint",
                                            "other"};
    return names[static_cast<int>(control)];
}

const char* effectName(Effect::Kind kind)
{
    static constexpr const char* names[] = {"show", "hide", "activate", "focus", "redrawn", "report", "quit"};
    return names[static_cast<int>(kind)];
}

void appendState(std::string& out)
{
    const session::Session& session = web->session();
    const session::State& state = session.state();
    Object root(out);
    {
        const session::MainWindowState& main = state.main;
        Object object(root.key("main"));
        object.list("fields", main.fields, [](std::string& to, const std::string& text) { appendString(to, text); });
        object.flag("drawGraphEnabled", main.drawGraphEnabled);
        object.text("relation", main.relation);
        object.text("discriminantValue", main.discriminantValue);
        object.text("radicalSign", main.radicalSign);
        object.text("radicalText", main.radicalText);
        object.flag("vertexXCaption", main.vertexXCaption);
        object.flag("vertexYCaption", main.vertexYCaption);
        object.text("vertexX", main.vertexX);
        object.text("vertexY", main.vertexY);
        object.text("root1", main.root1);
        object.text("root2", main.root2);
        object.text("coefficient", main.coefficient);
        object.text("exponent", main.exponent);
        object.text("tail", main.tail);
    }
    {
        const session::GraphWindowState& graph = state.graph;
        Object object(root.key("graph"));
        const auto flag = [](std::string& to, bool value) { to += value ? "true" : "false"; };
        object.list("checked", graph.checked, flag);
        object.list("enabled", graph.enabled, flag);
        object.list("positions", graph.positions, [](std::string& to, std::int16_t value) { to += std::to_string(value); });
        object.text("xField", graph.xField);
        object.text("newPointY", graph.newPointY);
        object.flag("pointEntryArmed", graph.pointEntryArmed);
        object.text("caption", session::captionText(graph.caption));
        {
            Object caption(object.key("captionParts"));
            caption.text("lead", graph.caption.lead);
            caption.text("exponent", graph.caption.exponent);
            caption.text("tail", graph.caption.tail);
        }
        {
            Object panel(object.key("panel"));
            panel.text("name", graph.panel.name);
            panel.text("value", graph.panel.value);
            panel.text("radicalSign", graph.panel.radicalSign);
            panel.text("radicalName", graph.panel.radicalName);
            panel.text("root", graph.panel.root);
        }
        object.number("redraws", static_cast<long long>(graph.redraws));
    }
    root.list("table", state.table.rows, [](std::string& to, const std::array<std::string, 2>& row) {
        to += '[';
        appendString(to, row[0]);
        to += ',';
        appendString(to, row[1]);
        to += ']';
    });
    root.list("shown", state.shown, [](std::string& to, bool value) { to += value ? "true" : "false"; });
    root.text("active", windowName(state.active));
    root.list("focus", state.focus, [](std::string& to, Control control) { appendString(to, controlName(control)); });
    {
        // What a screen reader says, as the desktop's accessible texts.
        const session::SpokenResults results = session::spokenResults(state.main);
        Object spoken(root.key("spoken"));
        spoken.text("vertexX", results.vertexX);
        spoken.text("vertexY", results.vertexY);
        spoken.text("discriminant", results.discriminant);
        spoken.text("root1", results.root1);
        spoken.text("root2", results.root2);
        spoken.text("equation", results.equation);
        spoken.text("caption", state.isShown(Window::Graph) ? session::spokenFormula(session::captionText(state.graph.caption)) : "");
        spoken.text("panel", session::spokenPanel(state.graph.panel));
        spoken.text("newPointY", session::spokenNewPointY(state.graph));
        spoken.text("picture", state.isShown(Window::Graph) ? session::pictureDescription(session) : "");
    }
}

// The effects of a transition and the state after it.
const char* answer(const Effects& effects)
{
    returned.clear();
    {
        Object root(returned);
        root.list("effects", effects, [](std::string& to, const Effect& effect) {
            Object object(to);
            object.text("kind", effectName(effect.kind));
            object.text("window", windowName(effect.window));
            object.text("control", controlName(effect.control));
            if (effect.kind == Effect::Kind::Report)
                object.text("message", session::errorBoxText(effect.message));
        });
        appendState(root.key("state"));
    }
    return returned.c_str();
}

bool inRange(int value, std::size_t count)
{
    return value >= 0 && static_cast<std::size_t>(value) < count;
}

}  // namespace

extern "C" {

// A fresh session with the main window shown.
EMSCRIPTEN_KEEPALIVE const char* pb_start()
{
    web = std::make_unique<WebSession>();
    return answer(web->session().start());
}

EMSCRIPTEN_KEEPALIVE const char* pb_state() { return answer({}); }

EMSCRIPTEN_KEEPALIVE const char* pb_picture()
{
    returned = web->picture();
    return returned.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pb_type_field(int field, const char* text)
{
    if (inRange(field, session::fieldCount))
        web->session().typeField(static_cast<Field>(field), text);
    return answer({});
}

EMSCRIPTEN_KEEPALIVE const char* pb_type_x(const char* text)
{
    web->session().typeX(text);
    return answer({});
}

EMSCRIPTEN_KEEPALIVE const char* pb_set_box(int box, int checked)
{
    if (!inRange(box, session::boxCount))
        return answer({});
    return answer(web->session().setBox(static_cast<Box>(box), checked != 0));
}

EMSCRIPTEN_KEEPALIVE const char* pb_move_stepper(int zoom, int position)
{
    if (!inRange(zoom, graph::zoomCount))
        return answer({});
    return answer(web->session().moveStepper(static_cast<graph::Zoom>(zoom), position));
}

EMSCRIPTEN_KEEPALIVE const char* pb_focus_moved(int window, int control)
{
    if (inRange(window, session::windowCount) && control >= 0 && control <= static_cast<int>(Control::Other))
        web->session().focusMoved(static_cast<Window>(window), static_cast<Control>(control));
    return answer({});
}

EMSCRIPTEN_KEEPALIVE const char* pb_window_activated(int window)
{
    if (inRange(window, session::windowCount))
        web->session().windowActivated(static_cast<Window>(window));
    return answer({});
}

// The transitions without arguments, by name.
EMSCRIPTEN_KEEPALIVE const char* pb_act(const char* name)
{
    using Transition = Effects (session::Session::*)();
    static const std::pair<std::string_view, Transition> transitions[] = {
        {"computeFromRoots", &session::Session::computeFromRoots},
        {"computeFromCoefficients", &session::Session::computeFromCoefficients},
        {"drawGraph", &session::Session::drawGraph},
        {"end", &session::Session::end},
        {"resetView", &session::Session::resetView},
        {"enterPoint", &session::Session::enterPoint},
        {"deletePoints", &session::Session::deletePoints},
        {"armPointEntry", &session::Session::armPointEntry},
        {"pointerOverBack", &session::Session::pointerOverBack},
        {"back", &session::Session::back},
        {"clickBack", &session::Session::clickBack},
        {"closeGraphWindow", &session::Session::closeGraphWindow},
        {"closeTableWindow", &session::Session::closeTableWindow},
    };
    for (const auto& [transitionName, transition] : transitions) {
        if (transitionName == name)
            return answer((web->session().*transition)());
    }
    return answer({});
}

}  // extern "C"
