// The actions' text form, the rules as `update` over tables of actions, and
// the model as a value: copied, replayed, written as text and drawn at any size.
#include "session_fixture.h"

#include "action.h"
#include "casename.h"
#include "modeltext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace parabola;
using namespace parabola::session;
using testsupport::Operation;
using testsupport::RecordingSurface;

namespace {

// Turns a script with one action per line into commands. A script that cannot be read fails the
// calling test through the EXPECT and then yields an empty list, so callers can loop over the
// result without testing it and without dereferencing an empty optional.
std::vector<Command> commandsOf(const std::string& script)
{
    const std::optional<std::vector<Command>> commands = decodeAll(script);
    EXPECT_TRUE(commands) << script;
    return commands.value_or(std::vector<Command>{});
}

// --- The text form ---------------------------------------------------------------

struct CodecCase {
    const char* name;
    // Must be spelled exactly as `encode` writes it, since the test compares in both directions. A
    // line that `decode` merely tolerates does not belong here.
    const char* line;
    Command command;
};

// The range rows show two spellings of a number: -1.5 is written in decimal, while a third is
// given by its 80 bits, 16 of sign and exponent followed by 64 of significand. In
// #3ffdaaaaaaaaaaaaaaab the exponent 3ffd means 2^-2 and the significand is about 1.333, which
// makes 1/3. A `-` stands for an axis without a range, read back as nullopt.
const CodecCase codecCases[] = {
    {"start", "start", {act::Start{}}},
    {"typed text", "type a \"1,5\"", {act::TypeField{Field::A, "1,5"}}},
    {"typed root with blanks", "type x1 \" -2 \"", {act::TypeField{Field::RootX1, " -2 "}}},
    {"quote, backslash and control bytes", "type-x \"a\\\"b\\\\c\\n\\x01\"", {act::TypeX{"a\"b\\c\n\x01"}}},
    {"bytes beyond ASCII as they are", "type c \"−3\"", {act::TypeField{Field::C, "−3"}}},
    {"box", "box intersection-values on", {act::SetBox{Box::IntersectionValues, true}}},
    {"stepper below zero", "stepper y-shift -7", {act::MoveStepper{graph::Zoom::YShift, -7}}},
    {"range on x only", "range -1.5:2 -", {act::ShowRange{Range{Ext(-1.5L), Ext(2)}, std::nullopt}}},
    {"range by bits", "range - #3ffdaaaaaaaaaaaaaaab:1", {act::ShowRange{std::nullopt, Range{Ext(1.0L / 3), Ext(1)}}}},
    {"from a key of the graph window", "key enter-point", {act::EnterPoint{}, Origin::GraphWindowKey}},
    {"focus", "focus graph x-field", {act::MoveFocus{Window::Graph, Control::XField}}},
    {"activate", "activate table", {act::ActivateWindow{Window::Table}}},
};

class Codec : public testing::TestWithParam<CodecCase> {};

TEST_P(Codec, WritesAndReadsOneLinePerAction)
{
    const CodecCase& row = GetParam();
    EXPECT_EQ(encode(row.command), row.line);
    const std::optional<Command> read = decode(row.line);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, row.command);
}

INSTANTIATE_TEST_SUITE_P(Actions, Codec, testing::ValuesIn(codecCases), testsupport::CaseName());

TEST(CodecTest, RefusesWhatIsNoAction)
{
    // Each line breaks one rule of the grammar: a missing, unquoted or unclosed text, words left
    // over, a count that is not an int, limits in reverse order, a doubled `key`, an escape with
    // one hex digit. The last two bit patterns are well-formed hex but no usable numbers:
    // 7fff8000000000000000 is infinity, and 3ffe4000000000000000 has the top bit of its
    // significand clear.
    for (const char* line :
         {"", "jump", "type", "type d \"1\"", "type a 1", "type a \"1", "type a \"1\" more", "box curve maybe",
          "box sideways on", "stepper x-scale", "stepper x-scale 1.5", "stepper x-scale 99999999999",
          "range 2:1 -", "range 1 -", "range #zz:1 -", "range #7fff8000000000000000:1 -", "range #3ffe4000000000000000:1 -", "key key start",
          "focus nowhere x-field", "type-x \"\\x4\""}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(decode(line));
    }
    // One bad line refuses the whole script, even though the line before it is good; blank lines,
    // as the next check shows, are skipped.
    EXPECT_FALSE(decodeAll("start\nnonsense\n"));
    EXPECT_EQ(decodeAll("start\n\ndraw-graph"), (std::vector<Command>{{act::Start{}}, {act::DrawGraph{}}}));
}

