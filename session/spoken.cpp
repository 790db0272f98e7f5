/*
 * Turns the window state and the model into Czech sentences for a screen reader. Label pieces are
 * first glued into one line of symbols, which `spokenFormula` then splits at blanks and translates
 * token by token; numbers pass through it too, so a minus sign is read as a word. `spokenResults`
 * and `spokenPanel` work from label texts already in the state, while `pictureDescription` works
 * from the equation, the view and the stored points. Nothing here changes the state.
 */
#include "spoken.h"

#include "session.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace parabola::session {

namespace {

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty one matches at every position and the loop would not
// end.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Splits at spaces; a run of spaces yields no empty word, which is what lets `spokenFormula` call
// `front()` on each token.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        // `min` turns "not found" into the text's length, so the last word is taken and `start`
        // then passes the end.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            text += separator;
        text += parts[index];
    }
    return text;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

}  // namespace

// The replacements carry blanks on both sides so that the split separates them from their
// neighbours: "-x²" becomes "-x na druhou " and is read "minus x na druhou". Operators are
// recognised as whole tokens; a "+" glued to a number stays as it is.
std::string spokenFormula(const std::string& text)
{
    std::string spaced = text;
    replaceAll(spaced, "²", " na druhou ");
    replaceAll(spaced, "√", " odmocnina z ");
    std::vector<std::string> spoken;
    for (const std::string& token : words(spaced)) {
        if (token == "=")
            spoken.emplace_back("rovná se");
        else if (token == "<")
            spoken.emplace_back("menší než");
        else if (token == "+")
            spoken.emplace_back("plus");
        else if (token == "-")
            spoken.emplace_back("minus");
        else if (token.front() == '-') {
            // A lone "-" was handled above, so something always follows the sign here.
            spoken.emplace_back("minus");
            spoken.push_back(token.substr(1));
        } else
            spoken.push_back(token);
    }
    return joined(spoken, " ");
}

std::string spokenValue(const std::string& caption, const std::string& value)
{
    if (blank(value))
        return {};
    return caption + ' ' + spokenFormula(value);
}

SpokenResults spokenResults(const MainWindowState& main)
{
    SpokenResults spoken;
    spoken.vertexX = spokenValue("x vrcholu", main.vertexX);
    spoken.vertexY = spokenValue("y vrcholu", main.vertexY);
    // A relation ending in a blank gives two blanks in a row, which the split drops: "D < " with
    // "0" reads "D menší než 0".
    spoken.discriminant = spokenFormula(main.relation + ' ' + main.discriminantValue);
    if (!main.radicalSign.empty())
        spoken.discriminant += ", " + spokenFormula(main.radicalSign + ' ' + main.radicalText);
    // A root that is not real reads "x₁ není v R".
    const auto root = [](const std::string& name, const std::string& value) {
        // The text for a root that is not real follows the name directly, since "rovná se" before
        // it would make no sense.
        return value == notRealText ? name + ' ' + value : spokenValue(name + " rovná se", value);
    };
    spoken.root1 = root("x₁", main.root1);
    spoken.root2 = root("x₂", main.root2);
    // The raised 2 is a label of its own; joined as a plain digit it would be read as a number, so
    // "²" takes its place. While the exponent is blank, as at the start, no power is read.
    spoken.equation = spokenFormula(main.coefficient + (blank(main.exponent) ? "" : "²") + main.tail);
    return spoken;
}

std::string captionText(const Caption& caption)
{
    // Blanks collapsed as the eye reads them.
    return joined(words(caption.lead + "²" + caption.tail), " ");
}

std::string spokenPanel(const DiscriminantPanel& panel)
{
    // `radicalName` and `root` are joined without a blank, so the name has to bring its own, as in
    // "D = ", for "=" to be a token.
    std::string spoken = spokenFormula(panel.name + ' ' + panel.value);
    if (!panel.radicalSign.empty())
        spoken += ", " + spokenFormula(panel.radicalSign + ' ' + panel.radicalName + panel.root);
    return spoken;
}

std::string spokenNewPointY(const GraphWindowState& graph) { return spokenValue("y nového bodu", graph.newPointY); }

std::string pictureDescription(const Model& model)
{
    const EquationState& state = model.equation;
    const auto number = [&model](Ext value) { return spokenFormula(model.numbers.format(value)); };
    std::vector<std::string> sentences;
    // `captionText` puts in "²" even for an empty caption, so the sentence depends on the lead.
    if (!model.windows.graph.caption.lead.empty())
        sentences.push_back("Graf funkce " + spokenFormula(captionText(model.windows.graph.caption)));
    // With a = 0 there is no parabola, so neither a vertex nor crossings of the x axis are spoken.
    if (state.a != 0) {
        sentences.push_back("Vrchol: x " + number(state.xv) + ", y " + number(state.yv));
        if (state.D > 0) {
            // The roots are read from left to right whatever their stored order: x1 = 3 and x2 = 2
            // give "2 a 3".
            const double left = std::min(state.x1, state.x2), right = std::max(state.x1, state.x2);
            sentences.push_back("Průsečíky s osou x: " + number(left) + " a " + number(right));
        } else if (state.D == 0) {
            // With D = 0 the curve touches the axis at its vertex, so the vertex's x is the
            // intersection.
            sentences.push_back("Průsečík s osou x: " + number(state.xv));
        } else {
            sentences.emplace_back("Osu x neprotíná");
        }
    }
    // At x = 0 the value is c, whatever a is, so this stands outside the test.
    sentences.push_back("Průsečík s osou y: " + number(state.c));
    const graph::Viewport& view = model.view;
    sentences.push_back("Zobrazeno x od " + number(view.xmin) + " do " + number(view.xmax) + ", y od "
                        + number(view.ymin) + " do " + number(view.ymax));
    // Each point where it lies, in the order they were entered.
    const graph::PointStore& points = model.points;
    std::string listed = "Zadané body: " + std::to_string(points.pointcount);
    // Slots count from 1. With no point the sentence ends after the count: "Zadané body: 0".
    for (int slot = 1; slot <= points.pointcount; ++slot) {
        listed += slot == 1 ? ": " : "; ";
        listed += "x " + number(points.slot(slot).x) + ", y " + number(points.slot(slot).y);
    }
    sentences.push_back(std::move(listed));
    // Sentences are stored without a full stop; the join puts one between them and the last is
    // added here.
    return joined(sentences, ". ") + '.';
}

std::string pictureDescription(const Session& session) { return pictureDescription(session.model()); }

}  // namespace parabola::session
