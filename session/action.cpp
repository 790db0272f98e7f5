/*
 * Converts session commands to lines of text and back. Writing visits the action with Writer,
 * which puts its name first and its arguments after it; reading takes the words of a line in that
 * same order, through decode and then readAction, which share one Words and so one reading
 * position. Both directions use the same name tables, so a value has one spelling. Reading is
 * strict: an unknown name, a bad argument or a surplus word yields no command, and one bad line
 * yields no list.
 */
#include "action.h"

#include "textform.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace parabola::session {

namespace {

using textform::exactText;
using textform::exactValue;
using textform::Named;
using textform::nameIn;
using textform::quoted;
using textform::Words;

// These spellings are what encode writes and decode looks up, so changing one makes text written
// with the old spelling unreadable. RootA and A need different words, hence "roots-a" beside "a".
constexpr Named<Field> fieldNames[] = {{Field::RootX1, "x1"}, {Field::RootX2, "x2"}, {Field::RootA, "roots-a"},
                                       {Field::A, "a"},       {Field::B, "b"},       {Field::C, "c"}};
constexpr Named<Box> boxNames[] = {{Box::Intersections, "intersections"},
                                   {Box::Vertex, "vertex"},
                                   {Box::IntersectionValues, "intersection-values"},
                                   {Box::VertexValues, "vertex-values"},
                                   {Box::Curve, "curve"},
                                   {Box::PointMarkers, "point-markers"},
                                   {Box::PointValues, "point-values"},
                                   {Box::Table, "table"},
                                   {Box::Discriminant, "discriminant"}};
constexpr Named<graph::Zoom> zoomNames[] = {{graph::Zoom::XScale, "x-scale"},
                                            {graph::Zoom::YScale, "y-scale"},
                                            {graph::Zoom::XShift, "x-shift"},
                                            {graph::Zoom::YShift, "y-shift"}};
constexpr Named<Window> windowNames[] = {{Window::Main, "main"}, {Window::Graph, "graph"}, {Window::Table, "table"}};
// "none" is a control name like the others: "focus graph none" carries Control::None, which is not
// the same as leaving the word out.
constexpr Named<Control> controlNames[] = {{Control::None, "none"},
                                           {Control::RootX1Field, "x1-field"},
                                           {Control::ComputeFromRoots, "compute-from-roots"},
                                           {Control::ComputeFromCoefficients, "compute-from-coefficients"},
                                           {Control::DrawGraph, "draw-graph"},
                                           {Control::End, "end"},
                                           {Control::XField, "x-field"},
                                           {Control::EnterPoint, "enter-point"},
                                           {Control::Other, "other"}};

std::string rangeText(const std::optional<Range>& range)
{
    // An absent range still takes up a word, so that the second range keeps its place: with only y
    // set, ShowRange is written as "range - FROM:TO".
    return range ? exactText(range->from) + ":" + exactText(range->to) : "-";
}

// A range "FROM:TO" with FROM < TO, or "-" for none; nothing when unreadable.
std::optional<std::optional<Range>> readRange(std::optional<std::string_view> word)
{
    // The outer optional says whether the word could be read, the inner one whether it names a
    // range.
    if (!word)
        return std::nullopt;
    // Returns a filled outer optional around an empty inner one; std::nullopt here would instead
    // mean an unreadable word.
    if (*word == "-")
        return std::optional<Range>();
    const std::size_t colon = word->find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<Ext> from = exactValue(word->substr(0, colon));
    const std::optional<Ext> to = exactValue(word->substr(colon + 1));
    // Testing the negated less-than refuses equal ends as well as reversed ones, and also two
    // values that do not compare at all.
    if (!from || !to || !(*from < *to))
        return std::nullopt;
    return std::optional<Range>(Range{*from, *to});
}

// The visitor for encode. It has no catch-all overload, so a new kind of action does not compile
// until it gets one here; readAction has no such check and must be extended by hand to match.
struct Writer {
    std::string operator()(const act::Start&) const { return "start"; }
    std::string operator()(const act::TypeField& action) const
    {
        // The name is a string_view, which has to become a std::string before it can be joined
        // with +.
        return "type " + std::string(nameOf(action.field)) + " " + quoted(action.text);
    }
    std::string operator()(const act::ComputeFromRoots&) const { return "compute-from-roots"; }
    std::string operator()(const act::ComputeFromCoefficients&) const { return "compute-from-coefficients"; }
    std::string operator()(const act::DrawGraph&) const { return "draw-graph"; }
    std::string operator()(const act::End&) const { return "end"; }
    std::string operator()(const act::TypeX& action) const { return "type-x " + quoted(action.text); }
    std::string operator()(const act::SetBox& action) const
    {
        return "box " + std::string(nameOf(action.box)) + (action.checked ? " on" : " off");
    }
    std::string operator()(const act::MoveStepper& action) const
    {
        return "stepper " + std::string(nameOf(action.zoom)) + " " + std::to_string(action.position);
    }
    std::string operator()(const act::ResetView&) const { return "reset-view"; }
    std::string operator()(const act::ShowRange& action) const
    {
        return "range " + rangeText(action.x) + " " + rangeText(action.y);
    }
    std::string operator()(const act::EnterPoint&) const { return "enter-point"; }
    std::string operator()(const act::DeletePoints&) const { return "delete-points"; }
    std::string operator()(const act::ArmPointEntry&) const { return "arm-point-entry"; }
    std::string operator()(const act::PointerOverBack&) const { return "pointer-over-back"; }
    std::string operator()(const act::Back&) const { return "back"; }
    std::string operator()(const act::ClickBack&) const { return "click-back"; }
    std::string operator()(const act::CloseGraphWindow&) const { return "close-graph-window"; }
    std::string operator()(const act::CloseTableWindow&) const { return "close-table-window"; }
    std::string operator()(const act::MoveFocus& action) const
    {
        return "focus " + std::string(nameIn(windowNames, action.window)) + " "
               + std::string(nameIn(controlNames, action.control));
    }
    std::string operator()(const act::ActivateWindow& action) const
    {
        return "activate " + std::string(nameIn(windowNames, action.window));
    }
};

// Expects the action's name already taken from words and reads just the arguments from there.
// Words left over are not noticed here; decode checks for them.
std::optional<Action> readAction(std::string_view name, Words& words)
{
    // The actions without arguments, by name.
    static const std::pair<std::string_view, Action> plain[] = {
        {"start", act::Start{}},
        {"compute-from-roots", act::ComputeFromRoots{}},
        {"compute-from-coefficients", act::ComputeFromCoefficients{}},
        {"draw-graph", act::DrawGraph{}},
        {"end", act::End{}},
        {"reset-view", act::ResetView{}},
        {"enter-point", act::EnterPoint{}},
        {"delete-points", act::DeletePoints{}},
        {"arm-point-entry", act::ArmPointEntry{}},
        {"pointer-over-back", act::PointerOverBack{}},
        {"back", act::Back{}},
        {"click-back", act::ClickBack{}},
        {"close-graph-window", act::CloseGraphWindow{}},
        {"close-table-window", act::CloseTableWindow{}},
    };
    // A match returns a copy of the table's action without reading further, so "start now" gets
    // through here as start and is refused by decode for the word "now".
    for (const auto& [plainName, action] : plain) {
        if (name == plainName)
            return action;
    }
    if (name == "type") {
        // Each read moves words forward, so the order of these statements is the order of
        // arguments on the line and must stay that of Writer: field, then text.
        const std::optional<Field> field = words.name(fieldNames);
        std::optional<std::string> text = words.text();
        if (field && text)
            return act::TypeField{*field, std::move(*text)};
    } else if (name == "type-x") {
        if (std::optional<std::string> text = words.text())
            return act::TypeX{std::move(*text)};
    } else if (name == "box") {
        const std::optional<Box> box = words.name(boxNames);
        const std::optional<std::string_view> state = words.word();
        // Both words are tested because comparing with "on" alone would turn a misspelt state into
        // "off".
        if (box && state && (*state == "on" || *state == "off"))
            return act::SetBox{*box, *state == "on"};
    } else if (name == "stepper") {
        const std::optional<graph::Zoom> zoom = words.name(zoomNames);
        const std::optional<int> position = words.integer();
        // The position is passed on as read; no limits of the stepper are applied at this point.
        if (zoom && position)
            return act::MoveStepper{*zoom, *position};
    } else if (name == "range") {
        const auto x = readRange(words.word());
        const auto y = readRange(words.word());
        // Tests only that both words were readable. Either range may still be empty: "range - -"
        // gives a ShowRange with neither x nor y.
        if (x && y)
            return act::ShowRange{*x, *y};
    } else if (name == "focus") {
        const std::optional<Window> window = words.name(windowNames);
        const std::optional<Control> control = words.name(controlNames);
        if (window && control)
            return act::MoveFocus{*window, *control};
    } else if (name == "activate") {
        if (const std::optional<Window> window = words.name(windowNames))
            return act::ActivateWindow{*window};
    }
    // Reached by an unknown name and by a known one whose arguments could not be read; the caller
    // cannot tell the two apart.
    return std::nullopt;
}

}  // namespace

