#include "action.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace parabola::session {

namespace {

template <typename Enum>
struct Named {
    Enum value;
    std::string_view name;
};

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
constexpr Named<Control> controlNames[] = {{Control::None, "none"},
                                           {Control::RootX1Field, "x1-field"},
                                           {Control::ComputeFromRoots, "compute-from-roots"},
                                           {Control::ComputeFromCoefficients, "compute-from-coefficients"},
                                           {Control::DrawGraph, "draw-graph"},
                                           {Control::End, "end"},
                                           {Control::XField, "x-field"},
                                           {Control::EnterPoint, "enter-point"},
                                           {Control::Other, "other"}};

template <typename Enum, std::size_t count>
std::string_view nameIn(const Named<Enum> (&table)[count], Enum value)
{
    for (const Named<Enum>& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return "?";
}

template <typename Enum, std::size_t count>
std::optional<Enum> valueIn(const Named<Enum> (&table)[count], std::string_view name)
{
    for (const Named<Enum>& entry : table) {
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

// A text in double quotes: a quote, a backslash and every control byte
// escaped, other bytes as they are.
std::string quoted(std::string_view text)
{
    std::string written = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            written += '\\';
            written += ch;
        } else if (ch == '\n') {
            written += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            written += escape;
        } else {
            written += ch;
        }
    }
    return written + '"';
}

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Reads the words of a line: names and numbers up to a blank, texts in quotes.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    std::optional<std::string_view> word()
    {
        skipBlanks();
        const std::size_t from = at_;
        while (at_ < line_.size() && line_[at_] != ' ')
            ++at_;
        if (at_ == from)
            return std::nullopt;
        return line_.substr(from, at_ - from);
    }

    std::optional<std::string> text()
    {
        skipBlanks();
        if (at_ >= line_.size() || line_[at_] != '"')
            return std::nullopt;
        std::string read;
        for (++at_; at_ < line_.size(); ++at_) {
            const char ch = line_[at_];
            if (ch == '"') {
                ++at_;
                return read;
            }
            if (ch != '\\') {
                read += ch;
                continue;
            }
            if (++at_ >= line_.size())
                return std::nullopt;
            const char escaped = line_[at_];
            if (escaped == 'n') {
                read += '\n';
            } else if (escaped == 'x') {
                if (at_ + 2 >= line_.size() || hexDigit(line_[at_ + 1]) < 0 || hexDigit(line_[at_ + 2]) < 0)
                    return std::nullopt;
                read += static_cast<char>(hexDigit(line_[at_ + 1]) * 16 + hexDigit(line_[at_ + 2]));
                at_ += 2;
            } else {
                read += escaped;
            }
        }
        return std::nullopt;
    }

    template <typename Enum, std::size_t count>
    std::optional<Enum> name(const Named<Enum> (&table)[count])
    {
        const std::optional<std::string_view> read = word();
        return read ? valueIn(table, *read) : std::nullopt;
    }

    std::optional<int> integer()
    {
        const std::optional<std::string_view> read = word();
        int value = 0;
        if (!read)
            return std::nullopt;
        const auto [end, error] = std::from_chars(read->data(), read->data() + read->size(), value);
        if (error != std::errc() || end != read->data() + read->size())
            return std::nullopt;
        return value;
    }

    bool atEnd()
    {
        skipBlanks();
        return at_ == line_.size();
    }

private:
    void skipBlanks()
    {
        while (at_ < line_.size() && line_[at_] == ' ')
            ++at_;
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// A number written so that it reads back to the same 80 bits: as the
// program writes numbers when that reads back exactly, else as its bits
// ("#" with the sign and exponent, then the significand, in hexadecimal).
std::string exactText(Ext value)
{
    static const NumberText numbers(".");
    const Float80 bits = asFloat80(value.raw());
    const std::string plain = numbers.format(value);
    if (const std::optional<Ext> back = numbers.parse(plain)) {
        const Float80 backBits = asFloat80(back->raw());
        if (backBits.signAndExponent() == bits.signAndExponent() && backBits.significand() == bits.significand())
            return plain;
    }
    char written[24];
    std::snprintf(written, sizeof written, "#%04x%016llx", bits.signAndExponent(),
                  static_cast<unsigned long long>(bits.significand()));
    return written;
}

std::optional<Ext> exactValue(std::string_view text)
{
    static const NumberText numbers(".");
    if (text.empty() || text.front() != '#') {
        const std::optional<Ext> value = numbers.parse(text);
        return value;
    }
    if (text.size() != 21)
        return std::nullopt;
    std::uint64_t high = 0, low = 0;
    for (std::size_t index = 1; index < text.size(); ++index) {
        const int digit = hexDigit(text[index]);
        if (digit < 0)
            return std::nullopt;
        std::uint64_t& word = index <= 4 ? high : low;
        word = word * 16 + static_cast<std::uint64_t>(digit);
    }
    const Float80 bits = Float80::fromBits(static_cast<std::uint16_t>(high), low);
    // Only numbers: an Ext never holds an infinity or a NaN.
    if (!bits.isFinite())
        return std::nullopt;
    return Ext(fromFloat80(bits));
}

std::string rangeText(const std::optional<Range>& range)
{
    return range ? exactText(range->from) + ":" + exactText(range->to) : "-";
}

// A range "FROM:TO" with FROM < TO, or "-" for none; nothing when unreadable.
std::optional<std::optional<Range>> readRange(std::optional<std::string_view> word)
{
    if (!word)
        return std::nullopt;
    if (*word == "-")
        return std::optional<Range>();
    const std::size_t colon = word->find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<Ext> from = exactValue(word->substr(0, colon));
    const std::optional<Ext> to = exactValue(word->substr(colon + 1));
    if (!from || !to || !(*from < *to))
        return std::nullopt;
    return std::optional<Range>(Range{*from, *to});
}

struct Writer {
    std::string operator()(const act::Start&) const { return "start"; }
    std::string operator()(const act::TypeField& action) const
    {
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
    for (const auto& [plainName, action] : plain) {
        if (name == plainName)
            return action;
    }
    if (name == "type") {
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
        if (box && state && (*state == "on" || *state == "off"))
            return act::SetBox{*box, *state == "on"};
    } else if (name == "stepper") {
        const std::optional<graph::Zoom> zoom = words.name(zoomNames);
        const std::optional<int> position = words.integer();
        if (zoom && position)
            return act::MoveStepper{*zoom, *position};
    } else if (name == "range") {
        const auto x = readRange(words.word());
        const auto y = readRange(words.word());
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
    return std::nullopt;
}

}  // namespace

std::string_view nameOf(Field field) { return nameIn(fieldNames, field); }
std::string_view nameOf(Box box) { return nameIn(boxNames, box); }
std::string_view nameOf(graph::Zoom zoom) { return nameIn(zoomNames, zoom); }

std::string encode(const Action& action) { return std::visit(Writer{}, action); }

std::string encode(const Command& command)
{
    return (command.origin == Origin::GraphWindowKey ? "key " : "") + encode(command.action);
}

std::optional<Command> decode(std::string_view line)
{
    Words words(line);
    std::optional<std::string_view> name = words.word();
    Origin origin = Origin::Pointer;
    if (name == "key") {
        origin = Origin::GraphWindowKey;
        name = words.word();
    }
    if (!name)
        return std::nullopt;
    std::optional<Action> action = readAction(*name, words);
    if (!action || !words.atEnd())
        return std::nullopt;
    return Command{std::move(*action), origin};
}

std::string encodeAll(const std::vector<Command>& commands)
{
    std::string text;
    for (const Command& command : commands)
        text += encode(command) + '\n';
    return text;
}

std::optional<std::vector<Command>> decodeAll(std::string_view text)
{
    std::vector<Command> commands;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        std::optional<Command> command = decode(line);
        if (!command)
            return std::nullopt;
        commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace parabola::session
