// What a screen reader says: formulas in words, the main window's results,
// the caption and panel, and the picture described from the session.
#include "session_fixture.h"

#include "spoken.h"

#include <gtest/gtest.h>

using namespace parabola;
using namespace parabola::session;

namespace {

// These pairs fix the Czech wording exactly: runs of blanks shrink to one and outer blanks go, so
// "  a   b " is read as "a b", and an empty text stays empty.
TEST(SpokenFormula, ReadsSymbolsAsWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"y = x² - 5 x + 6", "y rovná se x na druhou minus 5 x plus 6"},
        {"-0,25", "minus 0,25"},
        {"D < 0", "D menší než 0"},
        {"√ D = 5", "odmocnina z D rovná se 5"},
        {"  a   b ", "a b"},
        {"", ""},
    };
    for (const auto& [text, spoken] : cases)
        EXPECT_EQ(spokenFormula(text), spoken) << text;
    // A label whose value is blank is not read at all, rather than as a label with nothing after
    // it.
    EXPECT_EQ(spokenValue("x vrcholu", " "), "");
    EXPECT_EQ(spokenValue("x vrcholu", "-2"), "x vrcholu minus 2");
}

TEST_F(SessionTest, ResultsAreReadAsOnePhraseEach)
{
    // Roots 3 and -2 with a = 1 give x² − x − 6, hence D = 1 + 24 = 25 and the vertex at 0,5 and
    // 0,25 − 0,5 − 6 = −6,25.
    roots("3", "-2", "1");
    SpokenResults spoken = spokenResults(state().main);
    EXPECT_EQ(spoken.vertexX, "x vrcholu 0,5");
    EXPECT_EQ(spoken.vertexY, "y vrcholu minus 6,25");
    EXPECT_EQ(spoken.discriminant, "D rovná se 25, odmocnina z D rovná se 5");
    EXPECT_EQ(spoken.root1, "x₁ rovná se 3");
    EXPECT_EQ(spoken.root2, "x₂ rovná se minus 2");
    EXPECT_EQ(spoken.equation, "x na druhou minus x minus 6 rovná se 0");

    // D = 16 − 40 = −24, so the phrase about the square root disappears and the root's phrase says
    // it is not in R.
    coefficients("2", "4", "5");
    spoken = spokenResults(state().main);
    EXPECT_EQ(spoken.discriminant, "D menší než 0");
    EXPECT_EQ(spoken.root1, "x₁ není v R");
}

TEST_F(SessionTest, CaptionPanelAndPictureInWords)
{
    toGraph();
    EXPECT_EQ(captionText(graph().caption), "y = x² - 5 x + 6");
    session.setBox(Box::Discriminant, true);
    EXPECT_EQ(spokenPanel(graph().panel), "D rovná se 1, odmocnina z D rovná se 1");
    EXPECT_TRUE(pictureDescription(session).ends_with(". Zadané body: 0."));
    // A point counts once its x is typed and the entry is left with back(); y follows from the
    // equation, 0,25 + 2,5 + 6 = 8,75 and 16 − 20 + 6 = 2.
    for (const char* x : {"-0,5", "4"}) {
        session.armPointEntry();
        session.typeX(x);
        session.back();
    }
    EXPECT_EQ(spokenNewPointY(graph()), "y nového bodu 2");
    EXPECT_EQ(pictureDescription(session),
              "Graf funkce y rovná se x na druhou minus 5 x plus 6. Vrchol: x 2,5, y minus 0,25. "
              "Průsečíky s osou x: 2 a 3. Průsečík s osou y: 6. "
              "Zobrazeno x od minus 0,75 do 5,85, y od minus 1,8125 do 7,5625. "
              "Zadané body: 2: x minus 0,5, y 8,75; x 4, y 2.");
}

}  // namespace
