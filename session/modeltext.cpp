/*
 * Writes a model as lines of a path, a blank and a value, and reads such lines back. A set of
 * describe overloads gives each part's members their names. Two visitors walk them: Lister
 * collects the values as text, Setter puts values from text into a model. The text holds only what
 * differs from a fresh model with the same number separator, so the reader must start from that
 * same fresh model for the omitted values to come out right. Reading is all or nothing: an unknown
 * path, a repeated path, an unreadable value or one out of bounds gives no model.
 */
#include "modeltext.h"

#include "textform.h"

#include <array>
#include <charconv>
#include <concepts>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace parabola::session {

namespace {

// Each part of the model names its members once; writing and reading walk
// the same names. A member left out here would be lost on the way through
// text, which the round-trip test over replayed models catches.
template <typename Visit>
void describe(Visit& visit, Places& places)
{
    visit("exponentLeft", places.exponentLeft);
    visit("tailLeft", places.tailLeft);
}

template <typename Visit>
void describe(Visit& visit, MainWindowState& main)
{
    // The names given here are the text form itself. Renaming one makes texts written with the old
    // name unreadable, because Setter finds no member for the old line and it stays unread.
    // Renaming only the C++ member changes nothing.
    visit("fields", main.fields);
    visit("drawGraphEnabled", main.drawGraphEnabled);
    visit("relation", main.relation);
    visit("discriminantValue", main.discriminantValue);
    visit("radicalSign", main.radicalSign);
    visit("radicalText", main.radicalText);
    visit("vertexXCaption", main.vertexXCaption);
    visit("vertexYCaption", main.vertexYCaption);
    visit("vertexX", main.vertexX);
    visit("vertexY", main.vertexY);
    visit("root1", main.root1);
    visit("root2", main.root2);
    visit("coefficient", main.coefficient);
    visit("exponent", main.exponent);
    visit("tail", main.tail);
    visit("equationPlaces", main.equationPlaces);
}

template <typename Visit>
void describe(Visit& visit, Caption& caption)
{
    visit("lead", caption.lead);
    visit("exponent", caption.exponent);
    visit("tail", caption.tail);
    visit("places", caption.places);
}

template <typename Visit>
void describe(Visit& visit, DiscriminantPanel& panel)
{
    visit("name", panel.name);
    visit("value", panel.value);
    visit("radicalSign", panel.radicalSign);
    visit("radicalName", panel.radicalName);
    visit("root", panel.root);
}

template <typename Visit>
void describe(Visit& visit, GraphWindowState& graphWindow)
{
    visit("checked", graphWindow.checked);
    visit("enabled", graphWindow.enabled);
    visit("positions", graphWindow.positions);
    visit("xField", graphWindow.xField);
    visit("newPointY", graphWindow.newPointY);
    visit("pointEntryArmed", graphWindow.pointEntryArmed);
    visit("caption", graphWindow.caption);
    visit("panel", graphWindow.panel);
    visit("redraws", graphWindow.redraws);
}

template <typename Visit>
void describe(Visit& visit, TableWindowState& table)
{
    visit("rows", table.rows);
}

template <typename Visit>
void describe(Visit& visit, State& windows)
{
    // Lister writes lines in the order of these calls, while Setter looks each path up by name, so
    // reordering the calls changes the order of the text but not what it means to the reader.
    visit("main", windows.main);
    visit("graph", windows.graph);
    visit("table", windows.table);
    visit("shown", windows.shown);
    visit("active", windows.active);
    visit("focus", windows.focus);
}

template <typename Visit>
void describe(Visit& visit, EquationState& equation)
{
    visit("a", equation.a);
    visit("b", equation.b);
    visit("c", equation.c);
    visit("D", equation.D);
    visit("sqrtD", equation.sqrtD);
    visit("x1", equation.x1);
    visit("x2", equation.x2);
    visit("xv", equation.xv);
    visit("yv", equation.yv);
    visit("texta", equation.texta);
    visit("textb", equation.textb);
    visit("signb", equation.signb);
    visit("signc", equation.signc);
}

template <typename Visit>
void describe(Visit& visit, graph::StoredPoint& point)
{
    visit("x", point.x);
    visit("y", point.y);
}

template <typename Visit>
void describe(Visit& visit, graph::PointStore& points)
{
    visit("entries", points.entries);
    // The name in the text need not be the member's: this one appears as "points.count".
    visit("count", points.pointcount);
}

template <typename Visit>
void describe(Visit& visit, graph::Viewport& view)
{
    visit("xmax", view.xmax);
    visit("xmin", view.xmin);
    visit("ymax", view.ymax);
    visit("ymin", view.ymin);
    visit("xmax0", view.xmax0);
    visit("xmin0", view.xmin0);
    visit("ymax0", view.ymax0);
    visit("ymin0", view.ymin0);
    visit("kx", view.kx);
    visit("qx", view.qx);
    visit("ky", view.ky);
    visit("qy", view.qy);
    visit("stepx", view.stepx);
    visit("stepy", view.stepy);
    visit("zoommode", view.zoommode);
}

template <typename Visit>
void describe(Visit& visit, graph::TickState& ticks)
{
    visit("expx", ticks.expx);
    visit("expy", ticks.expy);
    visit("tickdivisor", ticks.tickdivisor);
}

template <typename Visit>
void describe(Visit& visit, graph::Color& color)
{
    visit("red", color.red);
    visit("green", color.green);
    visit("blue", color.blue);
}

template <typename Visit>
void describe(Visit& visit, graph::Point& point)
{
    visit("x", point.x);
    visit("y", point.y);
}

template <typename Visit>
void describe(Visit& visit, graph::Size& size)
{
    visit("width", size.width);
    visit("height", size.height);
}

template <typename Visit>
void describe(Visit& visit, graph::Pen& pen)
{
    visit("color", pen.color);
    visit("width", pen.width);
    visit("style", pen.style);
}

template <typename Visit>
void describe(Visit& visit, graph::Font& font)
{
    visit("color", font.color);
    visit("style", font.style);
    visit("size", font.size);
}

template <typename Visit>
void describe(Visit& visit, graph::DrawingState& drawing)
{
    visit("pen", drawing.pen);
    visit("brush", drawing.brush);
    visit("font", drawing.font);
    visit("penPosition", drawing.penPosition);
}

// The controls a redraw read keep their values behind accessors.
template <typename Visit>
void describe(Visit& visit, graph::ControlValues& controls)
{
    // The accessors give no references to visit, so the values are copied into arrays, visited
    // there and stored back. Under Lister the storing puts back what was read; under Setter it is
    // the step that brings the new values into the controls, so it has to come after the visits.
    std::array<bool, graph::overlayCount> on{}, available{};
    std::array<std::int16_t, graph::zoomCount> positions{};
    for (std::size_t index = 0; index < graph::overlayCount; ++index) {
        on[index] = controls.isOn(static_cast<graph::Overlay>(index));
        available[index] = controls.isAvailable(static_cast<graph::Overlay>(index));
    }
    for (std::size_t index = 0; index < graph::zoomCount; ++index)
        positions[index] = controls.position(static_cast<graph::Zoom>(index));
    visit("on", on);
    visit("available", available);
    visit("positions", positions);
    for (std::size_t index = 0; index < graph::overlayCount; ++index) {
        controls.turn(static_cast<graph::Overlay>(index), on[index]);
        controls.setAvailable(static_cast<graph::Overlay>(index), available[index]);
    }
    for (std::size_t index = 0; index < graph::zoomCount; ++index)
        controls.setPosition(static_cast<graph::Zoom>(index), positions[index]);
}

template <typename Visit>
void describe(Visit& visit, graph::RedrawStart& start)
{
    // A redraw start carries its own view, equation and points beside the model's current ones.
    // The path keeps them apart: "lastRedraw.view.xmax" is not "view.xmax".
    visit("view", start.viewport);
    visit("ticks", start.ticks);
    visit("drawing", start.drawing);
    visit("equation", start.equation);
    visit("points", start.points);
    visit("controls", start.controls);
}

template <typename Visit>
void describe(Visit& visit, LastComputation& computation)
{
    visit("group", computation.group);
    visit("settledFields", computation.settledFields);
}

// The number text's separator is read first (it makes the memos); the rest
// of the model follows.
template <typename Visit>
void describe(Visit& visit, Model& model)
{
    // The number text and the two memos are not visited. The separator travels on a separate
    // "numbers" line that modelText and readModelText handle themselves, and the memos come with
    // the constructor. A new member that affects behaviour has to be added here.
    visit("windows", model.windows);
    visit("equation", model.equation);
    visit("points", model.points);
    visit("view", model.view);
    visit("ticks", model.ticks);
    visit("drawing", model.drawing);
    visit("lastRedraw", model.lastRedraw);
    visit("pictureSize", model.pictureSize);
    visit("lastComputation", model.lastComputation);
    visit("origin", model.origin);
}

// These three traits let the visitors pick a branch at compile time. They match the plain type
// only, so a const array or vector would miss them, which is one reason the walk runs over
// non-const values.
template <typename T>
struct IsArray : std::false_type {
};
template <typename T, std::size_t count>
struct IsArray<std::array<T, count>> : std::true_type {
};
template <typename T>
struct IsVector : std::false_type {
};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
};
template <typename T>
struct IsOptional : std::false_type {
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
};