// --- The rules over tables of actions -------------------------------------------------

struct RuleCase {
    const char* name;
    // Newline-separated script run on a fresh model. The effects of these actions are not checked,
    // only those of `action`.
    const char* before;  // actions that set the scene
    const char* action;
    // Compared as a whole with what `update` returns, so order and number matter, and `{}` asserts
    // that the action has no effect at all.
    Effects effects;
};

// The two table rows differ only in the `key` prefix of the action: with it, activating the graph
// window follows showing the table; without it, that last effect must be absent. The stepper row
// sets 100 first, so asking for 101 leaves the position where it was and nothing is redrawn.
const RuleCase ruleCases[] = {
    {"a computation shows results only", "start\ntype a \"1\"\ntype b \"-5\"\ntype c \"6\"",
     "compute-from-coefficients", {}},
    {"the graph while it cannot be drawn", "start", "draw-graph", {}},
    {"the graph window's actions while it is hidden", "start", "box curve on", {}},
    {"a tick redraws", "start\ncompute-from-coefficients\ndraw-graph", "box curve on", {Effect::draw()}},
    {"a stepper at its end changes nothing", "start\ncompute-from-coefficients\ndraw-graph\nstepper x-scale 100",
     "stepper x-scale 101", {}},
    {"the table refreshed by a key leaves the graph window active",
     "start\ncompute-from-coefficients\ndraw-graph\nbox table on", "key box curve on",
     {Effect::draw(), Effect::show(Window::Table), Effect::activate(Window::Graph)}},
    {"the same by the mouse leaves the table in front", "start\ncompute-from-coefficients\ndraw-graph\nbox table on",
     "box curve on", {Effect::draw(), Effect::show(Window::Table)}},
    {"a fault is reported", "start\ntype a \"1E19\"", "compute-from-coefficients",
     {Effect::report("Neplatná operace s reálným číslem.")}},
    {"\"Konec\"", "start", "end", {Effect::quit()}},
};

class Rule : public testing::TestWithParam<RuleCase> {};

TEST_P(Rule, GivesItsEffectsInOrder)
{
    const RuleCase& row = GetParam();
    Model model;
    for (const Command& command : commandsOf(row.before))
        update(model, command);
    const std::optional<Command> command = decode(row.action);
    ASSERT_TRUE(command);
    EXPECT_EQ(update(model, *command), row.effects);
    // Holds for the row with the `key` prefix too: `update` has to put the origin back, or the
    // next pointer action would be treated as a key press.
    EXPECT_EQ(model.origin, Origin::Pointer) << "the origin lasts one action";
}

INSTANTIATE_TEST_SUITE_P(Actions, Rule, testing::ValuesIn(ruleCases), testsupport::CaseName());

// --- The model as a value --------------------------------------------------------

