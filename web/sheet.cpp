// The worksheet page's way into the program core, a module of its own that
// the main page never loads: pb_sheet takes the count and the seed as the
// teacher typed them and returns the sheet as one JSON object, the exercises
// with their Czech texts, their answers, the working as MathML and each
// graph as the SVG the program core draws, or the Czech sentence that
// refuses the count or the seed. The exercises are the generator's
// (worksheet/worksheet.h), the same for a seed as the command line's PDF;
// the page lays them out and prints them.
//
// Strings go in and out as UTF-8; a returned pointer stays valid until the
// next call.
#include "browserfonts.h"
#include "exercisegraph.h"
#include "json.h"

#include "session.h"
#include "svgsurface.h"
#include "working.h"
#include "worksheet.h"

#include "numbertext.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace parabola;
using worksheet::Exercise;
using worksheet::ExerciseKind;

// A graph exercise's picture as the page shows it.
std::string pictureSvg(const session::Model& model)
{
    const graph::Size size = worksheet::exerciseGraphSize;
    graph::SvgSurface surface(size.width, size.height, web::browserMetrics());
    session::draw(model, surface);
    std::string svg = surface.svg();
    svg.erase(0, svg.find("<svg"));
    return svg;
}

// The kind's name in the page's address and controls.
const char* kindName(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::EquationFromRoots:
        return "roots";
    case ExerciseKind::SolveEquation:
        return "equation";
    case ExerciseKind::SolveInequality:
        return "inequality";
    case ExerciseKind::ReadGraph:
        return "graph";
    }
    return "";
}

// Whole numbers as the command line reads them: digits, for the count with
// an optional sign, blanks around them ignored; nothing for any other text or
// a number beyond the type.
std::optional<std::string> wholeDigits(const std::string& text, bool signAllowed)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const std::size_t digits = signAllowed && (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
    if (digits == trimmed.size() || trimmed.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    return trimmed;
}

std::optional<int> readCount(const std::string& text)
{
    const std::optional<std::string> digits = wholeDigits(text, true);
    if (!digits)
        return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(digits->c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::uint64_t> readSeed(const std::string& text)
{
    const std::optional<std::string> digits = wholeDigits(text, false);
    if (!digits)
        return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(digits->c_str(), nullptr, 10);
    if (errno == ERANGE || value > UINT64_MAX)
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

std::string returned;

void writeSheet(const std::string& countText, const std::string& seedText, std::string& out)
{
    web::Object root(out);
    const std::optional<int> count = readCount(countText);
    if (!count) {
        root.text("countError", "„" + countText + "“ není celé číslo");
        return;
    }
    const std::optional<std::uint64_t> seed = readSeed(seedText);
    if (!seed) {
        root.text("seedError", "„" + seedText + "“ není celé číslo od 0 do 18446744073709551615");
        return;
    }
    worksheet::Worksheet sheet;
    try {
        sheet = worksheet::generateWorksheet(*count, *seed);
    } catch (const std::invalid_argument& refused) {
        root.text("countError", refused.what());
        return;
    }
    root.text("seed", std::to_string(sheet.seed));
    root.text("title", worksheet::worksheetTitle);
    root.text("answersTitle", worksheet::answersTitle);
    root.list("exercises", sheet.exercises, [](std::string& to, const Exercise& exercise) {
        web::Object item(to);
        item.text("kind", kindName(exercise.kind));
        item.text("section", worksheet::sectionHeading(exercise.kind));
        item.text("task", exercise.task);
        item.text("given", worksheet::givenText(exercise));
        std::string answer = exercise.answer;
        if (exercise.kind == ExerciseKind::ReadGraph) {
            // The answer leads with the function drawn, which the given repeats.
            const std::string given = worksheet::givenText(exercise);
            if (answer.compare(0, given.size(), given) == 0)
                item.text("shortAnswer", answer.substr(std::min(answer.size(), given.size() + 2)));
            if (const std::optional<session::Model> picture = worksheet::exerciseGraph(exercise.equation))
                item.text("picture", pictureSvg(*picture));
        }
        item.text("answer", answer);
        if (!exercise.working.empty()) {
            working::Working steps;
            steps.steps = exercise.working;
            item.text("working", working::render(steps, working::Format::Mathml));
        }
    });
}

}  // namespace

extern "C" {

// The count and the seed as typed in, the sheet out (see the top).
EMSCRIPTEN_KEEPALIVE const char* pb_sheet(const char* count, const char* seed)
{
    returned.clear();
    writeSheet(count, seed, returned);
    return returned.c_str();
}

}  // extern "C"