// The path of the member being visited, "windows.graph.checked.4".
class Path {
public:
    // At the top level the path is empty and the name stands alone, giving "windows" and not
    // ".windows".
    std::string joined(std::string_view name) const
    {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    // Lengthens the path for the duration of the walk, then cuts it back to the remembered length.
    // From "windows" (7 characters), entering "graph" gives "windows.graph", and the resize to 7
    // restores "windows". Nested calls each undo their own part, so siblings start from the same
    // path.
    template <typename Walk>
    void within(std::string_view name, Walk&& walk)
    {
        const std::size_t length = path_.size();
        path_ = joined(name);
        walk();
        path_.resize(length);
    }

private:
    std::string path_;
};

// Widens to Ext first, so a double and an Ext are written in the same form. Setter also uses this
// to check that a text really came from a double.
std::string numberText(double value) { return textform::exactText(Ext(value)); }

// Every value of a model as (path, text), in the order of its description.
class Lister {
public:
    std::vector<std::pair<std::string, std::string>> values;

    // Picks the text form by type at compile time. A type that fits none of the earlier branches
    // must have a describe overload, or the last branch does not compile.
    template <typename T>
    void operator()(std::string_view name, T& value)
    {
        if constexpr (std::is_same_v<T, std::string>) {
            add(name, textform::quoted(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            add(name, value ? "1" : "0");
        } else if constexpr (std::is_same_v<T, double>) {
            add(name, numberText(value));
        } else if constexpr (std::is_same_v<T, Ext>) {
            add(name, textform::exactText(value));
        } else if constexpr (std::is_enum_v<T>) {
            // Enums are stored by number, so inserting or reordering enumerators changes what
            // texts already written mean.
            add(name, std::to_string(static_cast<long long>(value)));
        } else if constexpr (std::is_integral_v<T>) {
            add(name, std::to_string(value));
        } else if constexpr (IsArray<T>::value) {
            path_.within(name, [&] {
                for (std::size_t index = 0; index < value.size(); ++index)
                    (*this)(std::to_string(index), value[index]);
            });
        } else if constexpr (IsVector<T>::value) {
            // The element count gets its own line, marked "#", ahead of the elements: a vector of
            // two at path p gives "p# 2", then p.0 and p.1. Without it the reader could not tell
            // how far to resize, nor that a vector had become shorter.
            add(std::string(name) + "#", std::to_string(value.size()));
            path_.within(name, [&] {
                for (std::size_t index = 0; index < value.size(); ++index)
                    (*this)(std::to_string(index), value[index]);
            });
        } else if constexpr (IsOptional<T>::value) {
            // The "?" line tells whether there is a value. The contents follow under the same name
            // without the mark, so "lastRedraw? 1" is followed by paths such as
            // "lastRedraw.view.xmax".
            add(std::string(name) + "?", value ? "1" : "0");
            if (value)
                (*this)(name, *value);
        } else {
            path_.within(name, [&] { describe(*this, value); });
        }
    }

private:
    void add(std::string_view name, std::string text) { values.emplace_back(path_.joined(name), std::move(text)); }

    Path path_;
};

std::vector<std::pair<std::string, std::string>> valuesOf(const Model& model)
{
    // The walk needs a model it may write to: describe takes non-const references, and the one for
    // the controls stores its values back. Working on a copy keeps the caller's model untouched.
    Model copy = model;
    Lister lister;
    describe(lister, copy);
    return lister.values;
}

// How many values each enum of the model has: a text from outside (a link)
// must not make an index out of a value no enum has.
constexpr std::size_t valueCount(Window) { return windowCount; }
// Other has to stay the last enumerator, as a control placed after it would be refused on reading.
// The argument of these overloads only selects the enum; its value is not used.
constexpr std::size_t valueCount(Control) { return static_cast<std::size_t>(Control::Other) + 1; }
// The counts written as numbers must grow with their enums. With a third origin and a count still
// at 2, modelText would write "origin 2" and readModelText would refuse it. An enum with no
// overload here does not compile in Setter.
constexpr std::size_t valueCount(Origin) { return 2; }
constexpr std::size_t valueCount(ComputedGroup) { return 2; }
constexpr std::size_t valueCount(graph::PenStyle) { return 2; }
constexpr std::size_t valueCount(graph::FontStyle) { return 2; }

// The bounds a model keeps by its rules and that indexes and sizes rest on.
bool withinBounds(const graph::PointStore& points)
{
    // A count equal to the capacity is a full store and passes.
    return points.pointcount >= 0 && points.pointcount <= graph::PointStore::capacity;
}

bool withinBounds(const graph::DrawingState& drawing)
{
    return drawing.pen.width >= 1 && drawing.pen.width <= 100 && drawing.font.size >= 1 && drawing.font.size <= 200;
}

bool withinBounds(const Model& model)
{
    // Stepper positions are held twice, in the graph window's state and in the controls of the
    // last redraw, and the text can set each separately, so both are checked. The lower limit
    // depends on the stepper, the upper one is shared.
    for (std::size_t index = 0; index < graph::zoomCount; ++index) {
        const auto zoom = static_cast<graph::Zoom>(index);
        const std::int16_t position = model.windows.graph.position(zoom);
        if (position < stepperMinimum(zoom) || position > stepperMaximum)
            return false;
        if (model.lastRedraw) {
            const std::int16_t read = model.lastRedraw->controls.position(zoom);
            if (read < stepperMinimum(zoom) || read > stepperMaximum)
                return false;
        }
    }
    // Both sides of the picture must lie between 1 and 10000, ends included, so an empty picture
    // is refused. The last redraw's points and drawing are looked at only when there is one.
    const graph::Size size = model.pictureSize;
    return withinBounds(model.points) && withinBounds(model.drawing)
           && (!model.lastRedraw || (withinBounds(model.lastRedraw->points) && withinBounds(model.lastRedraw->drawing)))
           && size.width >= 1 && size.width <= 10000 && size.height >= 1 && size.height <= 10000;
}

// The whole text must be one number that fits the type. "12x" stops before the end and is refused,
// as are an empty text, a leading blank or plus sign, a minus sign for an unsigned type, and 40000
// for a 16-bit signed integer.
template <typename Integer>
std::optional<Integer> readInteger(std::string_view text)
{
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Sets the values a text names, walking a fresh model by the same
// description; a value it cannot read makes the whole text unreadable.
class Setter {
public:
    explicit Setter(std::map<std::string, std::string> lines) : lines_(std::move(lines)) {}

    // Once set it stays set. The walk still goes on to the end, so after a failure the model may
    // be partly filled and must be thrown away.
    bool failed = false;

    // Lines are removed as they are used, so one left over named nothing in the model.
    // "lastRedraw.view.xmax" without "lastRedraw? 1" is such a line, and so is an element past the
    // end of its vector.
    bool allRead() const { return !failed && lines_.empty(); }

    // A value with no line keeps what the fresh model gave it. This is the counterpart of
    // modelText leaving out unchanged values.
    template <typename T>
    void operator()(std::string_view name, T& value)
    {
        if constexpr (IsArray<T>::value) {
            path_.within(name, [&] {
                for (std::size_t index = 0; index < value.size(); ++index)
                    (*this)(std::to_string(index), value[index]);
            });
        } else if constexpr (IsVector<T>::value) {
            if (const std::optional<std::string> size = take(std::string(name) + "#")) {
                const std::optional<std::size_t> count = readInteger<std::size_t>(*size);
                // No table in the model grows beyond a few dozen rows.
                if (!count || *count > 1000)
                    return fail();
                // The resize must come before the walk below, which visits only the elements that
                // exist by then.
                value.resize(*count);
            }
            path_.within(name, [&] {
                for (std::size_t index = 0; index < value.size(); ++index)
                    (*this)(std::to_string(index), value[index]);
            });
        } else if constexpr (IsOptional<T>::value) {
            if (const std::optional<std::string> present = take(std::string(name) + "?")) {
                // A "1" for an optional that already has a value matches none of the three
                // branches and keeps that value. Anything but "0" or "1" ends in the last one and
                // fails.
                if (*present == "1" && !value)
                    value.emplace();
                else if (*present == "0")
                    value.reset();
                else if (*present != "1")
                    return fail();
            }
            // After "0" the contents are not visited, so any lines given for them stay unread and
            // the text is refused.
            if (value)
                (*this)(name, *value);
        } else if constexpr (
            std::is_same_v<
                T,
                std::
                    string> || std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, Ext> || std::is_enum_v<T> || std::is_integral_v<T>) {
            if (const std::optional<std::string> text = take(std::string(name))) {
                if (!read(*text, value))
                    fail();
            }
        } else {
            path_.within(name, [&] { describe(*this, value); });
        }
    }

private:
    // Hands out the line for a name under the current path and removes it, which is what lets
    // allRead recognise leftovers. Nothing is returned when the text has no such line, and callers
    // treat that as unchanged, not as an error.
    std::optional<std::string> take(const std::string& name)
    {
        const auto found = lines_.find(path_.joined(name));
        if (found == lines_.end())
            return std::nullopt;
        std::string text = std::move(found->second);
        lines_.erase(found);
        return text;
    }

    void fail() { failed = true; }

    static bool read(const std::string& text, std::string& value)
    {
        // The line must hold exactly one text; anything after it makes the value unreadable.
        textform::Words words(text);
        std::optional<std::string> read = words.text();
        if (!read || !words.atEnd())
            return false;
        value = std::move(*read);
        return true;
    }
    static bool read(const std::string& text, bool& value)
    {
        if (text != "0" && text != "1")
            return false;
        value = text == "1";
        return true;
    }
    static bool read(const std::string& text, double& value)
    {
        // The text is read at full precision, narrowed and written again. A value with more bits
        // than a double has, say 1 + 2^-60, narrows to 1, whose text is different, so it is
        // refused instead of silently rounded.
        const std::optional<Ext> read = textform::exactValue(text);
        // A double holds only numbers that came from one: the text must give one back.
        if (!read || numberText(static_cast<double>(read->value())) != text)
            return false;
        value = static_cast<double>(read->value());
        return true;
    }
    static bool read(const std::string& text, Ext& value)
    {
        const std::optional<Ext> read = textform::exactValue(text);
        if (!read)
            return false;
        value = *read;
        return true;
    }
    // A bool is integral too, but the plain overload above is preferred to a template, so bools
    // keep their strict "0" or "1".
    template <typename T>
    requires std::is_enum_v<T> || std::is_integral_v<T>
    static bool read(const std::string& text, T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            // The number is checked before the cast, so no value without an enumerator gets into
            // the model. For Origin, with a count of 2, "1" is GraphWindowKey and "2" is refused.
            // The test for negatives comes first because the conversion to size_t would turn them
            // into large numbers.
            const std::optional<std::underlying_type_t<T>> read = readInteger<std::underlying_type_t<T>>(text);
            if (!read || *read < 0 || static_cast<std::size_t>(*read) >= valueCount(T{}))
                return false;
            value = static_cast<T>(*read);
        } else {
            const std::optional<T> read = readInteger<T>(text);
            if (!read)
                return false;
            value = *read;
        }
        return true;
    }

    std::map<std::string, std::string> lines_;
    Path path_;
};

}  // namespace

std::string modelText(const Model& model)
{
    std::string text;
    // Written only when it differs from the default separator, which is also what the reader
    // assumes when the line is absent.
    if (model.numbers.separator() != Model().numbers.separator())
        text += "numbers " + textform::quoted(model.numbers.separator()) + "\n";
    // The fresh model is made with this model's own number text, as the reader will make its own.
    // Comparing with a default model instead could leave out a value that the reader then fills in
    // differently.
    std::map<std::string, std::string> fresh;
    for (auto& [path, value] : valuesOf(Model(model.numbers)))
        fresh.emplace(std::move(path), std::move(value));
    for (const auto& [path, value] : valuesOf(model)) {
        const auto found = fresh.find(path);
        // A path the fresh model lacks, such as the contents of an optional that is empty there or
        // an added vector element, is written even if its value is a default one. Going through
        // the list, not the map, keeps the lines in the order of the description.
        if (found == fresh.end() || found->second != value)
            text += path + " " + value + "\n";
    }
    return text;
}

std::optional<Model> readModelText(std::string_view text)
{
    std::map<std::string, std::string> lines;
    std::string separator = Model().numbers.separator();
    for (const std::string_view line : textform::linesOf(text)) {
        // Only the first blank divides the line, so a quoted value may contain blanks of its own.
        // A line with no blank, or with nothing before it, is refused.
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank == 0)
            return std::nullopt;
        const std::string path(line.substr(0, blank));
        std::string value(line.substr(blank + 1));
        // This line is taken out here because it names no visited member and Setter would leave it
        // unread. It may stand anywhere in the text, since the model is made only after the loop.
        if (path == "numbers") {
            textform::Words words(value);
            const std::optional<std::string> read = words.text();
            if (!read || !words.atEnd())
                return std::nullopt;
            // The program writes numbers with a comma or a point, nothing else.
            if (*read != "," && *read != ".")
                return std::nullopt;
            separator = *read;
            continue;
        }
        // A path given twice makes the text unreadable, so neither line silently wins.
        if (!lines.emplace(path, std::move(value)).second)
            return std::nullopt;
    }
    // The separator goes into the constructor, so the values the text does not mention start out
    // as they did in the fresh model modelText compared with.
    Model model{NumberText(separator)};
    Setter setter(std::move(lines));
    describe(setter, model);
    // The bounds are checked once the walk is over, when the optional last redraw has its final
    // contents, and only if every line was used.
    if (!setter.allRead() || !withinBounds(model))
        return std::nullopt;
    return model;
}

}  // namespace parabola::session