// A seeded walk over every kind of action, texts included.
std::vector<Command> randomCommands(std::uint32_t seed, int count)
{
    // The standard fixes the output of mt19937 for a given seed, and the plain modulo below keeps
    // that property, where the results of the standard distributions may differ between libraries.
    // Adding or reordering a `pick` call changes every walk after that point.
    std::mt19937 random(seed);
    // Gives 0 to below - 1; `below` must be positive. The bounds passed here have to match what
    // they index: 10 for `texts`, and for the casts no more than the number of enumerators.
    const auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const char* const texts[] = {"1", "-5", "6", "0,5", "1E18", "abc", "", "-0,01", "3", "1E-8"};
    std::vector<Command> commands{{act::Start{}}};
    for (int index = 0; index < count; ++index) {
        // About one command in four comes from a key.
        const Origin origin = pick(4) == 0 ? Origin::GraphWindowKey : Origin::Pointer;
        Action action;
        switch (pick(12)) {
        case 0: action = act::TypeField{static_cast<Field>(pick(6)), texts[pick(10)]}; break;
        case 1: action = act::ComputeFromCoefficients{}; break;
        case 2: action = act::ComputeFromRoots{}; break;
        case 3: action = act::DrawGraph{}; break;
        case 4: action = act::SetBox{static_cast<Box>(pick(9)), pick(2) == 0}; break;
        // Moves to a position from -20 to 20.
        case 5: action = act::MoveStepper{static_cast<graph::Zoom>(pick(4)), pick(41) - 20}; break;
        case 6: action = act::TypeX{texts[pick(10)]}; break;
        case 7: action = act::EnterPoint{}; break;
        case 8: action = pick(2) ? Action{act::ResetView{}} : Action{act::DeletePoints{}}; break;
        case 9: action = pick(2) ? Action{act::ArmPointEntry{}} : Action{act::Back{}}; break;
        case 10: action = pick(3) ? Action{act::ClickBack{}} : Action{act::CloseGraphWindow{}}; break;
        // The lower limit falls in -5 to -1 and the upper in 1 to 5, so the range is never empty
        // or reversed.
        default: action = act::ShowRange{Range{Ext(-pick(5) - 1), Ext(pick(5) + 1)}, std::nullopt}; break;
        }
        commands.push_back({action, origin});
    }
    return commands;
}

std::vector<Operation> pictureOf(const Model& model, graph::Size size = graph::windowPictureSize)
{
    RecordingSurface surface(size);
    draw(model, surface);
    return surface.operations();
}

// The four-iterator form of std::equal makes pictures of different length unequal instead of
// reading past the shorter one. A member added to Operation is not compared until it is named
// here.
bool samePicture(const std::vector<Operation>& one, const std::vector<Operation>& other)
{
    return std::equal(one.begin(), one.end(), other.begin(), other.end(), [](const Operation& a, const Operation& b) {
        return a.kind == b.kind && a.from == b.from && a.to == b.to && a.text == b.text && a.pen == b.pen
               && a.brush == b.brush && a.font == b.font;
    });
}

TEST(ModelTest, AReplayFromACopyGivesTheSameModelAndPicture)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<Command> commands = randomCommands(seed, 400);
        // Half-way, a copy of the model goes on by the same actions.
        Model model;
        std::optional<Model> copy;
        for (std::size_t index = 0; index < commands.size(); ++index) {
            // The copy is taken before the action at this index is applied. With 401 commands
            // (Start and 400 more) that is index 200, and the loop below resumes at 200, so no
            // action is missed or applied twice.
            if (index == commands.size() / 2)
                copy = model;
            update(model, commands[index]);
            if (copy)
                continue;
        }
        // Runs only after the original has finished, so state shared between the two models would
        // show up as a difference.
        for (std::size_t index = commands.size() / 2; index < commands.size(); ++index)
            update(*copy, commands[index]);
        EXPECT_TRUE(*copy == model);
        // From the start, by the text form of the actions.
        Model replayed;
        for (const Command& command : commandsOf(encodeAll(commands)))
            update(replayed, command);
        EXPECT_TRUE(replayed == model);
        EXPECT_TRUE(samePicture(pictureOf(replayed), pictureOf(model)));
    }
}

// Every model a random walk passes through reads back from its text as the
// same model, drawing the same picture; a fresh model is an empty text.
TEST(ModelTextTest, EveryModelOfAWalkReadsBackEqual)
{
    EXPECT_EQ(modelText(Model()), "");
    for (const std::uint32_t seed : {4u, 5u}) {
        SCOPED_TRACE(seed);
        Model model;
        // Checked after every action, not just at the end; the ASSERTs stop at the first model
        // that fails and print its text.
        for (const Command& command : randomCommands(seed, 300)) {
            update(model, command);
            const std::string text = modelText(model);
            const std::optional<Model> back = readModelText(text);
            ASSERT_TRUE(back) << text;
            ASSERT_TRUE(*back == model) << text;
            // Writing the model read back must give the same bytes, so the text is stable over
            // repeated trips.
            ASSERT_EQ(modelText(*back), text);
        }
        EXPECT_TRUE(samePicture(pictureOf(*readModelText(modelText(model))), pictureOf(model)));
    }
    // The separator is part of the model: the reader receives nothing but the text, so "." can
    // only come from there.
    Model pointSeparator{NumberText(".")};
    update(pointSeparator, act::Start{});
    const std::optional<Model> back = readModelText(modelText(pointSeparator));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->numbers.separator(), ".");
}

