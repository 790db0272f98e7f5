// The worked examples of the user's guide are the program's own results: each
// row of its example tables is computed again and compared cell by cell.
#include "equation.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using parabola::EquationState;
using parabola::NumberText;

const NumberText czech(",");

// The rows of the first table after a heading, each as its trimmed cells,
// without the header and the separator row.
std::vector<std::vector<std::string>> tableAfter(const std::string& heading)
{
    std::ifstream guide(PARABOLA_GUIDE);
    EXPECT_TRUE(guide) << PARABOLA_GUIDE;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool found = false;
    while (std::getline(guide, line)) {
        if (line == heading) {
            found = true;
            continue;
        }
        if (!found)
            continue;
        if (line.rfind('|', 0) != 0) {
            if (!rows.empty())
                break;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream cellStream(line.substr(1));
        std::string cell;
        while (std::getline(cellStream, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        rows.push_back(cells);
    }
    EXPECT_TRUE(found) << heading;
    // The header row and the row of dashes under it.
    if (rows.size() >= 2)
        rows.erase(rows.begin(), rows.begin() + 2);
    return rows;
}

std::string discriminantText(const EquationState& state) { return state.D >= 0 ? czech.format(state.D) : "< 0"; }

std::string rootOfDiscriminantText(const EquationState& state) { return state.D >= 0 ? czech.format(state.sqrtD) : ""; }

// Each row of the table after the heading: its three inputs, then what the
// program shows for them, as `compute` gives it.
void expectRowsComputed(const std::string& heading,
                        const std::function<std::vector<std::string>(const std::vector<std::string>&)>& compute)
{
    const auto rows = tableAfter(heading);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 9u);
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        EXPECT_EQ(compute(row), row);
    }
}

TEST(Guide, ExamplesFromTheRootsAreWhatTheProgramComputes)
{
    expectRowsComputed("### Příklad: z kořenů", [](const std::vector<std::string>& row) {
        EquationState state;
        parabola::fromroots(state, czech, {row[0], row[1], row[2]});
        return std::vector<std::string>{row[0],
                                        row[1],
                                        row[2],
                                        czech.format(state.b),
                                        czech.format(state.c),
                                        discriminantText(state),
                                        rootOfDiscriminantText(state),
                                        czech.format(state.xv),
                                        czech.format(state.yv)};
    });
}

TEST(Guide, ExamplesFromTheCoefficientsAreWhatTheProgramComputes)
{
    expectRowsComputed("### Příklad: z koeficientů", [](const std::vector<std::string>& row) {
        EquationState state;
        const auto result = parabola::fromcoefficients(state, czech, {row[0], row[1], row[2]});
        return std::vector<std::string>{row[0],
                                        row[1],
                                        row[2],
                                        discriminantText(state),
                                        rootOfDiscriminantText(state),
                                        result.root1,
                                        result.root2,
                                        czech.format(state.xv),
                                        czech.format(state.yv)};
    });
}

}  // namespace