std::string_view nameOf(Field field) { return nameIn(fieldNames, field); }
std::string_view nameOf(Box box) { return nameIn(boxNames, box); }
std::string_view nameOf(graph::Zoom zoom) { return nameIn(zoomNames, zoom); }

std::string encode(const Action& action) { return std::visit(Writer{}, action); }

std::string encode(const Command& command)
{
    // Only GraphWindowKey leaves a mark, as in "key back"; a line without the prefix is read back
    // with the origin Pointer.
    return (command.origin == Origin::GraphWindowKey ? "key " : "") + encode(command.action);
}

std::optional<Command> decode(std::string_view line)
{
    Words words(line);
    std::optional<std::string_view> name = words.word();
    Origin origin = Origin::Pointer;
    // An empty optional compares unequal to "key", so a line without words goes on to the check
    // below. The prefix is taken once: in "key key start" the second "key" is looked up as an
    // action and refused. No action may therefore be named "key".
    if (name == "key") {
        origin = Origin::GraphWindowKey;
        name = words.word();
    }
    if (!name)
        return std::nullopt;
    std::optional<Action> action = readAction(*name, words);
    // The whole line must be used up, otherwise surplus arguments would be dropped silently.
    if (!action || !words.atEnd())
        return std::nullopt;
    return Command{std::move(*action), origin};
}

std::string encodeAll(const std::vector<Command>& commands)
{
    // Every command ends in a newline, the last one too, so encoded texts can be joined end to
    // end; no commands give an empty text.
    std::string text;
    for (const Command& command : commands)
        text += encode(command) + '\n';
    return text;
}

std::optional<std::vector<Command>> decodeAll(std::string_view text)
{
    std::vector<Command> commands;
    for (const std::string_view line : textform::linesOf(text)) {
        std::optional<Command> command = decode(line);
        // One unreadable line discards the commands read before it, so a caller never receives
        // part of a list.
        if (!command)
            return std::nullopt;
        commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace parabola::session