// A text from outside (a link, a file) is read whole or not at all: unknown
// names, unreadable values and values that would index beyond the model's
// tables are refused.
TEST(ModelTextTest, RefusesWhatIsNoModel)
{
    // Several rows sit just past a limit: field index 6 where 0 to 5 exist, stepper position 101
    // where 100 can be reached. The unnormal has a nonzero exponent with the top significand bit
    // clear; the pseudo-denormal has a zero exponent with that bit set.
    const struct {
        const char* name;
        const char* text;
    } refused[] = {
        {"unknown value", "windows.main.colour 1\n"},
        {"no value", "windows.main.drawGraphEnabled\n"},
        {"not a boolean", "windows.main.drawGraphEnabled yes\n"},
        {"unquoted text", "windows.main.fields.3 1,5\n"},
        {"twice", "windows.main.drawGraphEnabled 1\nwindows.main.drawGraphEnabled 0\n"},
        {"index beyond an array", "windows.main.fields.6 \"1\"\n"},
        {"no such window", "windows.active 3\n"},
        {"negative enum", "origin -1\n"},
        {"too many points", "points.count 41\n"},
        {"stepper beyond its range", "windows.graph.positions.0 101\n"},
        {"a NaN", "view.xmax #7fffc000000000000000\n"},
        {"an unnormal", "view.kx #400348d1745d1745d174\n"},
        {"a pseudo-denormal", "view.kx #00008000000000000001\n"},
        {"another separator", "numbers \";\"\n"},
        {"a huge table", "windows.table.rows# 100000000\n"},
        {"an empty picture", "pictureSize.width 0\n"},
    };
    for (const auto& row : refused)
        EXPECT_FALSE(readModelText(row.text)) << row.name;
    // The counterpart to the refusals: a partial text with a blank line is accepted. Index 3 is
    // Field::A, and `rows#` sets the length of the table without giving any row.
    const std::optional<Model> typed = readModelText("windows.main.fields.3 \"1,5\"\n\nwindows.table.rows# 2\n");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->windows.main.field(Field::A), "1,5");
    EXPECT_EQ(typed->windows.table.rows.size(), 2u);
}

// The same model drawn twice larger: the same texts and steps, every
// position scaled with the picture.
TEST(ModelTest, DrawsTheSameModelAtAnotherSize)
{
    Model model;
    for (const Command& command :
         commandsOf("start\ntype a \"1\"\ntype b \"-5\"\ntype c \"6\"\ncompute-from-coefficients\ndraw-graph\n"
                    "box curve on\nbox intersections on\nbox intersection-values on")) {
        update(model, command);
    }
    // Kept to show that drawing at either size leaves the model as it was.
    const Model before = model;
    const std::vector<Operation> window = pictureOf(model);
    const std::vector<Operation> large = pictureOf(model, {2004, 1282});
    EXPECT_TRUE(model == before);
    const auto texts = [](const std::vector<Operation>& operations) {
        std::vector<std::string> all;
        for (const Operation& operation : operations) {
            if (operation.kind == Operation::Kind::Text)
                all.push_back(operation.text);
        }
        return all;
    };
    EXPECT_EQ(texts(large), texts(window));
    // The x-axis: its row scales with the height, within the truncation.
    const auto axisRow = [](const std::vector<Operation>& operations) { return operations.at(1).from.y; };
    // Truncation takes less than one pixel from the small row, which doubling turns into less than
    // two. A row at 320.5 becomes 320 and, at twice the size, 641 against an expected 640.
    EXPECT_NEAR(axisRow(large), 2 * axisRow(window), 2);
    EXPECT_EQ(large.front().to, (graph::Point{2004, 1282})) << "the background fills the larger picture";
}

}  // namespace
